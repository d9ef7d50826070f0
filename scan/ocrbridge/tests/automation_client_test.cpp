// The exported client against the recording server: creation from the
// ProgIDs, the wrappers' arguments and results, the reference count.
#include "scan/ocrbridge/tests/automation_fixture.h"

namespace ocrbridge_test {
namespace {

TEST_F(AutomationTest, InitOleTwiceAnswersZeroBothTimes) {
  EXPECT_EQ(InitOle(), 0) << "the fixture's was the first";
  EXPECT_EQ(InitOle(), 0);
  UninitOle();
  UninitOle();
}

TEST_F(AutomationTest, TheServerIsFoundByEitherProgramId) {
  struct Case {
    const char* what;
    const char* registered;  // null: neither
    HRESULT hr;
  };
  const Case cases[] = {
      {"the first ProgID", "omnipage", S_OK},
      {"only the second ProgID", "Ople.Application", S_OK},
      {"neither", nullptr, CO_E_CLASSSTRING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumaro::test::TestRoot root;  // a registry of the case's own
    DWORD cookie = c.registered ? lumaro::ocr::RegisterRecordingAutomationServer(c.registered, kServerClass) : 0;
    OcrClient* client = reinterpret_cast<OcrClient*>(1);
    EXPECT_EQ(CreateOcrClient(&client), c.hr);
    if (c.hr == S_OK) {
      ASSERT_NE(client, nullptr);
      EXPECT_TRUE(client->clsid == kServerClass);
      EXPECT_NE(client->server, nullptr);
      EXPECT_EQ(ReleaseOcrClient(client), 0u);
    } else {
      EXPECT_EQ(client, nullptr) << "no object";
    }
    EXPECT_EQ(lumaro::ocr::LiveRecordingServers(), 0);
    if (cookie) lumaro::ocr::RevokeRecordingAutomationServer(cookie);
  }
}

TEST_F(AutomationTest, ReleaseAnswersTheCountAndTheLastReleaseEndsTheServer) {
  OcrClient* client = Client();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->reference_count, 1u);
  client->AddRef();
  EXPECT_EQ(ReleaseOcrClient(client), 1u);
  EXPECT_EQ(lumaro::ocr::LiveRecordingServers(), 1);
  EXPECT_EQ(ReleaseOcrClient(client), 0u);
  EXPECT_EQ(lumaro::ocr::LiveRecordingServers(), 0);
  EXPECT_NE(Log().find("Release server"), std::string::npos);
  EXPECT_EQ(ReleaseOcrClient(nullptr), 0u);
}

TEST_F(AutomationTest, ArgumentsArriveLastFirstAsMethodCalls) {
  OcrClient* client = Client();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(OpLimitStartSession(client, 5), 0);
  EXPECT_EQ(OcrSaveDocumentAs(client, "out.rtf", "RTF"), 0);
  EXPECT_EQ(Log(),
            "CreateInstance\n"
            "GetIDsOfNames StartSession locale=0x400\n"
            "Invoke StartSession locale=0x400 flags=1 args=2 named=0 result=wanted\n"
            "  [0] I2 5\n"
            "  [1] I4 0\n"
            "GetIDsOfNames SaveDocumentAs locale=0x400\n"
            "Invoke SaveDocumentAs locale=0x400 flags=1 args=2 named=0 result=wanted\n"
            "  [0] BSTR \"RTF\"\n"
            "  [1] BSTR \"out.rtf\"\n");
  ReleaseOcrClient(client);
}

TEST_F(AutomationTest, AnEightBitNameReachesTheServerWidenedByteByByte) {
  OcrClient* client = Client();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(OcrPutImage(client, "C:\\caf\xE9.tif"), 0);
  EXPECT_NE(Log().find("  [0] BSTR \"C:\\u005Ccaf\\u00E9.tif\"\n"), std::string::npos) << Log();
  ReleaseOcrClient(client);
}

// The routine used to free the caller's "&S" variable after the call, under
// the server's answer that the caller then reads.
TEST_F(AutomationTest, ByReferenceAnswersLandInTheCallersVariables) {
  Script("ListExportFormats bstr=RTF,TXT,HTML i2=3 result=I4:0\n");
  OcrClient* client = Client();
  ASSERT_NE(client, nullptr);
  BSTR formats = nullptr;
  SHORT count = 0;
  EXPECT_EQ(OcrListExportFormats(client, &formats, &count), 0);
  ASSERT_NE(formats, nullptr);
  EXPECT_EQ(std::u16string(formats), u"RTF,TXT,HTML");
  EXPECT_EQ(count, 3);
  SysFreeString(formats);  // the caller's to free
  EXPECT_NE(Log().find("args=2 named=0 result=wanted\n  [0] BYREF|I2\n  [1] BYREF|BSTR\n"), std::string::npos)
      << Log();
  ReleaseOcrClient(client);
}

TEST_F(AutomationTest, ResultsOtherThanAFourByteIntegerGiveMinusOne) {
  struct Case {
    const char* what;
    const char* script;
    LONG answer;
    HRESULT last;
  };
  const Case cases[] = {
      {"an integer result is the answer", "ProcessImages result=I4:7", 7, S_OK},
      {"a string result, freed", "ProcessImages result=BSTR:done", -1, S_OK},
      {"an interface result, released", "ProcessImages result=UNKNOWN", -1, S_OK},
      {"no result", "ProcessImages result=EMPTY", -1, S_OK},
      {"a failing HRESULT is kept", "ProcessImages hr=80020009", -1, static_cast<HRESULT>(0x80020009u)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Script(std::string(c.script) + "\n");
    OcrClient* client = Client();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(OcrProcessImages(client), c.answer);
    EXPECT_EQ(client->last_result, c.last);
    EXPECT_EQ(lumaro::ocr::LiveInterfaceResults(), 0);
    ReleaseOcrClient(client);
    lumaro::ocr::RevokeRecordingAutomationServer(cookie_);
    cookie_ = 0;
  }
}

TEST_F(AutomationTest, LoadImagesOddSuccessCodeCountsAsZero) {
  Script("LoadImage result=I4:0xF831F82A\nEndSession result=I4:0xF831F82A\n");
  OcrClient* client = Client();
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(OcrLoadImage(client), 0);
  EXPECT_EQ(OcrEndSession(client), static_cast<LONG>(0xF831F82Au)) << "only LoadImage's";
  ReleaseOcrClient(client);
}

TEST_F(AutomationTest, ANullClientOrAnUnknownMethodGivesMinusOne) {
  EXPECT_EQ(OcrSetSource(nullptr, 1), -1);
  EXPECT_EQ(OpProStartSession(nullptr), -1);
}

}  // namespace
}  // namespace ocrbridge_test
