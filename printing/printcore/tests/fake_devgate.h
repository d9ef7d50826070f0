// Tests' side of the stand-in device library (fake_devgate.cpp): putting it
// in place of "devgate.dll" in a root's program directory and reading the
// counter updates it was asked for.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/test_root.h"

namespace printcore_test {

// One counter update as the device library received it.
struct CounterUpdate {
  long device = 0;
  unsigned index = 0;
  long amount = 0;
  bool operator==(const CounterUpdate&) const = default;
};

inline std::vector<CounterUpdate> FakeDevgateCounterUpdates() {
  std::vector<CounterUpdate> updates;
  for (const auto& r : lumaro::ReadLaunchRecords(lumaro::SystemRootDirectory() + "/fakedevgate-log")) {
    if (r.call != "vdiDevUpdatePCCounter" || r.arguments.size() != 3) continue;
    updates.push_back({std::stol(r.arguments[0]), static_cast<unsigned>(std::stoul(r.arguments[1])),
                       std::stol(r.arguments[2])});
  }
  return updates;
}

// Puts the stand-in where the root's "devgate.dll" is (the staged one is a link).
inline bool UseFakeDevgate(const lumaro::test::TestRoot& root) {
  namespace fs = std::filesystem;
  fs::path dir = root.ProgramDirectory();
  std::error_code ec;
  fs::path fake = fs::read_symlink(dir / "pcfakedevgate.dll", ec);
  if (ec) return false;
  fs::remove(dir / "devgate.dll", ec);
  fs::remove(dir / "devgate.dll.res", ec);
  fs::create_symlink(fake, dir / "devgate.dll", ec);
  return !ec;
}

inline void RemoveDevgate(const lumaro::test::TestRoot& root) {
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(root.ProgramDirectory()) / "devgate.dll", ec);
}

}  // namespace printcore_test
