// The system's error texts through FormatMessage: the words with their line
// end, the buffer and language checks, and codes without a text.
#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/error.h"
#include "platform/kernel/format_message.h"
#include "platform/print/winspool.h"

namespace {

TEST(FormatMessageTest, SystemTextsEndWithTheirLineEnd) {
  struct Case {
    DWORD code;
    DWORD language;
    const char* text;
  } cases[] = {
      {ERROR_FILE_NOT_FOUND, 0, "The system cannot find the file specified.\r\n"},
      {ERROR_ACCESS_DENIED, 1024, "Access is denied.\r\n"},
      {ERROR_INVALID_PRINTER_NAME, 1024, "The printer name is invalid.\r\n"},
      {ERROR_INSUFFICIENT_BUFFER, 0x0409, "The data area passed to a system call is too small.\r\n"},
  };
  for (const Case& c : cases) {
    char buffer[256] = "";
    DWORD n = FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, c.code, c.language, buffer, sizeof buffer, nullptr);
    EXPECT_EQ(std::string(buffer), c.text) << c.code;
    // The count includes the line end but not the terminator: "Access is denied." has 17
    // characters, so the answer is 19.
    EXPECT_EQ(n, std::string(c.text).size()) << c.code;
  }
}

// Each refusal must answer 0, set its own error and leave the caller's buffer alone.
TEST(FormatMessageTest, RefusesWhatItCannotAnswer) {
  struct Case {
    const char* what;
    DWORD flags, code, language, size, error;
  } cases[] = {
      {"a code without a text", FORMAT_MESSAGE_FROM_SYSTEM, 0x7777, 0, 256, ERROR_MR_MID_NOT_FOUND},
      {"a language of no text", FORMAT_MESSAGE_FROM_SYSTEM, 2, 0x0407, 256, ERROR_RESOURCE_LANG_NOT_FOUND},
      {"a short buffer", FORMAT_MESSAGE_FROM_SYSTEM, 2, 0, 10, ERROR_INSUFFICIENT_BUFFER},
      {"no source named", 0, 2, 0, 256, ERROR_INVALID_PARAMETER},
      {"a module's table", FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_FROM_HMODULE, 2, 0, 256, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    char buffer[256] = "untouched";
    // Cleared for each case, because the last two expect the same error and a value left by the
    // one before would pass for a new one.
    SetLastError(0);
    // The size passed is the case's and not the real 256 bytes, so in the case of 10 a text
    // written past the stated size would still land inside the array and show up in the comparison
    // below.
    EXPECT_EQ(FormatMessage(c.flags, nullptr, c.code, c.language, buffer, c.size, nullptr), 0u) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    EXPECT_EQ(std::string(buffer), "untouched") << c.what;
  }
}

}  // namespace
