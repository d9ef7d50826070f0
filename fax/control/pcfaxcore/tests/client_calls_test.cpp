// The client calls of the CAS interface: prepared control files, single-file
// and document-tray submissions, moving and reading received faxes, and the
// calls that answer fixed values.
#include "fax/control/pcfaxcore/tests/queue_fixture.h"

namespace pcfaxcore::test {
namespace {

using ClientCallsTest = QueueTest;

// A control file of `type` with one record naming `path`.
Bytes ControlFileBytes(std::uint8_t event_type, const std::string& path, WORD offset = 383) {
  // The header is 383 bytes and one 128-byte record follows it. Bytes left at zero end the path as
  // a string, so the path has to stay shorter than the 113 bytes that follow position 15 of the
  // record.
  Bytes file(383, 0);
  file[0] = event_type;
  file[1] = 1;
  lumaro::StoreLE16(file.data() + 2, 7);  // set to 1 when queued
  lumaro::StoreLE16(file.data() + 6, Date(2001, 1, 1));
  lumaro::StoreLE16(file.data() + 8, 1);
  // Only this field moves with `offset`; the record itself stays at 383. Any other value therefore
  // makes a header that points at the wrong place.
  lumaro::StoreLE16(file.data() + 10, offset);
  Bytes r(128, 0);
  r[0] = 2;
  std::memcpy(r.data() + 15, path.data(), path.size());
  file.insert(file.end(), r.begin(), r.end());
  return file;
}

// The order of the cases matters: the refused ones come first, and the accepted one still gets
// handle 1, so a refusal uses up no handle. A refused file is left where it was, while an accepted
// one disappears once its copy is in the queue directory.
TEST_F(ClientCallsTest, APreparedControlFileIsCheckedCopiedAndItsCopyDeleted) {
  ASSERT_EQ(Load(), 0);
  WriteText("C:\\DOCS\\p.dcx", "p");
  Bytes good = ControlFileBytes(0, "C:\\DOCS\\p.dcx");
  // 200 bytes is less than the 383-byte header, so the fields after the cut cannot be read.
  Bytes short_header(good.begin(), good.begin() + 200);
  struct Case {
    const char* what;
    Bytes file;
    LONG result;
    bool stays;
  } cases[] = {
      {"event type 1", ControlFileBytes(1, "C:\\DOCS\\p.dcx"), -520, true},
      {"a header cut short", short_header, -520, true},
      {"a record offset inside the header", ControlFileBytes(0, "C:\\DOCS\\p.dcx", 100), -520, true},
      {"records past the end", ControlFileBytes(0, "C:\\DOCS\\p.dcx", 400), -520, true},
      {"a missing page file", ControlFileBytes(0, "C:\\DOCS\\none.dcx"), -768, true},
      {"an acceptable one", good, 1, false},
  };
  for (const auto& c : cases) {
    // Written again for each case, because a case may have consumed the file.
    WriteHost(Host("C:\\IN\\task.ctl"), c.file);
    EXPECT_EQ(QXCASSubmitATask("C:\\IN\\task.ctl"), c.result) << c.what;
    EXPECT_EQ(std::filesystem::exists(Host("C:\\IN\\task.ctl")), c.stays) << c.what;
  }
  Bytes queued = ReadQueueFile("00010000.TSK");
  ASSERT_EQ(queued.size(), good.size());
  EXPECT_EQ(lumaro::LoadLE16(queued.data() + 2), 1);
  // The first four bytes are left out because the status word at 2 is changed from 7 to 1. From
  // byte 4 on, the copy must match the prepared file.
  EXPECT_TRUE(std::equal(queued.begin() + 4, queued.end(), good.begin() + 4));
  // A task file of the next handle's name already there.
  WriteText("C:\\FAXQ\\00020000.TSK", "someone else's");
  // Handle 2 would need the name 00020000.TSK, which is taken. The call fails, the prepared file
  // survives for another try, and the queue still lists only handle 1.
  WriteHost(Host("C:\\IN\\task.ctl"), good);
  EXPECT_EQ(QXCASSubmitATask("C:\\IN\\task.ctl"), -512);
  EXPECT_TRUE(std::filesystem::exists(Host("C:\\IN\\task.ctl")));
  EXPECT_EQ(Handles(kCasTaskQueue), (std::vector<WORD>{1}));
}

class ReceivedFaxTest : public ClientCallsTest {
 protected:
  // Queues one received fax and returns the handle the search gives. The temporary page has to be
  // written before every Receive_Done, which takes it away under a name made from the handle.
  WORD Receive() {
    WriteText("C:\\FAXQ\\0000TEMP.DCX", "pages");
    EXPECT_EQ(Receive_Done(1, nullptr, 0, 1, 0, 1, 5, 0, 0, 0, "", 0), 1);
    WORD h = 0;
    QXCASFindFirstEntryInQueue(-1, 1, kCasReceiveQueue, &h);
    return h;
  }
  BYTE RecordStatus(WORD h) {
    char name[16];
    std::snprintf(name, sizeof name, "%04X0000.RCV", h);
    // The name holds the handle as four hex digits, so handle 10 is 000A0000.RCV. The first record
    // starts at 383 and its status is byte 2 of it, hence byte 385 of the file.
    return ReadQueueFile(name)[383 + 2];
  }
};

// Each case receives its own fax, since a successful move takes the page away. Where `lands` is
// null, only the result is checked. The length case is 7 characters of directory plus 112, which
// makes 119.
TEST_F(ReceivedFaxTest, AMovedPageTakesTheDcxExtensionOnlyFromItsLastComponent) {
  ASSERT_EQ(Load(), 0);
  std::filesystem::create_directories(Host("C:\\out"));
  std::filesystem::create_directories(Host("C:\\my.dir"));
  struct Case {
    const char* what;
    std::string target;
    DWORD file_number;
    LONG result;
    const char* lands;
  } cases[] = {
      {"another extension", "C:\\out\\page.xyz", 1, 0, "C:\\out\\page.DCX"},
      {"a dot only in a directory", "C:\\my.dir\\page", 1, 0, "C:\\my.dir\\page"},
      {"file number 2 of 1", "C:\\out\\two.dcx", 2, -522, nullptr},
      {"an empty path", "", 1, -522, nullptr},
      {"a path of 119 characters", "C:\\out\\" + std::string(112, 'x'), 1, -522, nullptr},
  };
  for (const auto& c : cases) {
    WORD h = Receive();
    EXPECT_EQ(QXCASMoveReceivedFile(h, c.file_number, c.target.c_str()), c.result) << c.what;
    if (c.lands) {
      Bytes moved = ReadHost(Host(c.lands));
      // The text shows that the page itself arrived under the new name; status 2 in its record
      // marks it as moved, where opening a page leaves 1.
      EXPECT_EQ(std::string(moved.begin(), moved.end()), "pages") << c.what;
      EXPECT_EQ(RecordStatus(h), 2) << c.what;
    }
  }
  EXPECT_EQ(QXCASMoveReceivedFile(999, 1, "C:\\out\\x"), -514);
}

TEST_F(ReceivedFaxTest, OpeningAPageMarksItsRecordAndTheControlFileReadsBack) {
  ASSERT_EQ(Load(), 0);
  WORD h = Receive();
  DWORD file = 0;
  ASSERT_EQ(QXCASOpenAFile(h, 1, kCasReceiveQueue, &file), 0);
  // Zeroed so that the five bytes read end as a string for the comparison.
  char text[8] = {};
  DWORD n = 0;
  EXPECT_TRUE(ReadFile(HANDLE::FromValue(file), text, sizeof text, &n, nullptr));
  EXPECT_STREQ(text, "pages");
  CloseHandle(HANDLE::FromValue(file));
  EXPECT_EQ(RecordStatus(h), 1);
  BYTE control[600];
  // The result is the size of the control file, 383 + 128 = 511, not the 600 bytes of the buffer.
  EXPECT_EQ(QXCASReadReceiveControlFile(h, control, sizeof control), 511);
  EXPECT_EQ(control[0], 1);
  EXPECT_EQ(QXCASReadReceiveControlFile(999, control, sizeof control), -514);
  // An unknown queue and a missing file number answer differently: -519 for queue 5, -768 for the
  // second file of a fax that has one.
  EXPECT_EQ(QXCASOpenAFile(h, 1, 5, &file), -519);
  EXPECT_EQ(QXCASOpenAFile(h, 2, kCasReceiveQueue, &file), -768);
}

TEST_F(ClientCallsTest, SingleFileAndTraySubmissionsWriteOneRecordAfterTheCoverText) {
  ASSERT_EQ(Load(), 0);
  WriteText("C:\\DOCS\\one.dcx", "1");
  // Builds the caller's block: 254 fixed bytes with the path at 38 and the phone number at 118.
  // Byte 230 says that cover text follows, and the text then starts at 254 and ends with a zero
  // byte.
  auto request = [](const std::string& path, const std::string& cover) {
    Bytes r(254, 0);
    r[0] = 2;
    r[1] = 9;
    std::memcpy(r.data() + 38, path.data(), path.size());
    std::memcpy(r.data() + 118, "5550123", 7);
    if (!cover.empty()) {
      r[230] = 1;
      r.insert(r.end(), cover.begin(), cover.end());
      r.push_back(0);
    }
    return r;
  };
  Bytes single = request("C:\\DOCS\\one.dcx", "Hello");
  ASSERT_EQ(QXCASSubmitSingleFileToSend(single.data()), 1);
  Bytes tsk = ReadQueueFile("00010000.TSK");
  ASSERT_EQ(tsk.size(), 383u + 6 + 128);
  // The cover text takes 6 bytes with its ending zero, so the record begins at 383 + 6 = 389.
  EXPECT_EQ(lumaro::LoadLE16(tsk.data() + 10), 389);
  EXPECT_EQ(lumaro::LoadLE16(tsk.data() + 8), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tsk.data() + 383)), "Hello");
  EXPECT_EQ(tsk[389], 2);
  EXPECT_EQ(tsk[390], 9);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(tsk.data() + 389 + 15)), "C:\\DOCS\\one.dcx");

  Bytes tray = request("C:\\DOCS\\one.dcx", "");
  ASSERT_EQ(QXCASSubmitADFFaxToSend(tray.data()), 2);
  Bytes adf = ReadQueueFile("00020000.TSK");
  ASSERT_EQ(adf.size(), 383u + 128);
  // The record count is 0 although a 128-byte record is written, and the path given in the request
  // is dropped.
  EXPECT_EQ(lumaro::LoadLE16(adf.data() + 8), 0);
  EXPECT_EQ(adf[383 + 15], 0);  // no path
  EXPECT_EQ(lumaro::LoadLE32(adf.data() + 127), 0u);

  Bytes missing = request("C:\\DOCS\\none.dcx", "");
  EXPECT_EQ(QXCASSubmitSingleFileToSend(missing.data()), -768);
  Bytes bad_type = request("C:\\DOCS\\one.dcx", "");
  bad_type[0] = 5;
  EXPECT_EQ(QXCASSubmitSingleFileToSend(bad_type.data()), -522);
  // The record offset is a 16-bit field. 383 + 65151 + 1 = 65535 just fits; one character more
  // would need 65536, so that request is refused. Handle 3 shows that the two refusals before it
  // used none.
  Bytes longest = request("C:\\DOCS\\one.dcx", std::string(65151, 'c'));
  EXPECT_EQ(QXCASSubmitSingleFileToSend(longest.data()), 3);
  EXPECT_EQ(lumaro::LoadLE16(ReadQueueFile("00030000.TSK").data() + 10), 65535);
  Bytes too_long = request("C:\\DOCS\\one.dcx", std::string(65152, 'c'));
  EXPECT_EQ(QXCASSubmitSingleFileToSend(too_long.data()), -522);
}

TEST_F(ClientCallsTest, TheFixedAnswers) {
  ASSERT_EQ(Load(), 0);
  // These three calls depend on their order: the state reads 2 after loading, is set to 5, and
  // then reads back as 5. With a first argument of 0 the second is ignored, as the 5 here and the
  // 0 below show.
  EXPECT_EQ(QXCASGetOrSetAutoreceiveState(0, 5), 2);
  EXPECT_EQ(QXCASGetOrSetAutoreceiveState(1, 5), 5);
  EXPECT_EQ(QXCASGetOrSetAutoreceiveState(0, 0), 5);
  EXPECT_EQ(QXCASGetHardwareStatus(0), -513);
  EXPECT_EQ(QXCASRunDiagnostics(0), 0);
  EXPECT_EQ(QXCASRunDiagnostics(1), 0);
  EXPECT_EQ(QXCASRunDiagnostics(2), -522);
}

}  // namespace
}  // namespace pcfaxcore::test
