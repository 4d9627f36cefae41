/*
 * Works out the computer's host name and domain from the kernel's files and /etc/hostname. The
 * kernel's name wins and the configured one stands in when it is missing. The domain is then
 * sought in steps, each tried only while none is found: the chosen name itself, the configured
 * full name, the kernel's NIS domain.
 */
#include <fcntl.h>

#include "machine/linux/FileAccess.h"
#include "machine/linux/LinuxSystem.h"
#include "platform/linux/SmallFile.h"

namespace brask::machine::os_linux {

namespace {

using platform::os_linux::FirstLineOf;
using platform::os_linux::ReadSmallFileAt;

struct HostName {
  std::string host;
  std::optional<std::string> domain;
};

HostName Split(const std::string& name) {
  const size_t dot = name.find('.');
  // A name without a dot, or with its only dot at the end, has no domain: "pc1" and "pc1." both
  // give the host "pc1". Otherwise the first dot divides, so "pc1.lab.example" gives "pc1" and
  // "lab.example".
  if (dot == std::string::npos || dot + 1 == name.size()) return {name.substr(0, dot), {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// /etc/hostname's name: its first line that is no comment.
std::optional<std::string> ConfiguredHostName(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  size_t start = 0;
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    start = end + 1;
    line.erase(0, line.find_first_not_of(" \t\r"));
    // On a blank line npos + 1 wraps to 0, which erases from the start and leaves the line empty,
    // to be skipped below.
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty() && line.front() != '#') return line;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ComputerFacts> ReadComputer(const LinuxSystem& system, Causes& causes) {
  const auto kernelFile = system.proc / "sys/kernel/hostname";
  int error = 0;
  const auto kernelName = FirstLineOf(ReadSmallFileAt(AT_FDCWD, kernelFile.c_str(), &error));
  const auto configured =
      ConfiguredHostName(ReadSmallFileAt(AT_FDCWD, (system.etc / "hostname").c_str()));
  if (!kernelName && !configured) {
    // /etc/hostname is only the fallback: the kernel's name is the one that was not read.
    if (error != 0) causes.push_back(CannotRead(kernelFile, error));
    return std::nullopt;
  }
  HostName name = Split(kernelName ? *kernelName : *configured);
  if (!name.domain && configured) {
    HostName full = Split(*configured);
    // The configured domain is taken only for the same host: the kernel's "pc1" with
    // "pc1.example.org" in the file gets "example.org", while a file naming "pc2" adds nothing.
    if (full.host == name.host) name.domain = std::move(full.domain);
  }
  if (!name.domain) {
    const auto nis =
        FirstLineOf(ReadSmallFileAt(AT_FDCWD, (system.proc / "sys/kernel/domainname").c_str()));
    if (nis && *nis != "(none)") name.domain = nis;
  }
  ComputerFacts computer;
  computer.hostName = std::move(name.host);
  computer.domain = std::move(name.domain);
  return computer;
}

}  // namespace brask::machine::os_linux
