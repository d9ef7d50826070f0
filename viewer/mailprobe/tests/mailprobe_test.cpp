// The e-mail client detection against stand-ins under the test's root: an
// "aol.exe" with its resource file, MAPI32.DLL in the system directory,
// WIN.INI's [MAIL], the product INI and the default device's INI.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/testing/test_root.h"
#include "viewer/mailprobe/mailprobe.h"
#include "viewer/mailprobe/tests/stand_in_clients.h"

namespace {

namespace fs = std::filesystem;
using mailprobe::test::InstallMapi;
using mailprobe::test::WriteRootFile;

constexpr const char* kAolFolder = "C:\\Program Files\\America Online";
using mailprobe::test::kDevIni;
using mailprobe::test::kProdIni;

class MailProbeTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { mailprobe::test::NameSettingsFiles(); }
  void Write(const std::string& windows_path, const std::string& text) { WriteRootFile(root_, windows_path, text); }
  // A new folder for each install: a process reads a resource file once.
  void InstallAol(const std::string& version) {
    folder_ = std::string(kAolFolder) + " " + std::to_string(++installs_);
    ASSERT_TRUE(mailprobe::test::InstallAol(root_, folder_, version));
  }
  void Mapi(bool configured, bool installed) { InstallMapi(root_, configured, installed); }

  std::string folder_;
  int installs_ = 0;
};

TEST_F(MailProbeTest, TheMethodFromTheClientsPresentAndTheSettings) {
  struct Case {
    const char* what;
    bool mapi_configured, mapi_installed;
    const char* aol;  // the FileVersion, "" for no program
    bool aol_allowed;
    const char* client;  // the device's [ScanToEmail] Client, "" for none
    BOOL aol_installed, mapi;
    int method;
  };
  const Case cases[] = {
      {"nothing at all", false, false, "", false, "", FALSE, FALSE, kEmailNone},
      {"MAPI configured but its library missing", true, false, "", false, "", FALSE, FALSE, kEmailNone},
      {"MAPI installed but not configured", false, true, "", false, "", FALSE, FALSE, kEmailNone},
      {"MAPI alone", true, true, "", false, "", FALSE, TRUE, kEmailMapi},
      {"AOL 4.0 but not allowed", false, false, "4.00.1234", false, "", TRUE, FALSE, kEmailNone},
      {"AOL 3.0 allowed", false, false, "3.00", true, "", TRUE, FALSE, kEmailAol30},
      {"AOL 5.0 allowed", false, false, "5.00a", true, "", TRUE, FALSE, kEmailAol50},
      {"AOL 5.0 not allowed, no MAPI", false, false, "5.00", false, "", TRUE, FALSE, kEmailNone},
      {"a version of three characters", false, false, "4.0", true, "", FALSE, FALSE, kEmailNone},
      {"an AOL version the suite does not know", false, false, "2.50", true, "", FALSE, FALSE, kEmailNone},
      {"both, the device prefers MAPI", true, true, "4.00", true, "0", TRUE, TRUE, kEmailMapi},
      {"both, the device prefers AOL", true, true, "4.00", true, "1", TRUE, TRUE, kEmailAol40},
      {"both, no preference", true, true, "4.00", true, "", TRUE, TRUE, kEmailAol40},
      {"both, AOL not allowed", true, true, "4.00", false, "1", TRUE, TRUE, kEmailMapi},
  };
  for (const Case& c : cases) {
    Mapi(c.mapi_configured, c.mapi_installed);
    InstallAol(c.aol);
    Write(kProdIni, std::string("[EmailScan]\nAolEnable=") + (c.aol_allowed ? "1" : "0") + "\n");
    Write(kDevIni, *c.client ? std::string("[ScanToEmail]\nClient=") + c.client + "\n" : "");
    EXPECT_EQ(IsAolInstalled(), c.aol_installed) << c.what;
    EXPECT_EQ(IsAolEmailEnabled(), c.aol_allowed ? TRUE : FALSE) << c.what;
    EXPECT_EQ(IsMapiAvailable(), c.mapi) << c.what;
    EXPECT_EQ(GetEmailMethod(), c.method) << c.what;
  }
}

TEST_F(MailProbeTest, ADeviceIniNotNamedOrNotThereKeepsMapi) {
  Mapi(true, true);
  InstallAol("4.00");
  Write(kProdIni, "[EmailScan]\nAolEnable=1\n");
  struct Case {
    const char* what;
    const char* dev_ini;  // the registry's DevIniFile, "" for none
    bool written;
    int method;
  };
  const Case cases[] = {
      {"named and there, no Client", kDevIni, true, kEmailAol40},
      {"named but not there", "C:\\Lumaro\\Data\\gone.ini", false, kEmailMapi},
      {"not named", "", false, kEmailMapi},
  };
  for (const Case& c : cases) {
    if (*c.dev_ini) {
      SetRegString(kRegDevice, 77, "DevIniFile", c.dev_ini);
    } else {
      DeleteRegEntry(kRegDevice, 77, "DevIniFile");
    }
    if (c.written) Write(c.dev_ini, "[ScanToEmail]\nSaveDir=C:\\\n");
    EXPECT_EQ(GetEmailMethod(), c.method) << c.what;
  }
}

TEST_F(MailProbeTest, TheAolFolderAndItsVersions) {
  char folder[300] = "";
  DWORD size = sizeof folder;
  EXPECT_FALSE(GetAolAppPath(folder, &size)) << "no key";
  InstallAol("4.00");
  size = sizeof folder;
  ASSERT_TRUE(GetAolAppPath(folder, &size));
  EXPECT_EQ(folder, folder_);
  EXPECT_FALSE(IsAol30Installed());
  EXPECT_TRUE(IsAol40Installed());
  EXPECT_FALSE(IsAol50Installed());
  fs::remove(root_.HostPath(folder_ + "\\aol.exe"));
  EXPECT_FALSE(IsAol40Installed()) << "the resource file alone is no program";
}

}  // namespace
