// What the Copy To tests share: the listed programs staged at Windows paths
// of the root, and the program directory the list loads "psapi.dll" from.
#pragma once

#include <filesystem>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace copyto_test {

// A built program copied to a Windows path (a copy, so that the process
// knows itself by that path), with its resource file when it has one.
inline void Stage(const lumaro::test::TestRoot& root, const std::string& built, const std::string& path) {
  namespace fs = std::filesystem;
  fs::create_directories(fs::path(root.HostPath(path)).parent_path());
  fs::copy_file(built, root.HostPath(path));
  if (fs::exists(built + ".res")) fs::create_symlink(built + ".res", root.HostPath(path) + ".res");
}

// The Env value "ProgramDir" names the product's program directory, where
// the process status library "psapi.dll" is staged.
inline void NameProcessStatusLibrary() { SetRegString(kRegEnv, 0, "ProgramDir", "C:\\Program Files\\Lumaro"); }

}  // namespace copyto_test
