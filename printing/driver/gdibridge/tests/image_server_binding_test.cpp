// The image server is bound at the job's start from the library the
// registry names, when the printer's capability file has an image-server
// record, and only with all eight of its entries; the job's end tells it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/kernel/registry.h"
#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge_test {
namespace {

class ImageServerBindingTest : public UserModeTest {
 protected:
  // The simulated printer's capability file, with an image-server record
  // when `withRecord` is set, named in the printer's data.
  void UseCapabilities(bool withRecord) {
    std::ifstream in(SIM_QXT_PATH);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Appended to the text form, so the two variants differ in this record alone.
    if (withRecord) text += "\n[record 14]\nhex = 01\n";
    const std::string source = lumaro::HostPathOf("C:\\ISS.QXT"), target = "C:\\ISS.QXC";
    // The temporary stream closes at the end of this statement, so the text is complete on disk
    // before the builder reads it.
    std::ofstream(source) << text;
    const std::string command =
        std::string(QXCBUILD_PATH) + " '" + source + "' '" + lumaro::HostPathOf(target) + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The stored value is the path with a leading tilde, "~C:\ISS.QXC".
    SetText(u"QXCFileName", "~" + std::string(target));
  }
  static void NameServer(const std::string& library) {
    HKEY key;
    // Creates the key or opens the existing one, so each case can simply overwrite the name left
    // by the case before.
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvatek\\ImageServer", 0, nullptr, 0, KEY_ALL_ACCESS,
                             nullptr, &key, nullptr),
              0);
    EXPECT_EQ(RegSetValueEx(key, "ISSDllName", 0, REG_SZ, reinterpret_cast<const BYTE*>(library.c_str()),
                            static_cast<DWORD>(library.size() + 1)),
              0);
    RegCloseKey(key);
  }
};

TEST_F(ImageServerBindingTest, TheServerIsBoundOnlyWithAllEightEntries) {
  // Each later case changes one thing from the first, which shows that the set-up does bind when
  // all conditions hold.
  const struct {
    const char* what;
    bool withRecord;
    const char* library;
    bool bound;
  } cases[] = {
      {"all eight entries", true, "gbfakeiss.dll", true},
      {"seven: no _ISS_CloseImage", true, "gbfakeiss7.dll", false},
      {"no image-server record for the printer", false, "gbfakeiss.dll", false},
      {"a library that is not there", true, "nosuchiss.dll", false},
  };
  for (const auto& c : cases) {
    // Capabilities and library name must be in place before OpenJob, since binding happens at the
    // job's start.
    ASSERT_NO_FATAL_FAILURE(UseCapabilities(c.withRecord));
    ASSERT_NO_FATAL_FAILURE(NameServer(c.library));
    // The log's length is noted before the job, so that the part cut off below holds only what
    // this case added; a message from an earlier case would otherwise count.
    const std::string before = DebugLog();
    ASSERT_TRUE(OpenJob()) << c.what;
    const gdibridge::ISSDATA* server = job_->driverData->imageServer;
    // The server data exists even when nothing is bound; the module and the entries tell the
    // difference.
    ASSERT_NE(server, nullptr) << c.what;
    EXPECT_EQ(static_cast<bool>(server->module), c.bound) << c.what;
    const bool all = server->GetSourceInfo && server->GetDestInfo && server->GetBitmapInfo && server->GetPalette &&
                     server->GetProxySize && server->PrintJobCompleteW && server->OpenImage && server->CloseImage;
    // Not simply the opposite of `all`: with seven of the eight entries set both are false, so a
    // partly filled table fails whichever is expected.
    const bool none = !server->GetSourceInfo && !server->GetDestInfo && !server->GetBitmapInfo &&
                      !server->GetPalette && !server->GetProxySize && !server->PrintJobCompleteW &&
                      !server->OpenImage && !server->CloseImage;
    EXPECT_TRUE(c.bound ? all : none) << c.what << ": all entries or none";
    // Closed before the log is read, as the completion message is sent at the job's end. `server`
    // must not be used after this.
    CloseJob();
    const std::string told = DebugLog().substr(before.size());
    EXPECT_EQ(told.find("ISS job complete 0") != std::string::npos, c.bound) << c.what << ": " << told;
  }
}

}  // namespace
}  // namespace gdibridge_test
