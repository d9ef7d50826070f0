// The feeding of a session's page through its pipeline, against a processor
// whose answers the test writes: uploads walk received records into the page
// file, downloads turn the page file into data records.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "devgate/devgate_utils.h"
#include "devgate/page_convert.h"
#include "devgate/tests/convert_fixture.h"
#include "devgate/thumb_stored.h"
#include "platform/base/byte_order.h"

namespace devgate::test {
namespace {

class FeedTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    table_ = processor_.Table();
    SetImageProcessorForTest(&table_);
    ASSERT_EQ(LoadImageProcessor(), 0);
    out_.resize(64);
    s_.outBuf = out_.data();
    s_.outSize = out_.size();
    s_.type = 3;  // an upload other than Fax Receive
    std::strcpy(s_.upload.path, "C:\\Pages");
    ASSERT_TRUE(CreatePageDir(s_.upload.path));
  }
  void TearDown() override {
    EndCurrentIPPage(s_, s_.upload.path);
    ConvertTest::TearDown();
  }
  // The handler's start of a page: a page file and a pipeline.
  static VdiError NewPage(UpDnSession& s, const BYTE*) {
    WORD page = 0;
    PageFile file = CreateUploadPageFile(s.upload.path, 5, "pcx", &page);
    TakePageFile(s, file);
    static IpStepList steps(1, IpStep{});
    return OpenIP("Copy Scan", &steps, &s.conv.pipeline, &s, nullptr);
  }
  // Records in the packet buffer: 'F' a page format, 'E' a page end, text a
  // data record of that text, 'X' a record of an unknown type.
  DWORD Records(std::initializer_list<std::string> records) {
    s_.buf.clear();
    for (const std::string& r : records) {
      if (r == "F") {
        s_.buf.resize(s_.buf.size() + 36, 0);
      } else if (r == "E") {
        s_.buf.push_back(2);
        s_.buf.resize(s_.buf.size() + 11, 0);
      } else if (r == "X") {
        s_.buf.push_back(9);
        s_.buf.resize(s_.buf.size() + 11, 0);
      } else {
        BYTE head[4] = {1, 0, 0, 0};
        lumaro::StoreLE16(head + 2, static_cast<std::uint16_t>(r.size()));
        s_.buf.insert(s_.buf.end(), head, head + 4);
        s_.buf.insert(s_.buf.end(), r.begin(), r.end());
      }
    }
    return static_cast<DWORD>(s_.buf.size());
  }
  // Copies the input to the output at its running position; the end of the
  // input ends the page, and the next page starts at 0.
  void EchoProcessor() {
    processor_.convert = [this](IpConvertCall& c) -> WORD {
      if (!c.input) {
        echoed_ = 0;
        return kIpEventEndPage | kIpEventDone;
      }
      std::memcpy(c.output, c.input, c.available);
      c.used = c.produced = c.available;
      c.output_position = echoed_;
      echoed_ += c.available;
      return 0;
    };
  }

  RecordingProcessor processor_;
  ImageProcTable table_{};
  UpDnSession s_;
  std::vector<BYTE> out_;
  DWORD echoed_ = 0;
};

TEST_F(FeedTest, AnUploadPageIsConvertedIntoItsPageFile) {
  EchoProcessor();
  EXPECT_EQ(ConsumeImageDataRecs(s_, NewPage, Records({"F", "page ", "one", "E"})), 0);
  EXPECT_EQ(s_.conv.pipeline, 0u);  // the end of the page closed it
  EXPECT_EQ(ReadRootFile("C:\\Pages\\CL5PG001.pcx"), "page one");
  EXPECT_EQ(processor_.log,
            (std::vector<std::string>{"start 1 12", "convert 5", "convert 3", "convert 0 end", "end"}));
}

TEST_F(FeedTest, BadRecordsEndTheWalk) {
  struct Case {
    const char* what;
    std::function<void(std::vector<BYTE>&)> damage;
    VdiError result;
  } cases[] = {
      {"unknown type", [](std::vector<BYTE>& b) { b[36] = 9; }, kVdiBadParameter},
      // A data record that claims more bytes than arrived is not read past them.
      {"lying length", [](std::vector<BYTE>& b) { lumaro::StoreLE16(b.data() + 38, 200); }, kUpDnRecordSize},
      {"cut page format", [](std::vector<BYTE>& b) { b.resize(20); }, kUpDnRecordSize},
      {"cut data head", [](std::vector<BYTE>& b) { b.resize(38); }, kUpDnRecordSize},
  };
  EchoProcessor();
  for (const Case& c : cases) {
    DWORD n = Records({"F", "data"});
    c.damage(s_.buf);
    n = std::min<DWORD>(n, static_cast<DWORD>(s_.buf.size()));
    s_.buf.shrink_to_fit();
    EXPECT_EQ(ConsumeImageDataRecs(s_, NewPage, n), c.result) << c.what;
    EndCurrentIPPage(s_, s_.upload.path);
  }
}

TEST_F(FeedTest, APageThatStartsInTheBlockOfTheLastOnesEndIsKept) {
  EchoProcessor();
  EXPECT_EQ(ConsumeImageDataRecs(s_, NewPage, Records({"F", "one", "E", "F", "two", "E"})), 0);
  EXPECT_EQ(ReadRootFile("C:\\Pages\\CL5PG001.pcx"), "one");
  EXPECT_EQ(ReadRootFile("C:\\Pages\\CL5PG002.pcx"), "two");
}

TEST_F(FeedTest, AStopEndsThePageAtTheNextRecord) {
  EchoProcessor();
  auto stopping = [](UpDnSession& s, const BYTE* r) -> VdiError {
    VdiError status = NewPage(s, r);
    s.stopCode = -1935;
    return status;
  };
  EXPECT_EQ(ConsumeImageDataRecs(s_, stopping, Records({"F", "never", "E"})), -1935);
  // The page file had no data: it is gone with the page.
  EXPECT_FALSE(RootFileExists("C:\\Pages\\CL5PG001.pcx"));
  EXPECT_EQ(processor_.log, (std::vector<std::string>{"start 1 12", "convert 0 end", "end"}));
}

// A reception ends with -1924 at a page its converter rejects: the fax is
// never lost without a word.
TEST_F(FeedTest, AFailedPageFailsTheTransferAndAFaxReceptionWithItsOwnCode) {
  struct Case {
    const char* what;
    WORD type;
    std::function<WORD(IpConvertCall&)> convert;
    VdiError result;
  } cases[] = {
      {"exception", 3, [](IpConvertCall&) -> WORD { throw std::bad_alloc(); }, kUpDnDataError},
      {"fatal", 3, [](IpConvertCall&) -> WORD { return kIpEventFatal; }, kUpDnFatalData},
      {"stalled", 3, [](IpConvertCall&) -> WORD { return 0; }, kUpDnDataError},
      {"fatal on a reception", 0, [](IpConvertCall&) -> WORD { return kIpEventFatal; }, kUpDnNoConversion},
  };
  for (const Case& c : cases) {
    s_.type = c.type;
    processor_.convert = c.convert;
    EXPECT_EQ(ConsumeImageDataRecs(s_, NewPage, Records({"F", "rows", "more", "E"})), c.result) << c.what;
    EXPECT_LT(s_.conv.status, 0) << c.what;
    // The next page clears the failure.
    EchoProcessor();
    echoed_ = 0;
    EndCurrentIPPage(s_, s_.upload.path);
    DeletePageFiles(s_.upload.path, 5);
    EXPECT_EQ(ConsumeImageDataRecs(s_, NewPage, Records({"F", "ok", "E"})), 0) << c.what;
    EXPECT_EQ(s_.conv.status, 0);
    DeletePageFiles(s_.upload.path, 5);
  }
}

class DownloadFeedTest : public FeedTest {
 protected:
  void SetUp() override {
    FeedTest::SetUp();
    WriteRootFile("C:\\Send\\CL3PG001.pcx", "HEADERbody of the page");
    s_.file = OpenDownloadPageFile("C:\\Send", 1, extension_, sizeof extension_, &count_);
    ASSERT_NE(s_.file, INVALID_HANDLE_VALUE);
    static IpStepList steps(1, IpStep{});
    ASSERT_EQ(OpenIP("Fax Send", &steps, &s_.conv.pipeline, &s_, nullptr), 0);
    s_.outSize = 8;  // the page file is read in pieces of 8
  }
  char extension_[8] = "";
  int count_ = 0;
};

TEST_F(DownloadFeedTest, PrimingParsesTheHeaderAndLeavesTheRestForTheRecords) {
  // Takes 6 header bytes, then turns bytes into upper case; the end ends the page.
  DWORD position = 0;
  processor_.convert = [&](IpConvertCall& c) -> WORD {
    if (!c.input) return kIpEventEndPage | kIpEventDone;
    if (position == 0) {
      c.used = 6;
      c.next_position = position = 6;
      return kIpEventHeader;
    }
    DWORD n = std::min(c.available, c.space);
    for (DWORD i = 0; i < n; ++i) c.output[i] = static_cast<BYTE>(std::toupper(c.input[i]));
    c.used = c.produced = n;
    c.next_position = position += n;
    return 0;
  };
  EXPECT_EQ(FeedDownloadData(s_, nullptr, 0), 0);
  EXPECT_EQ(SetFilePointer(s_.file, 0, nullptr, FILE_CURRENT), 6u);
  std::vector<BYTE> record(4 + 10);
  // Each call fills one record and the file stays where the next one starts.
  EXPECT_EQ(FeedDownloadData(s_, record.data(), static_cast<DWORD>(record.size())), 10);
  EXPECT_EQ(std::string(record.begin() + 4, record.end()), "BODY OF TH");
  EXPECT_EQ(lumaro::LoadLE16(record.data() + 2), 10);
  EXPECT_EQ(FeedDownloadData(s_, record.data(), static_cast<DWORD>(record.size())), 6);
  EXPECT_EQ(std::string(record.begin() + 4, record.begin() + 10), "E PAGE");
  EXPECT_EQ(processor_.log[1], "mask 02F2");
  EXPECT_EQ(processor_.log[3], "mask 02F0");
}

TEST_F(DownloadFeedTest, TheProcessorMayAskForInputElsewhere) {
  // Reads the last four bytes first, then the file from its start.
  int call = 0;
  std::string seen;
  processor_.convert = [&](IpConvertCall& c) -> WORD {
    ++call;
    if (!c.input) return kIpEventEndPage | kIpEventDone;
    if (call == 1) {
      c.next_position = 18;
      return kIpEventNewPage;
    }
    seen.append(reinterpret_cast<const char*>(c.input), c.available);
    c.used = c.available;
    c.next_position = call == 2 ? 0 : 1000;  // beyond the end: nothing more to read
    if (call == 3) {
      c.used = 0;
      return kIpEventDone;
    }
    return 0;
  };
  std::vector<BYTE> record(4 + 16);
  EXPECT_EQ(FeedDownloadData(s_, record.data(), static_cast<DWORD>(record.size())), 0);
  EXPECT_EQ(seen, std::string("page") + "HEADERbo");
}

TEST_F(DownloadFeedTest, ErrorsAndTheStopCode) {
  struct Case {
    const char* what;
    std::function<WORD(IpConvertCall&)> convert;
    VdiError stop;
    VdiError result;
  } cases[] = {
      {"fatal", [](IpConvertCall&) -> WORD { return kIpEventFatal; }, 0, kUpDnFatalData},
      {"exception", [](IpConvertCall&) -> WORD { throw std::runtime_error("x"); }, 0, kUpDnDataError},
      {"stalled", [](IpConvertCall&) -> WORD { return 0; }, 0, kUpDnDataError},
      {"stop at the end of the page",
       [](IpConvertCall& c) -> WORD {
         c.used = c.available;
         return kIpEventEndPage;
       },
       -1935, -1935},
  };
  std::vector<BYTE> record(4 + 16);
  for (const Case& c : cases) {
    processor_.convert = c.convert;
    s_.stopCode = c.stop;
    EXPECT_EQ(FeedDownloadData(s_, record.data(), static_cast<DWORD>(record.size())), c.result) << c.what;
  }
}

// The handler's start of a page that also keeps both logs of the page.
VdiError NewLoggedPage(UpDnSession& s, const BYTE* record) {
  WORD page = 0;
  TakePageFile(s, CreateUploadPageFile(s.upload.path, 5, "pcx", &page));
  static IpStepList steps(1, IpStep{});
  EXPECT_TRUE(OpenConversionLog(s.conv.dataLog, "C:\\Pages\\raw.mh"));
  EXPECT_TRUE(OpenConversionLog(s.conv.outputLog, "C:\\Pages\\out.log"));
  (void)record;
  return OpenIP("Fax Upload", &steps, &s.conv.pipeline, &s, nullptr);
}

TEST_F(FeedTest, ReceivedDataIsLoggedAsItCameAndReversedForTheFaxPaths) {
  EchoProcessor();
  const std::string data("\x01\x0F\x80\x00", 4);
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reversed" : "as it came");
    s_.conv.reverseBits = reverse;
    echoed_ = 0;
    EXPECT_EQ(ConsumeImageDataRecs(s_, NewLoggedPage, Records({"F", data, "E"})), 0);
    // Both logs were closed with the page.
    EXPECT_EQ(s_.conv.dataLog, INVALID_HANDLE_VALUE);
    EXPECT_EQ(s_.conv.outputLog, INVALID_HANDLE_VALUE);
    const std::string converted = reverse ? std::string("\x80\xF0\x01\x00", 4) : data;
    EXPECT_EQ(ReadRootFile("C:\\Pages\\raw.mh"), data);
    EXPECT_EQ(ReadRootFile("C:\\Pages\\out.log"), converted);
    EXPECT_EQ(ReadRootFile("C:\\Pages\\CL5PG001.pcx"), converted);
    std::filesystem::remove(root_.HostPath("C:\\Pages\\CL5PG001.pcx"));
  }
}

TEST_F(FeedTest, AFailedPageStillLogsItsDataButConvertsNothing) {
  EchoProcessor();
  s_.conv.reverseBits = true;
  auto failed = [](UpDnSession& s, const BYTE* r) -> VdiError {
    VdiError status = NewLoggedPage(s, r);
    s.conv.status = kUpDnFatalData;
    return status;
  };
  DWORD n = Records({"F", "\x01\x02"});
  s_.type = 0;  // Fax Receive: a failed page does not fail the transfer
  EXPECT_EQ(ConsumeImageDataRecs(s_, failed, n), 0);
  EXPECT_EQ(processor_.log, (std::vector<std::string>{"start 1 12"}));
  EXPECT_EQ(s_.buf[40], 0x01);  // not reversed either
  EndCurrentIPPage(s_, s_.upload.path);
  EXPECT_EQ(ReadRootFile("C:\\Pages\\raw.mh"), "\x01\x02");
  EXPECT_EQ(ReadRootFile("C:\\Pages\\out.log"), "");
}

TEST(ConversionLogs, AClosedLogTakesNothingAndABadPathOpensNone) {
  HANDLE log = INVALID_HANDLE_VALUE;
  const BYTE bytes[2] = {1, 2};
  AppendConversionLog(log, bytes, 2);
  EXPECT_EQ(log, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(OpenConversionLog(log, ""));
  EXPECT_FALSE(OpenConversionLog(log, "Q:\\no such\\dir\\raw.mh"));
  EXPECT_EQ(log, INVALID_HANDLE_VALUE);
}

}  // namespace
}  // namespace devgate::test
