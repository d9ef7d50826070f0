// Command requests: the packet the manager window gets for numbered and
// named commands, the extra data of a scan request, and the answers without
// a manager or with an argument that cannot be read.
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

#include "devgate/tests/command_catcher.h"
#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

constexpr DWORD kCallerId = 0x7007;

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), first);
  return bytes;
}

// The catcher's class is "devwatch", the name the other fixtures' fake
// manager registers with a procedure of its own. A class lives as long as
// the process, so each case takes away whichever "devwatch" it finds, and
// its own at its end: the catcher's windows never run the fake manager's
// procedure (which would answer 0 and read the catcher as a fake manager),
// nor the other way round.
class CommandRequestTest : public DevgateTest {
 protected:
  void SetUp() override {
    DevgateTest::SetUp();
    UnregisterClass("devwatch", nullptr);
    catcher_ = std::make_unique<CommandCatcher>();
    ASSERT_EQ(vdiInitialize(kCallerId, catcher_->hwnd(), 0), 0);
  }
  void TearDown() override {
    vdiTerminate(kCallerId);
    catcher_.reset();
    UnregisterClass("devwatch", nullptr);
  }
  const CaughtCopy& OnlyPacket() {
    EXPECT_EQ(catcher_->caught().size(), 1u);
    static const CaughtCopy none{};
    return catcher_->caught().empty() ? none : catcher_->caught().back();
  }
  std::unique_ptr<CommandCatcher> catcher_;
};

TEST_F(CommandRequestTest, AShellStartGoesAsOnePacketOfHeaderNumberAndRecord) {
  std::vector<std::uint8_t> record = Pattern(kVdiShellStartRecordSize, 7);
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdShellStart), record.data(), kVdiShellStartRecordSize), 1);
  const CaughtCopy& got = OnlyPacket();
  EXPECT_EQ(got.tag, 0xFFF00000u);
  ASSERT_EQ(got.bytes.size(), 912u);
  // Header 6, record at 8, 904 bytes long; a zero byte and the number 2.
  EXPECT_EQ(std::vector<std::uint8_t>(got.bytes.begin(), got.bytes.begin() + 8),
            (std::vector<std::uint8_t>{6, 0, 8, 0, 0x88, 0x03, 0, 2}));
  EXPECT_TRUE(std::equal(record.begin(), record.end(), got.bytes.begin() + 8));
}

TEST_F(CommandRequestTest, AScanRequestCarriesItsExtraDataAfterTheRecordAndNoAddress) {
  constexpr std::size_t kExtra = 40;
  // The caller's buffer: the record, then the extra data directly after it.
  std::vector<std::uint8_t> buffer = Pattern(kVdiScanJobRecordSize + kExtra, 1);
  std::memset(buffer.data() + 8, 0xEE, 4);  // an address left by a careless caller
  buffer[12] = kExtra;
  buffer[13] = 0;
  std::vector<std::uint8_t> extra(buffer.end() - kExtra, buffer.end());
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdScan), buffer.data(), kVdiScanJobRecordSize), 1);
  const CaughtCopy& got = OnlyPacket();
  ASSERT_EQ(got.bytes.size(), 708u);
  EXPECT_EQ(got.bytes[4] | got.bytes[5] << 8, 660) << "the argument length leaves the extra data out";
  EXPECT_EQ(std::vector<std::uint8_t>(got.bytes.begin() + 16, got.bytes.begin() + 20),
            (std::vector<std::uint8_t>{0, 0, 0, 0}))
      << "bytes 8 to 11 of the record go out as 0";
  EXPECT_TRUE(std::equal(extra.begin(), extra.end(), got.bytes.begin() + 8 + 660));
  EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 8, buffer.begin() + 12),
            (std::vector<std::uint8_t>{0, 0, 0, 0}))
      << "and stay 0 in the caller's record";
}

TEST_F(CommandRequestTest, NamedCommandsCarryTheirTextWithAtLeastTwoBytes) {
  struct Case {
    const char* what;
    const char* name;
    std::vector<std::uint8_t> field;
  } cases[] = {
      {"a name with its zero", "Start", {'S', 't', 'a', 'r', 't', 0}},
      {"one letter padded to two bytes", "X", {'X', 0}},
  };
  std::uint8_t argument[3] = {9, 8, 7};
  for (const Case& c : cases) {
    std::size_t before = catcher_->caught().size();
    EXPECT_EQ(vdiCommandRequest(c.name, argument, sizeof argument), 1) << c.what;
    ASSERT_EQ(catcher_->caught().size(), before + 1) << c.what;
    const std::vector<std::uint8_t>& got = catcher_->caught().back().bytes;
    std::size_t offset = 6 + c.field.size();
    ASSERT_EQ(got.size(), offset + 3) << c.what;
    EXPECT_EQ(got[2], offset) << c.what;
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin() + 6, got.begin() + static_cast<long>(offset)), c.field) << c.what;
    EXPECT_EQ(got[offset], 9) << c.what;
  }
}

TEST_F(CommandRequestTest, RequestsThatCannotBeSentAnswerMinusOne) {
  std::uint8_t record[kVdiCopySettingsSize] = {};
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxScan), nullptr, 296), -1)
      << "no record behind a length";
  DestroyWindow(catcher_->hwnd());
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), record, sizeof record), -1)
      << "the manager window is gone";
  vdiTerminate(kCallerId);
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), record, sizeof record), -1)
      << "no manager program";
  EXPECT_TRUE(catcher_->caught().empty());
}

TEST_F(CommandRequestTest, TheAnswerIsTheManagersAndTheTableHoldsTheEntry) {
  vdiTerminate(kCallerId);
  catcher_.reset();
  CommandCatcher refusing(0);
  ASSERT_EQ(vdiInitialize(kCallerId, refusing.hwnd(), 0), 0);
  std::uint8_t record[kVdiCopySettingsSize] = {};
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), record, sizeof record), 0);
  VdiFuncTableOf<1> table{};
  table.size = VdiFuncTableSize(1);
  ASSERT_EQ(vdiCmdGetFuncPtrs(&table), 0);
  EXPECT_EQ(table.slot[0], reinterpret_cast<FARPROC>(vdiCommandRequest));
}

}  // namespace
}  // namespace devgate::test
