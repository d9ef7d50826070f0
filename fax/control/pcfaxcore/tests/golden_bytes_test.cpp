// The stored files of one task, byte for byte, judged by a Python reader of
// the record tables and by Python's zipfile as an independent packer of DOS
// times and dates.
#include "fax/control/pcfaxcore/tests/queue_fixture.h"

namespace pcfaxcore::test {
namespace {

// Reads the queue files and control files field by field from their tables,
// prints them, builds the same files from those fields and writes them as
// fixtures beside the originals for cmp.
constexpr const char* kReader = R"(
import struct, sys, zipfile
d = sys.argv[1]
ENTRY = '<HHHHHhHHH'
HEADER = '<BBhHHHH47s64sBBBBIIHBH73sIB21s32s32s80s'
RECORD = '<BBBIIHH80s33s'
assert struct.calcsize(ENTRY) == 18 and struct.calcsize(HEADER) == 383 and struct.calcsize(RECORD) == 128
def text(b): return b.split(b'\0')[0].decode()
def queue(name):
    raw = open(d + '/' + name, 'rb').read()
    count, change = struct.unpack_from('<HH', raw)
    assert len(raw) == 4 + 18 * count
    es = [struct.unpack_from(ENTRY, raw, 4 + 18 * i) for i in range(count)]
    print(name, 'count', count, 'change', change)
    for e in es:
        print(' entry time %d:%d:%d date %d-%d-%d arrival %d %d reserved %d status %d handle %d files %d dials %d' % (
            e[0] >> 11, e[0] >> 5 & 63, (e[0] & 31) * 2, (e[1] >> 9) + 1980, e[1] >> 5 & 15, e[1] & 31,
            e[2], e[3], e[4], e[5], e[6], e[7], e[8]))
    rebuilt = struct.pack('<HH', count, change) + b''.join(struct.pack(ENTRY, *e) for e in es)
    open(d + '/' + name + '.fixture', 'wb').write(rebuilt)
    return es
def control(name):
    raw = open(d + '/' + name, 'rb').read()
    h = struct.unpack_from(HEADER, raw)
    (etype, ttype, status, time, date, nrec, off, number, tag, res123, cs, cm, chh, total, done, files, cover,
     errors, res140, job, colour, station, dest, sender, restext) = h
    print(name, 'size', len(raw), 'type', etype, 'transfer', ttype, 'status', status,
          'time %d:%d:%d' % (time >> 11, time >> 5 & 63, (time & 31) * 2),
          'date %d-%d-%d' % ((date >> 9) + 1980, date >> 5 & 15, date & 31),
          'records', nrec, 'offset', off, 'number', text(number), 'tag', repr(text(tag)),
          'connect %d:%d:%d' % (chh, cm, cs), 'pages', total, done, 'files', files, 'cover', cover,
          'errors', errors, 'job', job, 'colour', colour, 'station', repr(text(station)),
          'dest', text(dest), 'sender', repr(text(sender)), 'text', repr(text(restext)),
          'zeros', res123 == 0 and res140 == bytes(73) and number[len(text(number)):] == bytes(47 - len(text(number))))
    rebuilt = struct.pack(HEADER, *h)
    for i in range(nrec):
        r = struct.unpack_from(RECORD, raw, off + 128 * i)
        print(' record type', r[0], 'textsize', r[1], 'status', r[2], 'bytes', r[3], 'size', r[4], 'pages', r[5], r[6],
              'path', text(r[7]), 'zeros', r[8] == bytes(33))
        rebuilt += struct.pack(RECORD, *r)
    open(d + '/' + name + '.fixture', 'wb').write(rebuilt)
    return h
def zipwords(date_time):
    info = zipfile.ZipInfo(filename='x', date_time=date_time)
    info.CRC = info.compress_size = info.file_size = 0
    fh = info.FileHeader()
    return struct.unpack_from('<HH', fh, 10)
for name in sys.argv[2:]:
    if name.endswith('.Q'):
        es = queue(name)
        for e in es:
            t = (e[1] >> 9) + 1980, e[1] >> 5 & 15, e[1] & 31, e[0] >> 11, e[0] >> 5 & 63, (e[0] & 31) * 2
            print(' zipfile packs it alike', zipwords(t) == (e[0], e[1]))
    else:
        control(name)
)";

// Judge and Cmp work as a pair: Judge prints the fields and leaves a .fixture file beside each
// original, and Cmp compares the two. Judge therefore has to run first, and again after the files
// change. A byte that the reader's tables don't cover would be absent from the fixture and show up
// in Cmp.
class GoldenBytesTest : public QueueTest {
 protected:
  // The empty name yields the queue directory, which the reader takes as its first argument; the
  // file names follow, separated by spaces.
  std::string Judge(const std::string& files) {
    return Python(kReader, QueueHost("") + " " + files);
  }
  // cmp between each file and the fixture the reader built from its fields.
  std::string Cmp(const std::vector<std::string>& names) {
    // cmp prints nothing when the files match, and then echo adds "same". Any difference puts
    // cmp's own message in that place, so the expected string fails with the reason in it.
    std::string out;
    for (const auto& n : names)
      out += n + ":" + lumaro::test::ShellOutput("cmp " + QueueHost(n) + " " + QueueHost(n + ".fixture") +
                                                 " && echo same") ;
    return out;
  }
};

// Follows one task from submission to log. The first half checks TASK.Q and the .TSK file, the
// second the LOG.Q and .LOG files that replace them under the same handle.
TEST_F(GoldenBytesTest, ATaskItsControlFileAndItsLogRecordAreStoredFieldByField) {
  ASSERT_EQ(Load(), 0);
  WriteText("C:\\DOCS\\page1.dcx", "page one");
  WriteText("C:\\DOCS\\page2.dcx", "page two");
  Bytes records = Record(2, "C:\\DOCS\\page1.dcx");
  Bytes second = Record(1, "C:\\DOCS\\page2.dcx");
  // The records have to lie back to back, as the call takes one pointer and a count of 2. The
  // control file is then 383 + 2 * 128 = 639 bytes.
  records.insert(records.end(), second.begin(), second.end());
  // 3 comes back as the transfer type and the final 4 as the page total. Seconds are stored in
  // steps of two, so an even value such as 30 is needed for the time to read back unchanged; it is
  // kept as 15.
  LONG h = QXCASSubmitATaskEx("5551234", "Golden", 3, 1, Time(10, 20, 30), Date(2001, 2, 28), 0, 2, records.data(), 4);
  ASSERT_EQ(h, 1);
  // The whole output is compared, so a change in any printed field fails here. In the queue entry
  // the time word is 10 * 2048 + 20 * 32 + 15 = 21135 and the date word 21 * 512 + 2 * 32 + 28 =
  // 10844, with years counted from 1980.
  EXPECT_EQ(Judge("TASK.Q 00010000.TSK"),
            "TASK.Q count 1 change 1\n"
            " entry time 10:20:30 date 2001-2-28 arrival 0 0 reserved 0 status 1 handle 1 files 0 dials 0\n"
            " zipfile packs it alike True\n"
            "00010000.TSK size 639 type 0 transfer 3 status 1 time 10:20:30 date 2001-2-28 records 2 offset 383 "
            "number 5551234 tag '' connect 0:0:0 pages 4 0 files 0 cover 0 errors 0 job 0 colour 1 station '' "
            "dest Golden sender '' text '' zeros True\n"
            " record type 2 textsize 0 status 0 bytes 0 size 0 pages 0 0 path C:\\DOCS\\page1.dcx zeros True\n"
            " record type 1 textsize 0 status 0 bytes 0 size 0 pages 0 0 path C:\\DOCS\\page2.dcx zeros True\n");
  EXPECT_EQ(Cmp({"TASK.Q", "00010000.TSK"}), "TASK.Q:same\n00010000.TSK:same\n");

  ASSERT_EQ(Pick(), 1);  // at 23:30:00 on 28 February 2001
  // 77 becomes the job number and 3725 seconds the connect time: 1 hour, 2 minutes and 5 seconds.
  // The log entry carries the moment of sending, 23:30, instead of the 10:20:30 the task was set
  // for, and its file count goes from 0 to 2.
  ASSERT_EQ(Send_Finished(1, 77, 0, 3725), 0);
  // The queue file itself goes when its last entry leaves, not only the task's control file.
  EXPECT_FALSE(Exists("TASK.Q"));
  EXPECT_FALSE(Exists("00010000.TSK"));
  EXPECT_EQ(Judge("LOG.Q 00010000.LOG"),
            "LOG.Q count 1 change 1\n"
            " entry time 23:30:0 date 2001-2-28 arrival 0 0 reserved 0 status 0 handle 1 files 2 dials 0\n"
            " zipfile packs it alike True\n"
            "00010000.LOG size 639 type 0 transfer 3 status 0 time 23:30:0 date 2001-2-28 records 2 offset 383 "
            "number 5551234 tag '' connect 1:2:5 pages 4 0 files 0 cover 0 errors 0 job 77 colour 1 station '' "
            "dest Golden sender '' text '' zeros True\n"
            " record type 2 textsize 0 status 0 bytes 0 size 0 pages 0 0 path C:\\DOCS\\page1.dcx zeros True\n"
            " record type 1 textsize 0 status 0 bytes 0 size 0 pages 0 0 path C:\\DOCS\\page2.dcx zeros True\n");
  EXPECT_EQ(Cmp({"LOG.Q", "00010000.LOG"}), "LOG.Q:same\n00010000.LOG:same\n");
}

// Covers the receiving side in the order a receiver works: ask for the temporary name, write the
// pages there, then report the fax as done.
TEST_F(GoldenBytesTest, AReceivedFaxIsQueuedTwiceUnderOneHandleWithItsPageRecord) {
  ASSERT_EQ(Load(), 0);
  char temp[MAX_PATH];
  ASSERT_EQ(Receive_FileName(temp), 1);
  EXPECT_STREQ(temp, "C:\\FAXQ\\0000TEMP.DCX");
  WriteText(temp, "received pages");
  // 130 hours is more than the connect time holds, so it is stored as 127:59:59. The arrival words
  // come from the clock rather than from the time and date passed in: 48064 is 23 * 2048 + 30 *
  // 32, or 23:30, and 10844 is 28 February 2001.
  ASSERT_EQ(Receive_Done(901, nullptr, 0, 3, 0, 2, 0, Time(8, 0, 2), Date(2001, 2, 27), 130 * 3600, "REMOTE ID", 4),
            1);
  // The record's 64222 for bytes and size is not the length of the page file, which holds 14
  // bytes.
  EXPECT_EQ(Judge("RECV.Q 00010000.RCV"),
            "RECV.Q count 1 change 1\n"
            " entry time 8:0:2 date 2001-2-27 arrival 48064 10844 reserved 0 status 0 handle 1 files 1 dials 1\n"
            " zipfile packs it alike True\n"
            "00010000.RCV size 511 type 1 transfer 3 status 0 time 8:0:2 date 2001-2-27 records 1 offset 383 "
            "number  tag '' connect 127:59:59 pages 2 2 files 1 cover 0 errors 4 job 901 colour 0 "
            "station 'REMOTE ID' dest  sender '' text '' zeros True\n"
            " record type 2 textsize 0 status 0 bytes 64222 size 64222 pages 2 2 path C:\\FAXQ\\00010001.DCX "
            "zeros True\n");
  // The receive queue and the log get identical files, so a change to what one stores has to be
  // made for the other too.
  EXPECT_EQ(ReadQueueFile("00010000.RCV"), ReadQueueFile("00010000.LOG"));
  EXPECT_EQ(ReadQueueFile("RECV.Q"), ReadQueueFile("LOG.Q"));
  EXPECT_EQ(Cmp({"RECV.Q", "00010000.RCV"}), "RECV.Q:same\n00010000.RCV:same\n");
  // The page is renamed, not copied: its new name is handle 0001 followed by file number 0001, and
  // the temporary name is free for the next fax.
  Bytes page = ReadQueueFile("00010001.DCX");
  EXPECT_EQ(std::string(page.begin(), page.end()), "received pages");
  EXPECT_FALSE(Exists("0000TEMP.DCX"));
}

}  // namespace
}  // namespace pcfaxcore::test
