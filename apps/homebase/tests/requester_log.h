// Where the test programs of homebase's tests write what happened to them:
// one line a record, in C:\HBTEST\<name>.log below the root, read by the
// tests after the fact.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/system_root.h"

namespace homebase::test {

inline std::string TestLogPath(const std::string& name) {
  std::string dir = lumaro::RootHostPath(lumaro::SystemRootDirectory(), "C:\\HBTEST");
  std::filesystem::create_directories(dir);
  return dir + "/" + name + ".log";
}

inline void AppendTestLog(const std::string& name, const std::string& line) {
  std::ofstream(TestLogPath(name), std::ios::app) << line << "\n";
}

inline std::vector<std::string> TestLogLines(const std::string& name) {
  std::ifstream in(TestLogPath(name));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace homebase::test
