// What the Copy To tests share: the listed programs staged at Windows paths
// of the root, and the process status library the list finds programs with.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace copyto_test {

// A built program at a Windows path, with its resource file when it has one.
inline void Stage(const lumaro::test::TestRoot& root, const std::string& built, const std::string& path) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(root.HostPath(path)).parent_path());
  fs::create_symlink(built, root.HostPath(path));
  if (fs::exists(built + ".res")) fs::create_symlink(built + ".res", root.HostPath(path) + ".res");
}

// The Env value "ProgramDir" names the folder "psapi.dll" is loaded from:
// the product's program directory when the platform stages one there, else
// a folder holding the tests' own stand-in.
inline void NameProcessStatusLibrary(const lumaro::test::TestRoot& root) {
  const std::string program_dir = "C:\\Program Files\\Lumaro";
  if (GetFileAttributes((program_dir + "\\psapi.dll").c_str()) != INVALID_FILE_ATTRIBUTES) {
    SetRegString(kRegEnv, 0, "ProgramDir", program_dir.c_str());
    return;
  }
  Stage(root, COPYTO_PSAPI_STAND_IN, "C:\\StandIn\\psapi.dll");
  SetRegString(kRegEnv, 0, "ProgramDir", "C:\\StandIn");
}

}  // namespace copyto_test
