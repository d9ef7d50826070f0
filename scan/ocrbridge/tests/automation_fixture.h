// A root with the recording automation server registered in this process,
// OLE started, and the server's log and script at hand.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/ocr/automation_server.h"
#include "platform/ocr/ocr_files.h"
#include "platform/testing/test_root.h"
#include "scan/ocrbridge/ocrbridge.h"

namespace ocrbridge_test {

inline constexpr CLSID kServerClass = {0x0CAFE001, 0x1234, 0x5678, {0x9A, 0xBC, 0xDE, 0xF0, 0x11, 0x22, 0x33, 0x44}};

class AutomationTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { ASSERT_EQ(InitOle(), 0); }
  void TearDown() override {
    if (cookie_) lumaro::ocr::RevokeRecordingAutomationServer(cookie_);
    UninitOle();
  }
  void Register(const char* prog_id) { cookie_ = lumaro::ocr::RegisterRecordingAutomationServer(prog_id, kServerClass); }
  void Script(const std::string& lines) { std::ofstream(lumaro::ocr::OcrFilePath("automation.ini")) << lines; }
  std::string Log() {
    std::ifstream in(lumaro::ocr::OcrFilePath("automation.log"));
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // A client of the server registered as "omnipage".
  OcrClient* Client() {
    Register("omnipage");
    OcrClient* client = nullptr;
    EXPECT_EQ(CreateOcrClient(&client), S_OK);
    return client;
  }

  DWORD cookie_ = 0;
};

}  // namespace ocrbridge_test
