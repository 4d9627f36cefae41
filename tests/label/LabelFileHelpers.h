#pragma once
// What the label file tests of every system share: the example lines and moment, reading a file
// back, the entries of a folder and the message of an expected error.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "base/Error.h"
#include "support/Fixtures.h"

namespace brask::labeltest {

namespace fs = std::filesystem;

inline const std::vector<std::u16string> kLines = {u"Procesor: X", u"Pamięć: 8 GB",
                                                   u"Karta graficzna: Y"};

inline std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// The moment of the save in most cases: its file is "2021-03-07 09_05_03.txt".
inline const std::tm kSaved = LocalTime(2021, 3, 7, 9, 5, 3);

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::u16string Wide(const fs::path& path) {
  return path.u16string();
}

// The message of the error `write` throws; fails the test when nothing is thrown.
inline std::string ErrorOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const base::Error& e) {
    return e.what();
  }
  ADD_FAILURE() << "no error";
  return {};
}

}  // namespace brask::labeltest
