// Tests' side of the stand-in libraries (fake_devgate.cpp, fake_faxflow.cpp):
// putting one in place of the library it stands for in a root's program
// directory, and reading what it was asked.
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

// One finish of a fax schedule as the fax library received it.
struct FaxFinish {
  unsigned long job = 0;
  long result = 0;
  unsigned long reserved = 0;
  bool operator==(const FaxFinish&) const = default;
};

inline std::vector<FaxFinish> FakeFaxflowFinishes() {
  std::vector<FaxFinish> finishes;
  for (const auto& r : lumaro::ReadLaunchRecords(lumaro::SystemRootDirectory() + "/fakefaxflow-log")) {
    if (r.call != "QXFCFinishFaxSchedule" || r.arguments.size() != 3) continue;
    finishes.push_back({std::stoul(r.arguments[0]), std::stol(r.arguments[1]), std::stoul(r.arguments[2])});
  }
  return finishes;
}

// Puts the stand-in staged as `staged` where the root's `library` is (the
// staged one is a link).
inline bool UseStandIn(const lumaro::test::TestRoot& root, const char* staged, const std::string& library) {
  namespace fs = std::filesystem;
  fs::path dir = root.ProgramDirectory();
  std::error_code ec;
  fs::path fake = fs::read_symlink(dir / staged, ec);
  if (ec) return false;
  fs::remove(dir / library, ec);
  fs::remove(dir / (library + ".res"), ec);
  fs::create_symlink(fake, dir / library, ec);
  return !ec;
}

inline bool UseFakeDevgate(const lumaro::test::TestRoot& root) {
  return UseStandIn(root, "pcfakedevgate.dll", "devgate.dll");
}
inline bool UseFakeFaxflow(const lumaro::test::TestRoot& root) {
  return UseStandIn(root, "pcfakefaxflow.dll", "faxflow.dll");
}

inline void RemoveDevgate(const lumaro::test::TestRoot& root) {
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(root.ProgramDirectory()) / "devgate.dll", ec);
}

}  // namespace printcore_test
