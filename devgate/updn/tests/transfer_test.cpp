// Transfer sessions against the simulated device: configuration uploads
// and downloads, the synchronous transfers, time-outs, disconnects, aborts,
// page limits, bad packets from the device, and the file download's checks.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "devgate/tests/device_client_fixture.h"
#include "devgate/tests/notify_sink.h"
#include "devgate/tests/list_records.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/message_box.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {
namespace {

// Scripts the simulated device's replies, drives sessions against it through the public calls, and
// checks result codes, notifications, received blocks and sent bytes. A session is created,
// configured, triggered, run to its end of data and destroyed, and its progress reaches sink_ as
// window messages, so a test has to pump before it can see an outcome. StartUpload covers the
// first three steps and RunToEnd the wait. The handle of a block uploaded that way lands in the
// fixture's block_, which TearDown frees. Tests that loop over cases share one sink and clear it
// before each session.
constexpr UINT kNotifyMessage = WM_USER + 77;
constexpr WORD kAllNotifications = 0xFF00;

// Writes the length and header fields exactly as given, low byte first, and never derives them
// from `rest`, so a test can send a packet that lies about its size. Packet(100, 14, 7, 0x14, var)
// claims 100 bytes but holds 14: 8 of header and 6 of var.
std::vector<std::uint8_t> Packet(std::uint32_t length, std::uint16_t header, std::uint8_t kind, std::uint8_t flags,
                                 const std::vector<std::uint8_t>& rest) {
  std::vector<std::uint8_t> p = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                 static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24),
                                 static_cast<std::uint8_t>(header), static_cast<std::uint8_t>(header >> 8), kind, flags};
  p.insert(p.end(), rest.begin(), rest.end());
  return p;
}

class TransferTest : public DeviceClientTest {
 protected:
  void SetUp() override {
    DeviceClientTest::SetUp();
    Script("status");  // the device runs
    PutDeviceOnLineForTest();
    // At 200 times the normal speed a 60 s time-out passes in about 0.3 s of real time.
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
  }
  // Creates, prepares and triggers an upload of `type`; the block lands in block_.
  HWND StartUpload(WORD type, SHORT max_pages = 0) {
    HWND session{};
    EXPECT_EQ(vdiUpDnCreate(client_, type, sink_.hwnd(), kNotifyMessage, kAllNotifications, &session), 0);
    UpDnUploadParms parms{};
    // 0 does not mean "no pages": vdiUpDnCfgUpload turns it into its maximum of 150.
    parms.maxPages = max_pages;
    // The slot is a member because it can still be written after this function has returned, while
    // messages are pumped. `parms` itself may be local, since the configuration call copies it.
    parms.resultSlot = &block_;
    EXPECT_EQ(vdiUpDnCfgUpload(session, &parms), 0);
    EXPECT_EQ(vdiUpDnTrigger(session), 0);
    return session;
  }
  // Pumps until the end of data; its result.
  LPARAM RunToEnd(int limit_ms = 10000) {
    bool ended = lumaro::user::PumpMessagesUntil([&] { return sink_.Count(UDN_END_OF_DATA) > 0; }, limit_ms);
    if (!ended) {
      ADD_FAILURE() << "no end of data";
      for (const std::string& line : lumaro::device::SimTranscript()) std::printf("device: %s\n", line.c_str());
    }
    // Whatever else is queued, so that a second end would show.
    lumaro::user::PumpMessagesUntil([] { return false; }, 100);
    EXPECT_EQ(sink_.Count(UDN_END_OF_DATA), 1);
    return sink_.Last(UDN_END_OF_DATA);
  }
  // GlobalSize covers the whole allocation, which is sized for the entries announced, so entries
  // that never came show up as zeros.
  std::vector<std::uint8_t> BlockBytes() {
    std::vector<std::uint8_t> out;
    if (!block_) return out;
    auto* p = static_cast<std::uint8_t*>(GlobalLock(block_));
    out.assign(p, p + GlobalSize(block_));
    GlobalUnlock(block_);
    return out;
  }
  void TearDown() override {
    if (block_) GlobalFree(block_);
    DeviceClientTest::TearDown();
  }
  NotifySink sink_{kNotifyMessage};
  HGLOBAL block_{};
};

TEST_F(TransferTest, AConfigurationUploadKeepsTheEntriesThatCame) {
  // Five parameters announced, three sent.
  Script("list 7 " + Hex(List(5, 4, {1, 0, 10, 0, 2, 0, 20, 0, 3, 0, 30, 0})));
  HWND session = StartUpload(4);
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(sink_.Count(UDN_DATA_STARTED), 1);
  EXPECT_EQ(sink_.Last(UDN_VAR_HEADER), 6);
  std::vector<std::uint8_t> block = BlockBytes();
  // The block was allocated for five entries, 6 + 5 * 4 = 26 bytes, but only 12 bytes of entries
  // came. At the end 12 / 4 = 3 replaces the announced count, so the first 18 bytes equal a list
  // of three.
  ASSERT_GE(block.size(), 18u);
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 18),
            List(3, 4, {1, 0, 10, 0, 2, 0, 20, 0, 3, 0, 30, 0}));
  std::uint8_t header[74] = {};
  EXPECT_EQ(vdiUpDnGetVarHeader(session, header, 6), 0);
  EXPECT_EQ(header[2], 5) << "the variable header as announced";
  // Six bytes of header do not fit in five: the call refuses instead of cutting the header short.
  EXPECT_EQ(vdiUpDnGetVarHeader(session, header, 5), -1918);
  WORD state = 0, ended = 0;
  EXPECT_EQ(vdiUpDnGetState(session, &state, &ended), 0);
  // A finished session is in state 1, the same state Prepare asks for before a transfer, so
  // `ended` has to be read along with it.
  EXPECT_EQ(state, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(vdiUpDnDestroy(session), 0);
  EXPECT_EQ(vdiUpDnDestroy(session), -1908);
}

TEST_F(TransferTest, AListSplitIntoManyReadsAndPacketsArrivesWhole) {
  // 100 speed dials (7306 bytes) in packets of at most 8192, read in runs of 7.
  std::vector<std::uint8_t> entries(100 * 73);
  // The values repeat only every 256 bytes, so a run of 7 that is lost, doubled or swapped shows
  // up in the comparison.
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = static_cast<std::uint8_t>(i * 7);
  Script("list 5 " + Hex(List(100, 73, entries)));
  // A run of 7 is shorter than the 8-byte packet header, so even the header has to be put together
  // from more than one read.
  Script("job split 7");
  ParmListHolder holder{};
  EXPECT_EQ(vdiParmGetAllSD(client_, &holder), 0);
  ASSERT_TRUE(holder.block);
  auto* p = static_cast<std::uint8_t*>(GlobalLock(holder.block));
  EXPECT_EQ(std::vector<std::uint8_t>(p, p + 6 + entries.size()), List(100, 73, entries));
  GlobalUnlock(holder.block);
  GlobalFree(holder.block);
}

TEST_F(TransferTest, AConfigurationDownloadSendsOnePacketByteForByte) {
  std::vector<std::uint8_t> list = List(2, 4, {5, 0, 1, 0, 6, 0, 2, 0});
  HWND session{};
  ASSERT_EQ(vdiUpDnCreate(client_, 5, sink_.hwnd(), kNotifyMessage, kAllNotifications, &session), 0);
  UpDnDownloadParms parms{};
  // The configuration call keeps this pointer and the handler copies the bytes only when it builds
  // the packet, so `list` has to outlive the call.
  parms.data = list.data();
  parms.dataSize = static_cast<DWORD>(list.size());
  ASSERT_EQ(vdiUpDnCfgDownload(session, &parms), 0);
  EXPECT_EQ(parms.block, 7) << "the type's block, written back";
  ASSERT_EQ(vdiUpDnTrigger(session), 0);
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  // Length 22, header 14, kind 7 (the block), flags 0x10, the list.
  auto lines = lumaro::device::SimTranscriptLines("job packet ");
  ASSERT_EQ(lines.size(), 1u);
  // 22 is the 8-byte packet header plus the 14-byte list. The header length of 14 takes in the
  // list's first six bytes, which travel as the variable header.
  EXPECT_NE(lines[0].find("length=22 header=14 kind=7 flags=16 bytes=16000000"
                          "0E0007100200020004000500010006000200"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(Script("list 7"), Hex(list));
}

TEST_F(TransferTest, ASilentDeviceTimesOutTheSynchronousUpload) {
  // 60 s for the job, 6 s more after the abort: the device starts the job
  // and never sends or ends it.
  Script("job nodata");
  ParmListHolder holder{};
  EXPECT_EQ(vdiParmGetAllCfg(client_, &holder), -1537);
  // A failed synchronous upload leaves the caller no block to free.
  EXPECT_FALSE(holder.block);
}

TEST_F(TransferTest, TheStartTimesOutWithOneBox) {
  Script("job silent");
  // Counted beforehand, so that boxes already on record do not matter and exactly one new box is
  // required.
  std::size_t boxes = lumaro::MessageBoxRecord().size();
  HWND session = StartUpload(4);
  EXPECT_EQ(RunToEnd(), -1936);
  auto records = lumaro::MessageBoxRecord();
  ASSERT_EQ(records.size(), boxes + 1);
  EXPECT_EQ(records.back().first, "DEBUG");
  EXPECT_EQ(records.back().second, "TIMED OUT!");
  vdiUpDnDestroy(session);
}

TEST_F(TransferTest, ADeviceThatClosesTheChannelDisconnectsTheSession) {
  Script("job close");
  HWND session = StartUpload(4);
  EXPECT_EQ(RunToEnd(), -1912);
  // The closed channel is told in two ways: by this notification and by the result of the end of
  // data, which still comes.
  EXPECT_EQ(sink_.Count(UDN_DISCONNECTED), 1);
  // Nothing more went to the device: the start object stays as the device left it.
  EXPECT_TRUE(lumaro::device::SimTranscriptLines("oid=1.1.1.13 type=1 value=00000001").size() == 1u)
      << "only the set at creation";
  vdiUpDnDestroy(session);
}

TEST_F(TransferTest, AnAbortEndsTheSessionOnce) {
  Script("job silent");
  HWND session = StartUpload(4);
  // The call itself succeeds; the abort's code arrives later with the end of data. The extra
  // pumping in RunToEnd would expose a second end, such as one from the start timing out.
  EXPECT_EQ(vdiUpDnAbort(session), 0);
  EXPECT_EQ(RunToEnd(), -1911);
  vdiUpDnDestroy(session);
  EXPECT_EQ(vdiUpDnAbort(session), -1908);
}

TEST_F(TransferTest, ThePageLimitEndsTheJobEarly) {
  // Each page brings one of the three entries announced.
  Script("list 7 " + Hex(List(3, 4, {1, 0, 10, 0})));
  Script("job pages 3");
  HWND session = StartUpload(4, 2);
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(sink_.Count(UDN_NEW_PAGE), 2);
  // Two pages bring 8 bytes, 8 / 4 = 2 entries, so the count drops from 3 to 2. The block keeps
  // its 6 + 3 * 4 = 18 bytes, and the third entry is still zero from the allocation.
  EXPECT_EQ(BlockBytes(), List(2, 4, {1, 0, 10, 0, 1, 0, 10, 0, 0, 0, 0, 0}));
  vdiUpDnDestroy(session);
}

TEST_F(TransferTest, ARefusedScanStartSendsNoEndOfData) {
  Script("job refuse -12 0x400");
  HWND session{};
  ASSERT_EQ(vdiUpDnCreate(client_, 13, sink_.hwnd(), kNotifyMessage, kAllNotifications, &session), 0);
  UpDnUploadParms parms{};
  ASSERT_EQ(vdiUpDnCfgUpload(session, &parms), 0);
  // The return value alone tells of the refusal, so a caller must not wait for an end of data
  // after a trigger that failed.
  EXPECT_EQ(vdiUpDnTrigger(session), -780) << "busy bits in object 158";
  vdiUpDnDestroy(session);
  // Without pumping, a wrongly posted message would stay in the queue and the zero count below
  // would prove nothing.
  lumaro::user::PumpMessagesUntil([] { return false; }, 100);
  EXPECT_EQ(sink_.Count(UDN_END_OF_DATA), 0);
}

// One malformed reply: `stream` is sent raw by the device, and `result` is the code expected with
// the end of data.
struct BadStream {
  const char* what;
  std::vector<std::uint8_t> stream;
  LPARAM result;
};

TEST_F(TransferTest, BadPacketsFromTheDeviceEndTheSessionCleanly) {
  std::vector<std::uint8_t> var = {2, 0, 1, 0, 4, 0};
  // The first five break the packet's own lengths; 0xFFFFFFF0, for one, is -16 when read as
  // signed. The last two are well-formed 18-byte packets with a bad variable header: 0x7FFF
  // announces 32767 entries where type 4 allows 320, and 0xFFFC is an entry size of -4.
  const BadStream kCases[] = {
      {"length below 8", Packet(4, 8, 7, 0x10, {}), -1918},
      {"length above the buffer", Packet(4096, 8, 7, 0x10, {}), -1918},
      {"negative length", Packet(0xFFFFFFF0u, 8, 7, 0x10, {}), -1918},
      {"header below 8", Packet(16, 4, 7, 0x10, {1, 2, 3, 4, 5, 6, 7, 8}), -1918},
      {"header past the packet", Packet(16, 20, 7, 0x10, {1, 2, 3, 4, 5, 6, 7, 8}), -1918},
      {"a packet cut short", Packet(100, 14, 7, 0x14, var), -277},
      {"a count past the type's limit", Packet(18, 14, 7, 0x14, {2, 0, 0xFF, 0x7F, 4, 0, 1, 0, 2, 0}), -1918},
      {"a negative entry size", Packet(18, 14, 7, 0x14, {2, 0, 1, 0, 0xFC, 0xFF, 1, 0, 2, 0}), -1918},
  };
  for (const BadStream& c : kCases) {
    SCOPED_TRACE(c.what);
    Script("job stream " + Hex(c.stream));
    // RunToEnd waits for a count above zero and then demands exactly one, so an end left from the
    // previous case would stop the wait at once and spoil the count.
    sink_.Clear();
    HWND session = StartUpload(4);
    EXPECT_EQ(RunToEnd(20000), c.result);
    vdiUpDnDestroy(session);
    // A refused announcement returns before anything is allocated, so the slot stays null.
    EXPECT_FALSE(block_);
  }
}

TEST_F(TransferTest, SessionCallsCheckTheirArguments) {
  HWND session{};
  EXPECT_EQ(vdiUpDnCreate(0, 4, sink_.hwnd(), kNotifyMessage, 0, &session), -266);
  // A null place for the session handle is accepted, whereas a client of 0 is not.
  EXPECT_EQ(vdiUpDnCreate(client_, 4, sink_.hwnd(), kNotifyMessage, 0, nullptr), 0);
  ASSERT_EQ(vdiUpDnCreate(client_, 1, sink_.hwnd(), kNotifyMessage, 0, &session), 0);
  EXPECT_EQ(vdiUpDnAddFaxFile(session, "C:\\a.tif", 7), 0);
  EXPECT_EQ(vdiUpDnAddFaxFile(session, "C:\\b.tif", 12), -1927);
  EXPECT_EQ(vdiUpDnAddFaxFile(session, "C:\\b.tif", 10), 0);
  EXPECT_EQ(vdiUpDnAddFaxFile(session, "C:\\c.tif", 11), 0);
  // The value 11 was accepted one call earlier, so this refusal depends on what the session
  // already holds and not on the argument. An unsuitable value, as with 12 above, has a code of
  // its own.
  EXPECT_EQ(vdiUpDnAddFaxFile(session, "C:\\d.tif", 11), -1926);
  std::uint8_t header[74];
  EXPECT_EQ(vdiUpDnGetVarHeader(session, header, 74), -1917) << "no header yet";
  EXPECT_EQ(vdiUpDnGetState(session, nullptr, nullptr), -266);
  EXPECT_EQ(lumaro::MessageBoxRecord().back().second, "InvalidParam!");
  EXPECT_EQ(vdiUpDnDestroy(session), 0);
  EXPECT_EQ(vdiUpDnTrigger(session), -1908);

  VdiFuncTableOf<8> table{};
  // A null table asks for the size needed, 34. A table that gives its size as 32 is refused, and
  // one that gives 34 is filled.
  EXPECT_EQ(vdiUpDnGetFuncPtrs(nullptr), 34);
  table.size = 32;
  EXPECT_EQ(vdiUpDnGetFuncPtrs(&table), -287);
  table.size = 34;
  EXPECT_EQ(vdiUpDnGetFuncPtrs(&table), 0);
  EXPECT_EQ(table.slot[0], reinterpret_cast<FARPROC>(vdiUpDnCreate));
  EXPECT_EQ(table.slot[6], reinterpret_cast<FARPROC>(vdiUpDnAbort));
}

TEST_F(TransferTest, TheCountersAndTheFaxLogComeByUpload) {
  ParmListHolder holder{};
  EXPECT_EQ(vdiParmGetAllCounters(client_, &holder), 0);
  ASSERT_TRUE(holder.block);
  auto* p = static_cast<std::uint8_t*>(GlobalLock(holder.block));
  // Offset 18 lies 12 bytes into the entries, behind the six-byte list header.
  EXPECT_EQ(lumaro::LoadLE32(p + 18), 1234u) << "the black pen's pages";
  GlobalUnlock(holder.block);
  GlobalFree(holder.block);
  Script("list 6 " + Hex(List(1, 4, {9, 8, 7, 6})));
  HGLOBAL log{};
  EXPECT_EQ(vdiFLogGetLast(client_, &log), 0);
  ASSERT_TRUE(log);
  p = static_cast<std::uint8_t*>(GlobalLock(log));
  EXPECT_EQ(std::vector<std::uint8_t>(p, p + 10), List(1, 4, {9, 8, 7, 6}));
  GlobalUnlock(log);
  GlobalFree(log);
}

struct FileCase {
  const char* what;
  std::vector<std::uint8_t> file;
  LPARAM result;
};

// Builds a copy file with one page: a 608-byte header that starts with the mark "CpPg" and holds
// the page's offset at byte 4, low byte first (0x0260 = 608), then the page's records.
std::vector<std::uint8_t> CopyFile(const std::vector<std::uint8_t>& page) {
  std::vector<std::uint8_t> f(608, 0);
  std::memcpy(f.data(), "CpPg", 4);
  f[4] = 0x60;  // page 1 at 608
  f[5] = 0x02;
  f.insert(f.end(), page.begin(), page.end());
  return f;
}

TEST_F(TransferTest, TheFileDownloadRefusesFilesItCannotSend) {
  // A record's first byte tells its kind: 0 opens a page, 1 carries data with its length in bytes
  // 2 and 3, and 2 ends the page.
  std::vector<std::uint8_t> new_page(36, 0), end_page(12, 0);
  end_page[0] = 2;
  std::vector<std::uint8_t> big = {1, 0, 0x00, 0x10};  // 4096 bytes of data: past a 4096-byte packet
  big.resize(4 + 4096, 0);
  std::vector<std::uint8_t> page = new_page;
  page.insert(page.end(), big.begin(), big.end());
  std::vector<std::uint8_t> cut = new_page;
  // The record announces 100 bytes, but the file ends after 2.
  cut.insert(cut.end(), {1, 0, 100, 0, 1, 2});
  std::vector<std::uint8_t> good = new_page;
  good.insert(good.end(), {1, 0, 2, 0, 0xAB, 0xCD});
  good.insert(good.end(), end_page.begin(), end_page.end());
  const FileCase kCases[] = {
      {"no copy file", {'P', 'K', 3, 4, 0, 0}, -1937},
      {"a record larger than any packet", CopyFile(page), -1930},
      {"a record cut short", CopyFile(cut), -268},
      {"a whole page", CopyFile(good), 0},
  };
  for (const FileCase& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteRootFile("C:\\demo.cpg", std::string(c.file.begin(), c.file.end()));
    sink_.Clear();
    HWND session{};
    ASSERT_EQ(vdiUpDnCreate(client_, 20, sink_.hwnd(), kNotifyMessage, kAllNotifications, &session), 0);
    UpDnDownloadParms parms{};
    std::strcpy(parms.path, "C:\\demo.cpg");
    ASSERT_EQ(vdiUpDnCfgDownload(session, &parms), 0);
    EXPECT_EQ(parms.block, 4);
    // The trigger succeeds even for a file that will be refused; the reason comes only as the
    // result of the end of data.
    ASSERT_EQ(vdiUpDnTrigger(session), 0);
    EXPECT_EQ(RunToEnd(), c.result);
    vdiUpDnDestroy(session);
  }
}

}  // namespace
}  // namespace devgate::test
