// A system root with a product INI beside the test program.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/testing/test_root.h"

namespace modelbase::test {

class ProductTest : public lumaro::test::RootedTest {
 protected:
  void WriteFile(const std::string& windows_path, const std::string& text) {
    std::string host = root_.HostPath(windows_path);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::ofstream(host, std::ios::binary) << text;
  }
  // The product INI beside this program.
  static constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
};

}  // namespace modelbase::test
