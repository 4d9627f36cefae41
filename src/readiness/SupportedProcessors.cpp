#include "readiness/SupportedProcessors.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <vector>

namespace brask::readiness {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Lower case, trademark signs gone ("(R)", "(TM)", "®", "™"), every run of blanks one blank,
// the Core Ultra hyphen ("Ultra 7-165H", as Microsoft writes it) a blank as processors state it.
// Plain code rather than regular expressions: every list entry passes through it at the first
// match, which std::regex made cost milliseconds on every run.
std::string Normalised(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, 2) == "\xC2\xAE") {  // ®
      lower += ' ';
      i += 2;
    } else if (text.substr(i, 3) == "\xE2\x84\xA2") {  // ™
      lower += ' ';
      i += 3;
    } else {
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    }
  }
  std::string s;
  s.reserve(lower.size());
  const std::string_view view(lower);
  for (size_t i = 0; i < view.size();) {
    if (view.substr(i, 3) == "(r)") {
      s += ' ';
      i += 3;
    } else if (view.substr(i, 4) == "(tm)") {
      s += ' ';
      i += 4;
    } else {
      s += view[i++];
    }
  }
  // "ultra 7-" at a word's start: the hyphen a blank.
  for (size_t at = s.find("ultra "); at != std::string::npos; at = s.find("ultra ", at + 1)) {
    const bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(s[at - 1]));
    if (wordStart && at + 7 < s.size() && std::isdigit(static_cast<unsigned char>(s[at + 6])) &&
        s[at + 7] == '-') {
      s[at + 7] = ' ';
    }
  }
  std::string collapsed;
  collapsed.reserve(s.size());
  for (const char c : s) {
    if (!IsBlank(c)) {
      collapsed += c;
    } else if (!collapsed.empty() && collapsed.back() != ' ') {
      collapsed += ' ';
    }
  }
  if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return collapsed;
}

bool IsWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Whether `words` stands in `text` as whole words: "i5-8250" is not in "i5-8250u".
bool ContainsWords(const std::string& text, const std::string& words) {
  for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
    const size_t end = at + words.size();
    const bool startsWord =
        at == 0 || !IsWordCharacter(text[at - 1]) || !IsWordCharacter(words.front());
    const bool endsWord =
        end == text.size() || !IsWordCharacter(text[end]) || !IsWordCharacter(words.back());
    if (startsWord && endsWord) return true;
  }
  return false;
}

struct ListedModel {
  std::string maker;
  std::string words;  // normalised
  std::string_view name;
};

// The lists' models normalised once. Intel writes some models "Processor N100" where the
// processor states "Intel(R) N100": those match without the word as well.
const std::vector<ListedModel>& ListedModels() {
  static const std::vector<ListedModel> models = [] {
    std::vector<ListedModel> all;
    constexpr std::string_view kProcessor = "processor ";
    for (const auto& list : kSupportedProcessorLists) {
      for (const std::string_view name : ModelsOf(list)) {
        const std::string words = Normalised(name);
        all.push_back({std::string(list.maker), words, name});
        // "processor n100": a letter and a digit after the word.
        if (words.size() > kProcessor.size() + 1 && words.rfind(kProcessor, 0) == 0 &&
            std::islower(static_cast<unsigned char>(words[kProcessor.size()])) &&
            std::isdigit(static_cast<unsigned char>(words[kProcessor.size() + 1]))) {
          all.push_back({std::string(list.maker), words.substr(kProcessor.size()), name});
        }
      }
    }
    return all;
  }();
  return models;
}

// The maker a processor's text names, as the lists are divided.
std::string MakerOf(const std::string& text) {
  if (ContainsWords(text, "intel")) return "intel";
  if (ContainsWords(text, "amd")) return "amd";
  if (ContainsWords(text, "qualcomm") || ContainsWords(text, "snapdragon") ||
      ContainsWords(text, "microsoft sq")) {
    return "qualcomm";
  }
  return {};
}

// Whether the text names a model: a word with a digit (not only zeros, as engineering samples
// give) once the speed, the maker and the generic words are gone.
bool NamesAModel(const std::string& text) {
  static const std::regex speed(R"(@.*$|\b\d+(\.\d+)? ?[gm]hz\b)"),
      generic(R"(\b(genuine|intel|amd|cpu|processor|apu|with|radeon|graphics|\d+-core)\b)"),
      word(R"([a-z0-9]*[0-9][a-z0-9]*)");
  std::string rest = std::regex_replace(text, speed, " ");
  rest = std::regex_replace(rest, generic, " ");
  for (std::sregex_iterator it(rest.begin(), rest.end(), word), end; it != end; ++it) {
    if (it->str().find_first_not_of('0') != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string_view> ModelsOf(const SupportedProcessorList& list) {
  std::vector<std::string_view> models;
  for (size_t start = 0; start < list.models.size();) {
    const size_t end = std::min(list.models.find('\n', start), list.models.size());
    models.push_back(list.models.substr(start, end - start));
    start = end + 1;
  }
  return models;
}

ProcessorMatch MatchSupportedProcessor(std::string_view model) {
  const std::string text = Normalised(model);
  const std::string maker = MakerOf(text);
  const ListedModel* best = nullptr;
  for (const ListedModel& listed : ListedModels()) {
    if (!maker.empty() && listed.maker != maker) continue;
    if (ContainsWords(text, listed.words) && (!best || listed.words.size() > best->words.size())) {
      best = &listed;
    }
  }
  ProcessorMatch match;
  if (best) {
    match.support = ProcessorSupport::Supported;
    match.listedModel = std::string(best->name);
  } else {
    match.support = NamesAModel(text) ? ProcessorSupport::NotSupported : ProcessorSupport::Unknown;
  }
  return match;
}

}  // namespace brask::readiness
