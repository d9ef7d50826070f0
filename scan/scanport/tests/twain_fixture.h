// What the TWAIN source's tests share: scanport's device fixture, the
// source where the manager looks for it (a ".ds" link to the library), an
// application (the platform's harness) with the manager open, and the
// product INI read back by crudini.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/twain/app/twain_app.h"
#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {

inline constexpr const char* kSourceName = "QX Lumaro Series 5300";
inline constexpr const char* kApplicationName = "Lumaro Test Application";
inline constexpr const char* kApplicationSection = "TWAIN.Lumaro Test Application";
// Generous limits on the root clock, which the fixture runs fast.
inline constexpr int kPumpMs = 600000;
inline constexpr int kQuietPumpMs = 20000;

class TwainTest : public ScanPortTest {
 protected:
  void SetUp() override {
    ScanPortTest::SetUp();
    std::filesystem::path folder = root_.HostPath("C:\\WINDOWS\\TWAIN_32\\Lumaro");
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(root_.ProgramDirectory() + "/scanport.dll", folder / "scanport.ds");
    app_ = std::make_unique<lumaro::twain::TwainApp>(kApplicationName);
    ASSERT_TRUE(app_->OpenManager());
  }
  void TearDown() override {
    app_.reset();
    ScanPortTest::TearDown();
  }
  void OpenSource() { ASSERT_EQ(app_->OpenSource(kSourceName), TWRC_SUCCESS); }
  // A value of the product INI as crudini reads it; "<missing>" when it has none.
  std::string ProductIni(const std::string& section, const std::string& key) {
    std::string out = lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(devgate::test::kProdInfo) + "' '" +
                                                section + "' '" + key + "' 2>/dev/null || echo '<missing>'");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  void SetApplicationKey(const std::string& key, const std::string& value) {
    WritePrivateProfileString(kApplicationSection, key.c_str(), value.c_str(), devgate::test::kProdInfo);
  }
  // The source's answer to a triplet sent by this application, and the
  // condition code it then reports.
  std::pair<TW_UINT16, TW_UINT16> Answer(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
    TW_UINT16 rc = app_->Send(group, argument, message, data);
    return {rc, app_->Condition()};
  }
  std::unique_ptr<lumaro::twain::TwainApp> app_;
};

}  // namespace scanport::test
