/*
 * Lets the dmidecode program read a table, so that its answer can be compared with another
 * decoder's. A raw table gets an entry point in front and goes to a file, the program runs over
 * that file through the shell, and the handle lines it prints are parsed back into structures. A
 * missing program gives empty output, not an error, so tests ask for its presence first.
 */
#include "support/Dmidecode.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace brask::test {

namespace {

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The value that brings the sum of [from, to) to 0 modulo 256: a sum of F0h gives 10h. The
// checksum's own byte lies in the range and must still be zero here.
uint8_t Checksum(const std::vector<uint8_t>& b, size_t from, size_t to) {
  uint8_t sum = 0;
  for (size_t i = from; i < to; ++i) sum = static_cast<uint8_t>(sum + b[i]);
  return static_cast<uint8_t>(0x100 - sum);
}

void PutLe(std::vector<uint8_t>& b, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

bool HaveDmidecode() {
  return std::system("command -v dmidecode >/dev/null 2>&1") == 0;
}

std::filesystem::path WriteDmidecodeDump(const smbios::TRawSMBIOSData& data,
                                         const std::filesystem::path& dir,
                                         const std::string& name) {
  // Both entry points fit in these 20h bytes, so the table offset written below is 20h for either
  // form.
  std::vector<uint8_t> file(0x20, 0);
  const uint32_t length = static_cast<uint32_t>(data.SMBIOSTableData.size());
  if (data.SMBIOSMajorVersion >= 3) {
    std::copy_n("_SM3_", 5, file.begin());
    file[0x06] = 0x18;
    file[0x07] = data.SMBIOSMajorVersion;
    file[0x08] = data.SMBIOSMinorVersion;
    file[0x09] = data.DmiRevision;
    file[0x0A] = 1;
    PutLe(file, 0x0C, length, 4);
    PutLe(file, 0x10, 0x20, 8);
    file[0x05] = Checksum(file, 0, 0x18);
  } else {
    std::copy_n("_SM_", 4, file.begin());
    file[0x05] = 0x1F;
    file[0x06] = data.SMBIOSMajorVersion;
    file[0x07] = data.SMBIOSMinorVersion;
    std::copy_n("_DMI_", 5, file.begin() + 0x10);
    PutLe(file, 0x16, length, 2);
    PutLe(file, 0x18, 0x20, 4);
    file[0x1E] = data.DmiRevision;
    // The inner checksum goes first: the outer one covers bytes 0 to 1Eh, this byte among them.
    file[0x15] = Checksum(file, 0x10, 0x1F);
    file[0x04] = Checksum(file, 0, 0x1F);
  }
  file.insert(file.end(), data.SMBIOSTableData.begin(), data.SMBIOSTableData.end());
  const auto path = dir / name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
  return path;
}

std::string RunDmidecode(const std::vector<std::string>& args) {
  std::string command = "dmidecode";
  for (const auto& a : args) command.append(" ").append(ShellQuote(a));
  command += " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  ::pclose(pipe);
  return out;
}

std::vector<DmiStructure> DmidecodeStructures(const std::filesystem::path& dump) {
  const std::string text = RunDmidecode({"-u", "--from-dump", dump.string()});
  // "Handle 0x0400, DMI type 4, 48 bytes" becomes {1024, 4, 48}: the handle is read as
  // hexadecimal, the rest as decimal. Other lines are passed over.
  static const std::regex line(R"(^Handle 0x([0-9A-Fa-f]{4}), DMI type (\d+), (\d+) bytes)");
  std::vector<DmiStructure> out;
  std::istringstream in(text);
  std::string l;
  std::smatch m;
  while (std::getline(in, l))
    if (std::regex_search(l, m, line))
      out.push_back({std::stoi(m[1], nullptr, 16), std::stoi(m[2]), std::stoi(m[3])});
  return out;
}

}  // namespace brask::test
