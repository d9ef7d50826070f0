// The invoke routine's checks before the server is invoked, and the letters
// no wrapper uses.
#include "scan/ocrbridge/automation_invoke.h"
#include "scan/ocrbridge/tests/automation_fixture.h"

namespace ocrbridge_test {
namespace {

TEST_F(AutomationTest, BadFormatsFailBeforeTheServerIsInvoked) {
  OcrClient* client = Client();
  ASSERT_NE(client, nullptr);
  struct Case {
    const char* what;
    WORD flags;
    const char* format;
  };
  const Case cases[] = {
      {"an unknown letter", DISPATCH_METHOD, "Ix"},
      {"a reference mark without a letter", DISPATCH_METHOD, "I&"},
      {"a property put without an argument", DISPATCH_PROPERTYPUT, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LONG result = 0;
    EXPECT_EQ(ocrbridge::InvokeByName(client->server, c.flags, &result, nullptr, nullptr, u"Method", c.format, 1, 2),
              E_INVALIDARG);
    EXPECT_EQ(result, -1);
  }
  EXPECT_EQ(Log().find("Invoke "), std::string::npos) << Log();
  EXPECT_EQ(ocrbridge::InvokeByName(nullptr, DISPATCH_METHOD, nullptr, nullptr, nullptr, u"Method", ""), E_INVALIDARG);
  EXPECT_EQ(ocrbridge::InvokeByName(client->server, DISPATCH_METHOD, nullptr, nullptr, nullptr, u"Missing", ""),
            DISP_E_UNKNOWNNAME);
  ReleaseOcrClient(client);
}

TEST_F(AutomationTest, EachLetterMakesItsVariantType) {
  OcrClient* client = Client();
  ASSERT_NE(client, nullptr);
  VARIANT whole;
  VariantInit(&whole);
  whole.vt = VT_I4;
  whole.lVal = 42;
  VARIANT_BOOL flag = VARIANT_TRUE;
  HRESULT hr = ocrbridge::InvokeByName(client->server, DISPATCH_PROPERTYPUT, nullptr, nullptr, nullptr, u"Colour",
                                       "irRcdseb&bv", 70000, 1.5, 2.25, LONGLONG{123456}, 3.0, u"w\u00e9",
                                       static_cast<SCODE>(0x80004005u), 9, &flag, whole);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(flag, 0) << "set to 0 before the call";
  EXPECT_NE(Log().find("Invoke Colour locale=0x400 flags=4 args=10 named=1 (-3) result=none\n"
                       "  [0] I4 42\n"
                       "  [1] BYREF|BOOL\n"
                       "  [2] BOOL -1\n"
                       "  [3] ERROR 0x80004005\n"
                       "  [4] BSTR \"w\\u00E9\"\n"
                       "  [5] DATE 3\n"
                       "  [6] CY 123456\n"
                       "  [7] R8 2.25\n"
                       "  [8] R4 1.5\n"
                       "  [9] I2 4464\n"),
            std::string::npos)
      << Log();
  ReleaseOcrClient(client);
}

}  // namespace
}  // namespace ocrbridge_test
