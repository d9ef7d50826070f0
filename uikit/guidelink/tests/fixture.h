// A root with a product INI, its link database and the product's
// environment values in the registry; the message library's boxes answered
// and recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/recorder.h"
#include "platform/testing/root_files.h"
#include "uikit/guidelink/guidelink.h"

namespace guidelink::test {

inline constexpr const char* kProdIni = "C:\\Program Files\\Lumaro\\prodinfo.ini";
inline constexpr const char* kDatabase = "C:\\Program Files\\Lumaro\\links.ini";

class LinkServiceTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    SetEnvironment("ProdIniFile", kProdIni);
    SetEnvironment("RootDir", "C:\\Program Files");
    SetEnvironment("ProgramDir", "$RootDir$\\Lumaro");
    WriteRootFile(kProdIni, std::string("[NEBRO]\nDatabase=") + kDatabase + "\n");
    lumaro::dialog::SetModalResponder([this](HWND box) {
      char caption[256] = "", headline[256] = "", text[1024] = "";
      GetWindowText(box, caption, sizeof caption);
      GetDlgItemText(box, 1501, headline, sizeof headline);
      GetDlgItemText(box, 1503, text, sizeof text);
      boxes_.push_back({caption, headline, text});
      lumaro::dialog::ClickDlgItem(box, 1506);
    });
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    lumaro::SetMessageBoxResponder(nullptr);
  }
  static void SetEnvironment(const char* name, const std::string& value) {
    ASSERT_GT(SetRegString(kRegModelEnv, 0, name, value.c_str()), 0) << name;
  }
  void WriteRootFile(const std::string& windows_path, const std::string& text) {
    lumaro::test::WriteRootFile(root_, windows_path, text);
  }
  std::string ReadRootFile(const std::string& windows_path) { return lumaro::test::ReadRootFile(root_, windows_path); }
  void Links(const std::string& lines) { WriteRootFile(kDatabase, "[Links]\n" + lines); }
  // The recording program at a Windows path of the root.
  void Stage(const std::string& windows_path) { ASSERT_TRUE(lumaro::test::StageRecorder(root_, windows_path)); }

  struct Box {
    std::string caption, headline, text;
  };
  std::vector<Box> boxes_;
};

}  // namespace guidelink::test
