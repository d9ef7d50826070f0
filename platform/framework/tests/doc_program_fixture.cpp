/*
 * Creates a test's input files on the host disk under its root, making missing parent folders and
 * keeping bytes exact.
 */
#include "platform/framework/tests/doc_program_fixture.h"

#include <filesystem>
#include <fstream>

namespace docprog {

void WriteRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path, const std::string& text) {
  std::filesystem::path host = root.HostPath(windows_path);
  std::filesystem::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << text;
}

}  // namespace docprog
