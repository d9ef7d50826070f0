// A system root of a benchmark's own below /tmp, named in LUMARO_ROOT for the
// benchmark's process and removed when it ends; a benchmark lays out what it
// needs in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/system_root.h"

namespace lumaro_bench {

struct BenchRoot {
  BenchRoot() {
    char templ[] = "/tmp/lumaro-bench-XXXXXX";
    path = mkdtemp(templ);
    setenv("LUMARO_ROOT", path.c_str(), 1);
    lumaro::PrepareSystemRoot(path);
  }
  ~BenchRoot() { std::filesystem::remove_all(path); }
  BenchRoot(const BenchRoot&) = delete;
  BenchRoot& operator=(const BenchRoot&) = delete;
  std::string path;
};

// The program directory of `root`: the built programs and modules under
// their Windows names, as the build's manifest lists them.
inline void StageProgramDirectory(const std::string& root, const char* manifest_path) {
  std::ifstream manifest(manifest_path);
  std::string line;
  std::string dir = lumaro::RootHostPath(root, lumaro::kProgramDirectory);
  while (std::getline(manifest, line)) {
    auto bar = line.find('|');
    if (bar == std::string::npos) continue;
    std::error_code ec;
    std::filesystem::create_symlink(line.substr(bar + 1), std::filesystem::path(dir) / line.substr(0, bar), ec);
  }
}

}  // namespace lumaro_bench
