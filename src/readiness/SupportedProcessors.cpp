#include "readiness/SupportedProcessors.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <vector>

namespace brask::readiness {
namespace {

// Lower case, trademark signs gone ("(R)", "(TM)", "®", "™"), every run of blanks one blank,
// the Core Ultra hyphen ("Ultra 7-165H", as Microsoft writes it) a blank as processors state it.
std::string Normalised(std::string_view text) {
  std::string s;
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, 2) == "\xC2\xAE") {  // ®
      s += ' ';
      i += 2;
    } else if (text.substr(i, 3) == "\xE2\x84\xA2") {  // ™
      s += ' ';
      i += 3;
    } else {
      s += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i++])));
    }
  }
  static const std::regex signs(R"(\((r|tm)\))"), ultra(R"(\bultra (\d)-)"), blanks(R"(\s+)");
  s = std::regex_replace(s, signs, " ");
  s = std::regex_replace(s, ultra, "ultra $1 ");
  s = std::regex_replace(s, blanks, " ");
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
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
    static const std::regex processorWithLetters(R"(^processor ([a-z]\d.*)$)");
    for (const auto& list : kSupportedProcessorLists) {
      for (const std::string_view name : list.models) {
        const std::string words = Normalised(name);
        all.push_back({std::string(list.maker), words, name});
        std::smatch m;
        if (std::regex_match(words, m, processorWithLetters)) {
          all.push_back({std::string(list.maker), m[1], name});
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
