// The imaging error reporter over every code, through a recording message box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/imagekit/imagekit.h"
#include "platform/kernel/modules.h"
#include "platform/testing/test_root.h"
#include "viewer/docscope/imaging_error.h"

namespace docscope {
namespace {

// One call of the message box as the reporter made it. The strings are copied out of the pointers,
// so the tests can read them after the reporter has returned.
struct Shown {
  HWND owner;
  DWORD style;
  std::string text;
  std::string caption;
  std::string source;
  long line;
};
// Shared by Record and the tests, because Record is passed as a plain function and cannot capture
// anything. It must be emptied before each call under test, or the size checks count earlier
// boxes.
std::vector<Shown> shown;

// Stands in for the message box: it keeps the arguments the tests compare and shows nothing. The
// text, caption and source must not be null, since each becomes a std::string.
int Record(HWND owner, DWORD style, DWORD, DWORD, HMODULE, LPCSTR text, LPCSTR caption, UINT, LPCSTR source, LONG line) {
  shown.push_back({owner, style, text, caption, source, line});
  return 1;
}

// The classes, written out as the design's table gives them.
std::map<int, int> ExpectedClasses() {
  std::map<int, std::vector<int>> by_class = {
      {1, {1, 3, 81, 107, 108, 124, 125}},
      {2, {4, 7}},
      {3, {6, 10}},
      {4, {8}},
      {5, {9, 11, 12, 15, 23, 27, 70, 71, 72, 101, 109, 110, 111, 112, 113, 115, 116, 117, 118, 119, 121, 122, 123,
           129, 140, 141, 142, 144}},
      {6, {130}},
      {7, {29, 100}},
      {8, {79, 80, 82, 83, 84, 85, 86, 87, 88, 89, 90}},
      {9, {2, 13, 16, 17, 18, 19, 21, 22, 24, 25, 26, 28, 73, 74, 75, 76, 77, 78, 105, 106, 120, 126, 127, 128, 143,
           145, 146}},
      {10, {14, 103, 104}},
      {11, {20}},
      {12, {5, 102, 114}}};
  // The long run 30 to 65 joins class 9 here instead of being spelled out in the table.
  for (int c = 30; c <= 65; ++c) by_class[9].push_back(c);
  std::map<int, int> out;
  // Seeds every tested code with class 0, so a code the table leaves out, such as 66 or 95,
  // expects the "Unexpected return value." message.
  for (int c = 0; c <= 150; ++c) out[c] = 0;
  for (auto& [cls, codes] : by_class)
    for (int c : codes) out[c] = cls;
  return out;
}

struct Message {
  const char* text;
  DWORD link;
};
// Indexed by class, 0 to 12, so the order of the entries is the mapping itself.
const Message kMessages[13] = {
    {"Unexpected return value.", 7004},
    {"There is not enough memory to perform the operation you wanted,\nor the system clipboard is too small to hold the image.", 10100},
    {"There was an error when trying to read your file.", 10102},
    {"The file you requested was not found.", 10104},
    {"This file-name is inconsistent or not valid.", 10106},
    {"The format of this file is not supported, invalid or inconsistent.", 10108},
    {"The operation requested is not available on this file format.", 10102},
    {"You have terminated the current operation.", 7004},
    {"A Twain scanning error has occurred.", 7004},
    {"An unexpected internal error has occurred.", 7004},
    {"Unable to open file.The file maybe readonly or the file does not (now) exist. ", 7004},
    {"Unable to save file because it is read-only.", 7004},
    {"There was an error when trying to write your file.\nThis may be caused by insufficient room on the disk.", 10102}};

class ImagingErrorTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { shown.clear(); }
  ImagingReporter reporter_{HWND(), GetModuleHandle(nullptr), Record};
};

TEST_F(ImagingErrorTest, EveryCodeShowsItsClassesMessage) {
  std::map<int, int> classes = ExpectedClasses();
  for (int code = 0; code <= 150; ++code) {
    // The reporter is expected to treat -29 and 29 alike and to return 29 for both.
    for (int sign : {-1, 1}) {
      int value = sign * code;
      // Plain 1 is success and shows no box, as the edge cases below check; -1 is still an error
      // and stays in.
      if (value == 1) continue;
      shown.clear();
      // Starts as TRUE so that finding FALSE afterwards proves the reporter wrote it.
      BOOL flag = TRUE;
      int result = ReportImagingError(reporter_, value, 403200, &flag);
      EXPECT_EQ(result, code) << value;
      EXPECT_EQ(flag, FALSE) << value;
      // Stops the test here on a wrong count, because the lines below read shown[0].
      ASSERT_EQ(shown.size(), 1u) << value;
      const Message& m = kMessages[classes[code]];
      EXPECT_EQ(shown[0].text, std::string(m.text) + "\n\nReference:   " + std::to_string(code) + "  location 403200")
          << value;
      DWORD low = m.link != 0 ? m.link : static_cast<DWORD>(code);
      // The low word carries the link, and bit 24 is set with it. Code 29 is class 7 with link
      // 7004 (0x1B5C), so the style is 0x810F1B5C.
      DWORD style = 0x800F0000u | (m.link != 0 ? 0x01000000u : 0u) | low;
      EXPECT_EQ(shown[0].style, style) << value;
      EXPECT_EQ(shown[0].caption, classes[code] == 7 ? "Viewer User Cancel Operation" : "Viewer Error") << value;
      EXPECT_EQ(shown[0].source, "Viewr");
      EXPECT_EQ(shown[0].line, 2647);
    }
  }
}

TEST_F(ImagingErrorTest, TheDesignsEdgeCases) {
  // The location is 805100 here, and the flag argument is left out. A code beyond the table
  // returns 0 and shows nothing, while 0 itself returns the same 0 but does show a box, so the
  // result alone does not tell them apart.
  struct Case { const char* what; int code; int result; bool shows; const char* text_start; const char* caption; DWORD style; } cases[] = {
      {"user cancel", -29, 29, true, "You have terminated the current operation.\n\nReference:   29  location 805100",
       "Viewer User Cancel Operation", 0x810F0000u | 7004},
      {"past the table", -200, 0, false, "", "", 0},
      {"zero", 0, 0, true, "Unexpected return value.\n\nReference:   0  location 805100", "Viewer Error", 0x810F0000u | 7004},
      {"success", 1, 1, false, "", "", 0},
  };
  for (const Case& c : cases) {
    shown.clear();
    EXPECT_EQ(ReportImagingError(reporter_, c.code, 805100), c.result) << c.what;
    ASSERT_EQ(shown.size(), c.shows ? 1u : 0u) << c.what;
    if (!c.shows) continue;
    EXPECT_EQ(shown[0].text, c.text_start) << c.what;
    EXPECT_EQ(shown[0].caption, c.caption) << c.what;
    EXPECT_EQ(shown[0].style, c.style) << c.what;
  }
}

TEST_F(ImagingErrorTest, EachKitCodeNamesItsCause) {
  struct Case { int code; int cls; } cases[] = {
      {kKitNoMemory, 1},       {kKitBadArgument, 9},  {kKitFileShort, 2},      {kKitWriteFailed, 12},
      {kKitNoPixels, 2},       {kKitBadFileName, 4},  {kKitDamagedFile, 5},    {kKitFileNotFound, 3},
      {kKitFormatNotRead, 5},  {kKitCannotCreate, 10}, {kKitFormatUnknown, 9}, {kKitStopped, 7},
      {kKitCannotOpen, 10},    {kKitNotForFormat, 6}};
  // The class lookup takes the positive code, so the sign of the kit's constant is dropped first.
  for (const Case& c : cases) EXPECT_EQ(ImagingClassOf(std::abs(c.code)), c.cls) << c.code;
}

TEST_F(ImagingErrorTest, TheStyleHighByteGoesToBit28) {
  ShowImagingMessage(reporter_, 9, 2, 7577, 0, 1);
  ASSERT_EQ(shown.size(), 1u);
  // The argument 2 moved up 28 bits is 0x20000000; added to the base 0x800F0000 it gives
  // 0xA00F0000, with the code 9 in the low word. Bit 24 stays clear.
  EXPECT_EQ(shown[0].style, 0xA00F0000u | 9);
}

}  // namespace
}  // namespace docscope
