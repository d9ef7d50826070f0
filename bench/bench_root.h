// A system root of a benchmark's own below /tmp, named in LUMARO_ROOT for the
// benchmark's process and removed when it ends; a benchmark lays out what it
// needs in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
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

}  // namespace lumaro_bench
