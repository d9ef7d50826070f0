// Files of a test root by their Windows paths, for fixtures that lay out a
// product's INI files and read back what a program wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/testing/test_root.h"

namespace lumaro::test {

// Writes the file, making its folders.
inline void WriteRootFile(const TestRoot& root, const std::string& windows_path, const std::string& text) {
  std::filesystem::path host = root.HostPath(windows_path);
  std::filesystem::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << text;
}

// The whole file; empty when it is missing.
inline std::string ReadRootFile(const TestRoot& root, const std::string& windows_path) {
  std::ifstream in(root.HostPath(windows_path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace lumaro::test
