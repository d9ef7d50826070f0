// The counter block against the simulated device: the two layouts, the
// cache shared between processes, and the blocks that must not be written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "devsupport/usagecount/usagecount.h"
#include "platform/base/byte_order.h"
#include "platform/device/mgmtio.h"
#include "platform/device/sim_control.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace {

using Block = std::vector<std::uint8_t>;

std::string Hex(const Block& b) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text = "hex:";
  for (std::uint8_t v : b) {
    text += kDigits[v >> 4];
    text += kDigits[v & 15];
  }
  return text;
}

Block FromHex(const std::string& text) {
  Block out;
  for (std::size_t i = 4; i + 1 < text.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
  return out;
}

// A block whose every byte differs, so that a changed word shows.
Block Patterned(std::size_t length) {
  Block b(length);
  for (std::size_t i = 0; i < length; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return b;
}

DWORD Word(const Block& b, std::size_t word) { return lumaro::LoadLE32(b.data() + 4 * word); }

class CountersTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { ASSERT_EQ(PMLRegister(0, nullptr, 0, 0, &registration_), 0); }
  void TearDown() override { PMLUnRegister(registration_); }
  static void Script(const std::string& command) {
    auto reply = lumaro::device::SimControl(command);
    ASSERT_TRUE(reply.ok) << command << ": " << reply.text;
  }
  static void PutBlock(const Block& b) { Script("put 1.1.1.15 " + Hex(b)); }
  static Block DeviceBlock() { return FromHex(lumaro::device::SimControl("get 1.1.1.15").text); }
  static std::size_t Gets() { return lumaro::device::SimTranscriptLines("get registration").size(); }
  static std::size_t Sets() { return lumaro::device::SimTranscriptLines("set registration").size(); }
  DWORD registration_ = 0;
};

TEST(CounterChecksum, SumsSignedBytes) {
  const BYTE bytes[] = {0x01, 0xFF, 0x80, 0x7F};
  EXPECT_EQ(CalculateSRAMCheckSum(bytes, 4), -1);
  EXPECT_EQ(CalculateSRAMCheckSum(bytes, 0), 0);
  EXPECT_EQ(CalculateSRAMCheckSum(nullptr, 4), 0);
}

TEST_F(CountersTest, AnUpdateChangesOneCounterAndTheChecksum) {
  struct Case {
    const char* what;
    std::size_t length;
    DWORD index;
    DWORD amount;
    std::size_t word;  // the counter's word; 0: nothing written
    DWORD added;
  };
  const Case cases[] = {
      {"400: counter 0", 400, 0, 5, 34, 5},        {"400: counter 59", 400, 59, 1, 93, 1},
      {"400: counter 60 is past the end", 400, 60, 1, 0, 0},
      {"200: counter 39", 200, 39, 2, 43, 2},      {"200: counter 40 is past the end", 200, 40, 1, 0, 0},
      {"0xFFFF subtracts one", 400, 3, 0xFFFF, 37, 0xFFFFFFFF},
      {"only the low 16 bits of index and amount", 200, 0x10001, 0x70003, 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script("reset");
    PMLUnRegister(registration_);
    ASSERT_EQ(PMLRegister(0, nullptr, 0, 0, &registration_), 0);
    Block before = Patterned(c.length);
    PutBlock(before);
    // A fresh cache for each case: write the device's block through it.
    ASSERT_GT(WriteSRAMData(registration_, before.data(), static_cast<DWORD>(c.length)), 0);
    std::size_t sets = Sets();
    LONG result = UpdateSwCounters(registration_, c.index, c.amount);
    Block after = DeviceBlock();
    ASSERT_EQ(after.size(), c.length);
    if (c.word == 0) {
      EXPECT_EQ(result, static_cast<LONG>(c.length));
      EXPECT_EQ(Sets(), sets);
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_GE(result, 0);
    EXPECT_EQ(Sets(), sets + 1);
    std::size_t checksum = c.length == 400 ? 99 : 49;
    for (std::size_t w = 0; w < c.length / 4; ++w) {
      if (w == c.word) EXPECT_EQ(Word(after, w), Word(before, w) + c.added) << "word " << w;
      else if (w == checksum)
        EXPECT_EQ(static_cast<LONG>(Word(after, w)), CalculateSRAMCheckSum(after.data(), static_cast<LONG>(4 * w)));
      else EXPECT_EQ(Word(after, w), Word(before, w)) << "word " << w;
    }
  }
}

TEST_F(CountersTest, AResetClearsThePcCountersOfTheShortBlock) {
  Block before = Patterned(200);
  PutBlock(before);
  ResetPCCounters(registration_);
  Block after = DeviceBlock();
  ASSERT_EQ(after.size(), 200u);
  for (std::size_t w = 0; w < 4; ++w) EXPECT_EQ(Word(after, w), Word(before, w));
  for (std::size_t w = 4; w <= 43; ++w) EXPECT_EQ(Word(after, w), 0u) << "word " << w;
  for (std::size_t w = 44; w <= 48; ++w) EXPECT_EQ(Word(after, w), Word(before, w));
  EXPECT_EQ(static_cast<LONG>(Word(after, 49)), CalculateSRAMCheckSum(after.data(), 196));
  BYTE cached[kSramBlockSize];
  EXPECT_EQ(ReadSRAMData(registration_, cached), 200);
}

TEST_F(CountersTest, TheCacheServesEveryProcessAfterTheFirstRead) {
  PutBlock(Patterned(400));
  BYTE block[kSramBlockSize];
  std::size_t gets = Gets();
  ASSERT_EQ(ReadSRAMData(registration_, block), 400);
  EXPECT_EQ(Gets(), gets + 1);
  EXPECT_EQ(ReadSRAMData(registration_, block), 400);
  lumaro::test::ChildProcess peer(USAGECOUNT_TEST_PEER, {});
  auto ended = peer.Wait(20000);
  ASSERT_TRUE(ended && ended->exited) << (ended ? ended->err : "still running");
  EXPECT_EQ(ended->out, "400\n");
  EXPECT_EQ(Gets(), gets + 1) << "the second read and the other process take the cached block";
}

// A block of neither length (a busy or odd device) must not be taken for
// the short layout: writing it back would zero the device's own words.
TEST_F(CountersTest, ABlockOfAnotherLengthIsNeverWrittenBack) {
  PutBlock(Patterned(10));
  std::size_t sets = Sets();
  EXPECT_EQ(UpdateSwCounters(registration_, 0, 1), kSramBadBlockLength);
  ResetPCCounters(registration_);
  EXPECT_EQ(Sets(), sets);
  EXPECT_EQ(DeviceBlock(), Patterned(10));
  BYTE block[kSramBlockSize];
  std::size_t gets = Gets();
  EXPECT_EQ(ReadSRAMData(registration_, block), 10);
  EXPECT_EQ(Gets(), gets + 1) << "a block of another length is not cached";
}

TEST_F(CountersTest, AFailedReadIsReturnedAndNotCached) {
  Script("fault pml get 1.1.1.15 -12 1");
  BYTE block[kSramBlockSize];
  EXPECT_EQ(UpdateSwCounters(registration_, 0, 1), -12);
  EXPECT_EQ(Sets(), 0u);
  EXPECT_EQ(ReadSRAMData(registration_, block), 400);
}

}  // namespace
