#include "printing/plugins/upscaleutil/tests/upscaler_stage.h"

#include <filesystem>

namespace upscaleutil_test {

void StageUpscaler(const lumaro::test::TestRoot& root, const std::string& stub) {
  const std::string directory = root.ProgramDirectory();
  RemoveUpscaler(root);
  // A copy, not a link: the loader must not take it for the stand-in itself.
  std::filesystem::copy_file(directory + "/" + stub, directory + "/upscaler.dll");
}

void RemoveUpscaler(const lumaro::test::TestRoot& root) {
  std::filesystem::remove(root.ProgramDirectory() + "/upscaler.dll");
}

}  // namespace upscaleutil_test
