// Speed dials from a phone book window through devgate to the simulated
// device: the records land in the "Speed Dials" section of the device's
// cache file (read by Python's configparser), an emptied slot goes, and the
// periodic download carries them into the device's list 5 (decoded by
// Python's struct from the 73-byte entries).
#include <memory>

#include "devgate/tests/devgate_fixture.h"
#include "fax/addressbook/tests/base_dialog_fixture.h"
#include "fax/addressbook/tests/recorded_messages.h"
#include "platform/kernel/clock.h"
#include "platform/testing/shell_output.h"

namespace dialcard::test {
namespace {

constexpr const char* kCacheFile = "C:\\Lumaro\\Data\\DEV_1.INI";
constexpr std::size_t kFunctions = 72;  // the device record's function bits

class SpeedDialDeviceTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5150;
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni("[Database Files]\nAddressBook=C:\\Lumaro\\phone.dat\n");
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    client_ = vdiRegisterClient("Phone book test", 0);
    ASSERT_NE(client_, 0u);
    InitQxlMfcDll(GetModuleHandle(nullptr));
    for (LONG model : {0, 1}) SetRegString(kRegModelEnv, model, "ProdIniFile", devgate::test::kProdInfo);
    Script("status");
    PutDeviceOnLineForTest();
    auto table = devgate::test::DeviceTableView();
    lumaro::StoreLE16(table->bytes() + kFunctions, 0x02);  // a fax device: speed dials are downloaded
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    // The parameters go down before the speed dials: their definitions and
    // the cached values, as a configured device has them.
    WriteRootFile("C:\\Lumaro\\Data\\PIDS_5300.INI", "[Cfg Parms]\n0=0,255\n");
    WriteRootFile("C:\\Lumaro\\Data\\LU15_5300.INI", "[Cfg Parms]\n0=11\n");
    WritePrivateProfileString("Cfg Parms", "0", "1", kCacheFile);
    WritePrivateProfileString("Cfg Parms", "LastUpdate", "1000", kCacheFile);
    WritePrivateProfileString("Speed Dials", "LastUpdate", "1000", kCacheFile);
  }
  void TearDown() override {
    if (window_ && window_->m_hWnd) window_->DestroyWindow();
    window_.reset();
    DeleteAllEntries();
    ClearSpeedDialTable();
    vdiUnregisterClient(client_);
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  // A scripting command of the simulated device, through its program.
  std::string Script(const std::string& command) {
    std::string program = root_.HostPath("C:\\Program Files\\Lumaro\\lumdev.exe");
    std::string out = lumaro::test::ShellOutput("'" + program + "' control " + command + "; echo \"status=$?\"");
    std::size_t status = out.rfind("status=");
    EXPECT_NE(status, std::string::npos) << command;
    EXPECT_EQ(out.substr(status == std::string::npos ? 0 : status), "status=0\n") << command << ": " << out;
    out.resize(status == std::string::npos ? out.size() : status);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // The section's entries as configparser reads them, "key=value" a line.
  std::string CachedSpeedDials() {
    return lumaro::test::ShellOutput(
        "python3 -c \"import configparser; c = configparser.RawConfigParser(); c.optionxform = str; c.read('" +
        root_.HostPath(kCacheFile) +
        "'); print(''.join('%s=%s\\n' % (k, v) for k, v in c['Speed Dials'].items() if k != 'LastUpdate'), end='')\"");
  }
  // The device's list 5, one line per entry in use: slot, name, number or codes.
  std::string DeviceSpeedDials() {
    std::string hex = Script("list 5");
    return lumaro::test::ShellOutput(
        "python3 -c \"import struct, sys; d = bytes.fromhex(sys.argv[1][4:]); n, size = struct.unpack_from('<HH', d, 2); "
        "base = len(d) - n * size\n"
        "for i in range(n):\n"
        "  e, digits, nroom, name, mroom, num = struct.unpack_from('<HBB17sB51s', d, base + i * size)\n"
        "  name = name.split(b'\\0')[0].decode()\n"
        "  if not name: continue\n"
        "  print(e, name, ' '.join(str(b) for b in num[:digits]) if digits else num.split(b'\\0')[0].decode())\" " +
        hex);
  }
  std::unique_ptr<devgate::test::FakeManager> manager_;
  VdiClient client_ = 0;
  std::unique_ptr<CTestBaseDialog> window_;
};

TEST_F(SpeedDialDeviceTest, ChangesReachTheCacheAndTheDevicesList) {
  window_ = std::make_unique<CTestBaseDialog>(nullptr, client_, 12345);
  ASSERT_TRUE(window_->Create(kTestTemplate));
  auto* ada = new PersonEntry("", "Ada", "Lovelace", "555 1815", "", "");
  ada->SetSlot(12);
  ASSERT_GE(window_->AddPerson(ada, FALSE, TRUE), 0);
  auto* charles = new PersonEntry("", "Charles", "Babbage", "555 1791", "", "");
  charles->SetSlot(15);
  ASSERT_GE(window_->AddPerson(charles, FALSE, TRUE), 0);
  auto* group = new GroupEntry("Engines");
  group->AddMember(ada, true);
  group->AddMember(charles, true);
  group->SetSlot(90);
  ASSERT_TRUE(window_->AddGroupRecord(*group, kSendWhenSlot));
  ThePhoneBook().groups[group->CrossRef()] = group;
  std::string a = std::to_string(ada->CrossRef()), c = std::to_string(charles->CrossRef()),
              g = std::to_string(group->CrossRef());
  EXPECT_EQ(CachedSpeedDials(), "12=1," + a + ",\"Ada Lovelace\",\"555 1815\"\n15=1," + c +
                                    ",\"Charles Babbage\",\"555 1791\"\n90=2," + g + ",\"Engines\",12,15\n");

  // Charles moves from 15 to 16: 15 goes, 16 comes.
  ASSERT_EQ(window_->AssignSpeedDial(*charles, 16), 1);
  ASSERT_TRUE(window_->UpdatePersonRecord(*charles, kSendWhenSlot));
  EXPECT_EQ(CachedSpeedDials(), "12=1," + a + ",\"Ada Lovelace\",\"555 1815\"\n90=2," + g +
                                    ",\"Engines\",12,15\n16=1," + c + ",\"Charles Babbage\",\"555 1791\"\n");

  EXPECT_EQ(vdiSchdPollForTasks(), 0);
  EXPECT_EQ(DeviceSpeedDials(), "12 Ada Lovelace 555 1815\n16 Charles Babbage 555 1791\n90 Engines 12 15\n");
}

}  // namespace
}  // namespace dialcard::test
