// CreateCoverPage end to end: templates written record by record, base images
// and pictures made by the kit, the pages judged by libtiff's and
// ImageMagick's tools and by their pixels read back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "annotate/markup/ann_object.h"
#include "annotate/markup/cover_page.h"
#include "annotate/markup/cvr_records.h"
#include "platform/base/byte_order.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/imagekit.h"
#include "platform/kernel/clock.h"
#include "platform/testing/root_files.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using markup::CvrRecord;
using markup::templatelist;

// The geometry test's rectangles are laid out by hand to fit 400 by 300, and BadInput takes its
// too-high font from kPageH, so a new size means checking both.
constexpr int kPageW = 400, kPageH = 300;
const char* const kTemplate = "C:\\COVER\\T.CVR";
const char* const kBase = "C:\\COVER\\BASE.BMP";
// Without an extension: tests append their own, and one that builds several pages adds a digit
// too, so its outputs do not overwrite each other.
const char* const kOut = "C:\\OUT\\PAGE";

// Block numbers here are array indexes, one less than in the file layout: 1 is the attribute
// block, 2 the text or image path.
void SetBytes(CvrRecord& r, int block, const std::vector<std::uint8_t>& bytes) { r.SetBlock(block, bytes); }
void SetText(CvrRecord& r, int block, const std::string& text) {
  r.SetBlock(block, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Takes plain ints and narrows them here, so that the tables below need no casts. Rotation stays 0
// and all three blocks stay absent until a caller sets them.
CvrRecord Record(int type, int kind, int x, int y, int w, int h) {
  CvrRecord r;
  r.type = static_cast<std::int16_t>(type);
  r.kind = static_cast<std::int16_t>(kind);
  r.x = static_cast<std::int16_t>(x);
  r.y = static_cast<std::int16_t>(y);
  r.width = static_cast<std::uint16_t>(w);
  r.height = static_cast<std::uint16_t>(h);
  r.page = 1;
  return r;
}

// The rectangle stays all zero, so the page's size has to come from the image named in block 2.
CvrRecord BaseRecord(const std::string& path) {
  CvrRecord r = Record(0, kFieldBitmap, 0, 0, 0, 0);
  SetText(r, 2, path);
  return r;
}

// The attribute block is read by position, so the order and widths of the writes below are the
// format: 40 bytes of face name, seven 16-bit values and two 32-bit ones, 62 bytes in all.
CvrRecord TextRecord(int type, int x, int y, int w, int h, int font_height, const std::string& text,
                     COLORREF background = RGB(255, 255, 255), int border = 0, int display = 1) {
  CvrRecord r = Record(type, kFieldText, x, y, w, h);
  std::vector<std::uint8_t> a;
  lumaro::ByteWriter out(a);
  // The initialiser fills the rest of the 40 bytes with zeros, so the name is terminated and the
  // block is the same on each run.
  std::uint8_t face[40] = "Courier New";
  out.Bytes(face);
  out.LE16(static_cast<std::uint16_t>(font_height));
  out.LE16(0);
  out.LE16(0);
  out.LE16(1);
  out.LE16(static_cast<std::uint16_t>(border));
  out.LE16(0);
  out.LE16(static_cast<std::uint16_t>(display));
  out.LE32(0);
  out.LE32(background);
  SetBytes(r, 1, a);
  SetText(r, 2, text);
  return r;
}

// Sixteen bytes of attributes: three 16-bit values, two 32-bit ones, then the fill flag, which
// comes after the fill colour and not beside the border. Block 2 stays absent, as a drawing has no
// text.
CvrRecord DrawRecord(int type, int x, int y, int w, int h, int border, int line_width, int fill,
                     COLORREF fill_colour = RGB(255, 255, 255)) {
  CvrRecord r = Record(type, kFieldDrawing, x, y, w, h);
  std::vector<std::uint8_t> a;
  lumaro::ByteWriter out(a);
  out.LE16(static_cast<std::uint16_t>(border));
  out.LE16(static_cast<std::uint16_t>(line_width));
  out.LE16(0);
  out.LE32(0);
  out.LE32(fill_colour);
  out.LE16(static_cast<std::uint16_t>(fill));
  SetBytes(r, 1, a);
  return r;
}

CvrRecord PictureRecord(const std::string& path, int x, int y, int w, int h, int border = 0) {
  CvrRecord r = Record(kBitmapType, kFieldBitmap, x, y, w, h);
  // Only the low byte of `border` is stored, so it must stay within 0 to 255.
  SetBytes(r, 1, {5, 0, static_cast<std::uint8_t>(border), 0, 0, 0, 0, 0});
  SetText(r, 2, path);
  return r;
}

// A kit image file filled with one colour (a palette index at 8 bits or fewer).
void WriteImage(const char* path, int w, int h, int bits, std::uint32_t value) {
  // The ASSERT macros need a function returning void and leave only that function: after a failure
  // here the calling test still runs on.
  KitBitmap b;
  KitInitBitmap(&b);
  ASSERT_EQ(KitCreateBitmap(&b, w, h, bits, kKitTopDown, nullptr, 0), kKitSuccess);
  KitFillBitmap(&b, value);
  ASSERT_EQ(KitSaveFile(path, &b, kKitFormatBmp, bits, 0), kKitSuccess);
  KitFreeBitmap(&b);
}

// Gives back what the tool printed; its exit status is not looked at. The redirect brings error
// text into the failure message, but in a pipeline it reaches only the last command. A command
// that cannot be started gives an empty string, which then fails the caller's search.
std::string RunTool(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  char buffer[512];
  while (p != nullptr && std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
  if (p != nullptr) pclose(p);
  return out;
}

// A page read back at one bit: true where it is black.
class Ink {
 public:
  explicit Ink(const char* path) {
    // Comes before the load because the destructor frees b_ whether or not the load succeeded.
    KitInitBitmap(&b_);
    ok_ = KitLoadFile(path, &b_, 1) == kKitSuccess;
    if (ok_) {
      row_.resize(static_cast<std::size_t>(b_.bytes_per_line));
      for (int y = 0; y < b_.height; ++y) {
        KitGetRow(&b_, row_.data(), y, b_.bytes_per_line);
        // row_ is one buffer reused for each line; rows_ keeps the copies that At reads.
        rows_.emplace_back(row_);
      }
    }
  }
  ~Ink() { KitFreeBitmap(&b_); }
  bool ok() const { return ok_; }
  // Points off the page, and all points of a page that was not read, count as not black. A false
  // answer therefore means something only once ok() is known or other ink has been found.
  bool At(int x, int y) const {
    if (!ok_ || y < 0 || y >= b_.height || x < 0 || x >= b_.width) return false;
    // Eight pixels to a byte, the leftmost in the highest bit: x = 10 lies in byte 1 and is
    // shifted down by 7 - 2 = 5.
    const int index = (rows_[y][x / 8] >> (7 - x % 8)) & 1;
    const RGBQUAD& c = b_.palette[index];
    // The palette decides, not the index, since a file may store black as 0 or as 1. The three
    // channels add up to 0 for black and 765 for white; 384 is about the middle.
    return c.rgbRed + c.rgbGreen + c.rgbBlue < 384;
  }
  // Any black pixel in [left, right) x [top, bottom).
  bool Any(int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x)
        if (At(x, y)) return true;
    return false;
  }

 private:
  KitBitmap b_;
  bool ok_ = false;
  std::vector<std::uint8_t> row_;
  std::vector<std::vector<std::uint8_t>> rows_;
};

class CoverPageTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.HostPath("C:\\COVER"));
    std::filesystem::create_directories(root_.HostPath("C:\\OUT"));
    std::filesystem::create_directories(root_.HostPath("C:\\NEW"));
    // Answers each message box with OK and keeps it as "caption|text", the form in which BadInput
    // states what it expects.
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT) {
      boxes_.push_back(caption + "|" + text);
      return IDOK;
    });
  }
  // The responders hold references to this fixture or to a test's locals, so they must go before
  // those do. The modal one is cleared here as well for a test that ends early.
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    lumaro::SetMessageBoxResponder(nullptr);
  }
  // Uses the real writer, so it can produce well-formed templates only; BadInput damages or
  // replaces the file afterwards.
  void WriteTemplate(std::vector<CvrRecord> records, const char* path = kTemplate) {
    templatelist list;
    list.records = std::move(records);
    ASSERT_EQ(markup::WriteCvrFile(path, &list), markup::kCvrWritten);
  }
  // The field entries point into texts_, which must not change until the call returns. texts_ and
  // send_time_ last for the whole test, so a second Build sees what the first one was given.
  DWORD Build(const std::string& out, CVFILETYPE type, int colour, const char* tmpl = kTemplate) {
    texts_[0] = tmpl;
    coverFields f{};
    // An empty text is passed as a null entry, except entry 0, the template's path.
    for (int i = 0; i < 14; ++i) f.fields[i] = texts_[i].empty() && i != 0 ? nullptr : texts_[i].data();
    f.send_time = send_time_;
    return CreateCoverPage(nullptr, out.c_str(), &f, type, colour);
  }
  std::string Host(const std::string& windows) const { return root_.HostPath(windows); }

  // Indexed by the same constants as the text records' types: texts_[kSubject] is the text for a
  // TextRecord of type kSubject.
  std::array<std::string, 14> texts_;
  // At 0 the build uses the caller's own date and time entries.
  std::uint32_t send_time_ = 0;
  std::vector<std::string> boxes_;
};

TEST_F(CoverPageTest, OutputsJudgedByOutsideTools) {
  struct Case {
    const char* what;
    int base_bits;
    // In this table 0 and 1 give TIFF, 3 PCX and 4 JPEG.
    CVFILETYPE type;
    int colour;
    // The string is an snprintf format, so the tool's own percent signs are doubled: "%%m" reaches
    // identify as "%m".
    const char* tool;       // %s: the output's host path
    const char* expected;   // a part of the tool's answer
  } cases[] = {
      {"one-bit page to TIFF: Group 4", 1, 0, 0, "tiffinfo %s", "CCITT Group 4"},
      {"one-bit page to TIFF: one bit", 1, 1, 0, "tiffinfo %s", "Bits/Sample: 1"},
      {"24-bit base without colour to a one-bit PCX", 24, 3, 0, "identify -format '%%m %%z %%[type]' %s",
       "PCX 1 Bilevel"},
      {"24-bit base with colour to a 24-bit JPEG", 24, 4, 1, "identify -format '%%m %%z %%[channels]' %s",
       "JPEG 8 srgb"},
      {"the JPEG's quality factor 15", 24, 4, 1, "identify -format '%%Q' %s", "85"},
      {"djpeg decodes it", 24, 4, 1, "djpeg -pnm %s | head -c 2", "P6"},
  };
  // The record's own text is empty, so the name drawn on the page comes from this entry.
  texts_[kSenderName] = "Ada Lovelace";
  for (const Case& c : cases) {
    // The fill value is a palette index at one bit and a colour at 24, hence the two forms.
    WriteImage(kBase, kPageW, kPageH, c.base_bits, c.base_bits == 1 ? 1u : RGB(200, 220, 255));
    WriteTemplate({BaseRecord(kBase), TextRecord(kSenderName, 20, 20, 200, 40, 13, "")});
    // Each case writes the same .IMG name, so the format found by the tool must follow from the
    // type and not from the extension.
    const std::string out = std::string(kOut) + ".IMG";
    // Without this, a build that wrote nothing would be judged by the previous case's page.
    std::filesystem::remove(Host(out));
    ASSERT_EQ(Build(out, c.type, c.colour), 0u) << c.what;
    char command[512];
    std::snprintf(command, sizeof command, c.tool, Host(out).c_str());
    EXPECT_NE(RunTool(command).find(c.expected), std::string::npos) << c.what << ": " << RunTool(command);
  }
  // Type 7 counts as a success that writes no file and shows no message.
  const std::string none = std::string(kOut) + ".NONE";
  EXPECT_EQ(Build(none, 7, 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(Host(none)));
  EXPECT_TRUE(boxes_.empty());
}

// A white one-bit page: the reduction leaves black and white as they are.
TEST_F(CoverPageTest, FieldGeometryOnAWhitePage) {
  WriteImage(kBase, kPageW, kPageH, 1, 1);
  // Far more letters than an 80-pixel field can hold, so text that is not held to its rectangle
  // would leave ink to the right of it.
  texts_[kSubject] = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
  // The fields do not overlap, so each area below tests one of them. For the line the last two
  // coordinates are its far end, not a size: it runs from 10,100 to 110,150 and so passes 40,115
  // and 80,135, the corners of the area tested. Read as a size, they would put it below that area.
  WriteTemplate({BaseRecord(kBase), TextRecord(kStickyNote, 0, 0, 100, 50, 13, "."),
                 DrawRecord(kLine, 10, 100, 110, 150, 1, 4, 0),
                 TextRecord(kSubject, 200, 100, 80, 40, 13, "", RGB(255, 255, 255), 0, 1),
                 DrawRecord(kRectangle, 200, 200, 60, 40, 1, 0, 0),
                 DrawRecord(kHighlight, 300, 200, 60, 40, 0, 0, 1, RGB(255, 255, 255)),
                 DrawRecord(kRectangle, 150, 250, 30, 30, 0, 0, 1, RGB(0, 0, 0))});
  const std::string out = std::string(kOut) + ".PCX";
  ASSERT_EQ(Build(out, 3, 0), 0u);
  Ink ink(out.c_str());
  // Needed before the table: on a page that was not read, all the cases expecting no ink would
  // pass.
  ASSERT_TRUE(ink.ok());
  struct Case {
    const char* what;
    // Half-open, so {97, 47, 98, 48} is one pixel. The note is 100 by 50 with its shadow, which
    // takes the last two columns and rows; the outline's far corner is therefore at 97,47. Text is
    // inset by 3: a field from 200 to 280 has its text between 203 and 277.
    RECT area;
    bool inked;
  } cases[] = {
      {"note outline's corner", {0, 0, 1, 1}, true},
      {"note outline's far corner", {97, 47, 98, 48}, true},
      {"note's inside keeps its white fill", {20, 20, 96, 46}, false},
      {"bottom shadow", {2, 48, 100, 50}, true},
      {"right shadow", {98, 2, 100, 50}, true},
      {"below the note's left end: no shadow", {0, 48, 2, 50}, false},
      {"right of the note's top: no shadow", {98, 0, 100, 2}, false},
      {"the slanted line is drawn", {40, 115, 80, 135}, true},
      {"its upper-left end moved right and down", {0, 90, 10, 160}, false},
      {"its lower-right end moved left and up", {111, 90, 130, 170}, false},
      {"text inside its inset rectangle", {203, 103, 277, 137}, true},
      {"no text outside it", {277, 100, 300, 140}, false},
      {"an unfilled rectangle's outline", {200, 200, 201, 240}, true},
      {"an unfilled rectangle keeps what lies under it", {202, 202, 258, 238}, false},
      {"a white highlight masks nothing away", {300, 200, 360, 240}, false},
      {"a black fill without border", {150, 250, 180, 280}, true},
  };
  for (const Case& c : cases) {
    const RECT& a = c.area;
    EXPECT_EQ(ink.Any(a.left, a.top, a.right, a.bottom), c.inked) << c.what;
  }
}

// The first page, made from texts formatted here, is the reference; the page made from the send
// time must equal it byte for byte.
TEST_F(CoverPageTest, SendTimeFillsDateAndTimeAndGivesThePointersBack) {
  WriteImage(kBase, kPageW, kPageH, 1, 1);
  WriteTemplate({BaseRecord(kBase), TextRecord(kSenderName, 10, 10, 300, 30, 13, ""),
                 TextRecord(kDate, 10, 60, 300, 30, 13, ""), TextRecord(kTime, 10, 110, 300, 30, 13, "")});
  ASSERT_TRUE(lumaro::PinRootClock(1000000000, 0));
  // The hour, minute and second stay 0, so this is the same moment as the send time used below.
  SYSTEMTIME st{};
  st.wYear = 2001;
  st.wMonth = 2;
  st.wDay = 3;
  st.wDayOfWeek = 6;
  char date[100] = "", time_text[100] = "";
  // The system locale's short date without user overrides; the build has to arrive at the same
  // text for the two files to be equal.
  ASSERT_GT(GetDateFormat(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE | DATE_SHORTDATE, &st, nullptr, date, 100), 0);
  ASSERT_GT(GetTimeFormat(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE, &st, nullptr, time_text, 100), 0);
  texts_[kSenderName] = "Ada";

  // The caller's own texts, no send time.
  texts_[kDate] = date;
  texts_[kTime] = time_text;
  const std::string given = std::string(kOut) + "1.PCX";
  ASSERT_EQ(Build(given, 3, 0), 0u);

  // The send time of 3 February 2001 00:00:00 UTC, the caller's entries other texts.
  texts_[kDate] = "1/2/2001";
  texts_[kTime] = "noon";
  // 11356 whole days of 86400 seconds after 1 January 1970, hence midnight.
  send_time_ = 981158400;
  texts_[0] = kTemplate;
  // Filled in here and not through Build, whose structure is gone by the time it returns, so that
  // the entries can be looked at after the call.
  coverFields f{};
  for (int i = 0; i < 14; ++i) f.fields[i] = texts_[i].data();
  f.send_time = send_time_;
  const std::string timed = std::string(kOut) + "2.PCX";
  ASSERT_EQ(CreateCoverPage(nullptr, timed.c_str(), &f, 3, 0), 0u);
  // Compares addresses, not texts: the build may put its own strings in these entries while it
  // works, but the caller's pointers must be back at the end.
  EXPECT_EQ(f.fields[kDate], texts_[kDate].data());
  EXPECT_EQ(f.fields[kTime], texts_[kTime].data());
  EXPECT_EQ(lumaro::test::ReadRootFile(root_, timed), lumaro::test::ReadRootFile(root_, given));

  // Send time 0: entry 12 as the caller gave it, which differs from the formatted date.
  send_time_ = 0;
  const std::string caller = std::string(kOut) + "3.PCX";
  ASSERT_EQ(Build(caller, 3, 0), 0u);
  EXPECT_NE(lumaro::test::ReadRootFile(root_, caller), lumaro::test::ReadRootFile(root_, given));
  Ink ink(caller.c_str());
  // The date field starts at 10,60 and is 300 by 30; less the inset of 3 on each side this is its
  // text area.
  EXPECT_TRUE(ink.Any(13, 63, 307, 87));

  // Null entries are empty fields: only the sender's name is left.
  texts_[kDate].clear();
  texts_[kTime].clear();
  const std::string nulls = std::string(kOut) + "4.PCX";
  ASSERT_EQ(Build(nulls, 3, 0), 0u);
  Ink empty(nulls.c_str());
  // Also shows that the page was read, without which the next check would prove nothing.
  EXPECT_TRUE(empty.Any(13, 13, 307, 37));
  // Covers the full width from below the name to the page's end, so both the date and the time
  // field must be blank.
  EXPECT_FALSE(empty.Any(0, 50, kPageW, kPageH));
}

TEST_F(CoverPageTest, Pictures) {
  WriteImage(kBase, kPageW, kPageH, 1, 1);
  const char* picture = "C:\\COVER\\PIC.BMP";
  struct Case {
    const char* what;
    int height;
    bool present;
    bool appears_on_retry;
    bool read_only;
    DWORD result;
    int boxes;
    bool drawn;
  } cases[] = {
      {"missing, cancelled: left out", 60, false, false, false, 0, 1, false},
      {"reappears between two Retries: drawn", 60, false, true, false, 0, 2, true},
      {"read-only: drawn without asking", 60, true, false, true, 0, 0, true},
      {"height 0 fails the build", 0, true, false, false, 1, 0, false},
  };
  for (const Case& c : cases) {
    // Each case starts without the picture, whatever the one before left behind.
    std::filesystem::remove(Host(picture));
    // Black, so that it still shows as ink once the page is reduced to one bit.
    if (c.present) WriteImage(picture, 40, 30, 24, RGB(0, 0, 0));
    if (c.read_only) std::filesystem::permissions(Host(picture), std::filesystem::perms::owner_read);
    WriteTemplate({BaseRecord(kBase), PictureRecord(picture, 100, 100, 80, c.height)});
    // Counts the dialogs that ask for the picture; message boxes go to the fixture's boxes_
    // instead.
    int boxes = 0;
    // Called while Build is waiting in the dialog, so a file written here is there when the build
    // looks again.
    lumaro::dialog::SetModalResponder([&](HWND box) {
      ++boxes;
      char text[1024] = "", headline[256] = "";
      GetDlgItemText(box, 1503, text, sizeof text);  // alertbox's message and headline controls
      GetDlgItemText(box, 1501, headline, sizeof headline);
      // A search backwards from position 0 can match only at the start, so this tests how the text
      // begins and allows more after it.
      EXPECT_EQ(std::string(text).rfind(std::string("Unable to locate the bitmap file :\n") + picture +
                                            "\nPlease copy the file back to this location then Press Retry.",
                                        0),
                0u)
          << text;
      EXPECT_STREQ(headline, "File not found");
      // The first Retry finds the file still missing and brings up a second box; the file is
      // written before that one is answered, which makes the count 2.
      if (c.appears_on_retry && boxes == 2) WriteImage(picture, 40, 30, 24, RGB(0, 0, 0));
      // Return chooses Retry, Escape cancels.
      lumaro::dialog::PressKey(c.appears_on_retry ? VK_RETURN : VK_ESCAPE);
    }, 60000);
    const std::string out = std::string(kOut) + ".PCX";
    std::filesystem::remove(Host(out));
    EXPECT_EQ(Build(out, 3, 0), c.result) << c.what;
    // The responder refers to this round's count and case, so it is removed before they go.
    lumaro::dialog::ClearModalResponder();
    EXPECT_EQ(boxes, c.boxes) << c.what;
    // Checked both ways: a build that fails must leave no output file.
    EXPECT_EQ(std::filesystem::exists(Host(out)), c.result == 0) << c.what;
    if (c.result == 0) {
      Ink ink(out.c_str());
      EXPECT_EQ(ink.Any(100, 100, 180, 160), c.drawn) << c.what;
    }
    // Gives the rights back so that no read-only file outlives its case.
    if (c.read_only) std::filesystem::permissions(Host(picture), std::filesystem::perms::owner_all);
  }
}

// The caller's status callback hears nothing of the build and is its own again after.
TEST_F(CoverPageTest, StatusCallbackIsOffDuringTheBuild) {
  WriteImage(kBase, kPageW, kPageH, 24, RGB(255, 255, 255));
  WriteTemplate({BaseRecord(kBase), TextRecord(kSenderName, 10, 10, 200, 30, 13, "")});
  // Static because the callback is a plain function pointer: a lambda converts to one only without
  // captures, and a static needs none.
  static int calls = 0;
  int user = 0;
  KitStatusCallback callback = [](int, void*) {
    ++calls;
    return 1;
  };
  ASSERT_EQ(KitSetStatusCallback(callback, &user), kKitSuccess);
  ASSERT_EQ(Build(std::string(kOut) + ".JPG", 4, 1), 0u);
  EXPECT_EQ(calls, 0);
  KitStatusCallback after = nullptr;
  void* after_user = nullptr;
  KitGetStatusCallback(&after, &after_user);
  EXPECT_EQ(after, callback);
  // The user pointer must come back too, since the callback would otherwise run with another's
  // data.
  EXPECT_EQ(after_user, &user);
  // Taken off because `user` is a local that ends with this test.
  KitSetStatusCallback(nullptr, nullptr);
}

TEST_F(CoverPageTest, MovedTemplateIsRewrittenWithOnlyItsBasePath) {
  // The image exists only in the new folder, while the template still names it in C:\OLD.
  WriteImage("C:\\NEW\\BASE.BMP", kPageW, kPageH, 1, 1);
  const char* moved = "C:\\NEW\\T.CVR";
  WriteTemplate({BaseRecord("C:\\OLD\\BASE.BMP"), TextRecord(kSenderName, 10, 10, 300, 30, 13, "placeholder"),
                 TextRecord(kNote, 10, 60, 300, 30, 13, "")},
                moved);
  // What the file should become is worked out before the build: read it, change the base path
  // alone and encode it again. Comparing all bytes then shows that nothing else was altered.
  templatelist expected;
  ASSERT_EQ(markup::ReadCvrFile(moved, expected), markup::kCvrRead);
  SetText(expected.records[0], 2, "C:\\NEW\\BASE.BMP");
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(markup::EncodeCvrRecords(expected, bytes), markup::kCvrWritten);
  // These texts belong on the page only; the template must keep its "placeholder" and its empty
  // note.
  texts_[kSenderName] = "Ada Lovelace";
  texts_[kNote] = "Private note";
  ASSERT_EQ(Build(std::string(kOut) + ".PCX", 3, 0, moved), 0u);
  const std::string after = lumaro::test::ReadRootFile(root_, moved);
  EXPECT_EQ(after, std::string(bytes.begin(), bytes.end()));
  // Follows from the equality above, but a failure here tells at once that the caller's texts were
  // written into the template.
  EXPECT_EQ(after.find("Ada"), std::string::npos);
  EXPECT_EQ(after.find("Private"), std::string::npos);
  // Built again from its own folder, it is left alone.
  const auto written = std::filesystem::last_write_time(Host(moved));
  ASSERT_EQ(Build(std::string(kOut) + ".PCX", 3, 0, moved), 0u);
  // An identical rewrite would pass a comparison of bytes; the unchanged time shows that the file
  // was not written again.
  EXPECT_EQ(std::filesystem::last_write_time(Host(moved)), written);
}

TEST_F(CoverPageTest, BadInput) {
  WriteImage(kBase, kPageW, kPageH, 1, 1);
  const std::string out = std::string(kOut) + ".PCX";
  struct Case {
    const char* what;
    // Run just before the build, as the cases share one template path and each replaces or removes
    // what the last one left.
    std::function<void()> make;
    // When the template cannot be read this is the reader's own code: 6 for the signature, 5 for a
    // file it cannot read, 2 for one that is too short.
    DWORD result;
    const char* box;  // the start of the message box's caption and text, or null
  } cases[] = {
      {"not a CVR file", [&] { lumaro::test::WriteRootFile(root_, kTemplate, std::string(64, 'x')); }, 6,
       "File Open Error|Failed to open template file:C:\\COVER\\T.CVR"},
      {"missing template", [&] { std::filesystem::remove(Host(kTemplate)); }, 5, "File Open Error|"},
      {"truncated template",
       [&] {
         WriteTemplate({BaseRecord(kBase)});
         // The header takes 26 bytes and a record's fixed part 38, so 40 bytes end 14 bytes into
         // the first record.
         std::filesystem::resize_file(Host(kTemplate), 40);
       },
       2, "File Open Error|"},
      {"base image not an image",
       [&] {
         lumaro::test::WriteRootFile(root_, "C:\\COVER\\JUNK.BMP", "not an image");
         WriteTemplate({BaseRecord("C:\\COVER\\JUNK.BMP")});
       },
       2, "File Load Error|Failed to load file:C:\\COVER\\JUNK.BMP"},
      {"no base record", [&] { WriteTemplate({TextRecord(kSenderName, 0, 0, 50, 20, 13, "")}); }, 2,
       "File Load Error|"},
      {"a font higher than the page", [&] {
         // The font is 301 high on a page of 300. A good field follows the bad one, so a build
         // that kept only the last field's result would miss the failure.
         WriteTemplate({BaseRecord(kBase), TextRecord(kFreeText, 0, 0, 50, 20, kPageH + 1, "huge"),
                        TextRecord(kFreeText, 0, 40, 50, 20, 13, "small")});
       },
       7, nullptr},
      {"a picture field naming a folder", [&] { WriteTemplate({BaseRecord(kBase), PictureRecord("C:\\COVER", 0, 0, 10, 10)}); },
       7, nullptr},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    std::filesystem::remove(Host(out));
    c.make();
    EXPECT_EQ(Build(out, 3, 0), c.result) << c.what;
    EXPECT_FALSE(std::filesystem::exists(Host(out))) << c.what;
    if (c.box != nullptr) {
      // Must stop the test on a mismatch, as the next line reads the first entry.
      ASSERT_EQ(boxes_.size(), 1u) << c.what;
      EXPECT_EQ(boxes_[0].rfind(c.box, 0), 0u) << c.what << ": " << boxes_[0];
    } else {
      // Codes from a field are returned without any message box.
      EXPECT_TRUE(boxes_.empty()) << c.what;
    }
  }
  boxes_.clear();
  // A good template again, so that only the output name is at fault.
  WriteTemplate({BaseRecord(kBase)});
  EXPECT_EQ(Build("", 3, 0), 2u);
  // Compares the whole list: exactly one box, with exactly this text.
  EXPECT_EQ(boxes_, std::vector<std::string>{"DLL Error|No output file name"});
  coverFields none{};
  EXPECT_EQ(CreateCoverPage(nullptr, out.c_str(), nullptr, 3, 0), kCoverNoFields);
  // All entries of `none` are null, so the structure is there but names no template; this has a
  // code of its own, apart from having no structure.
  EXPECT_EQ(CreateCoverPage(nullptr, out.c_str(), &none, 3, 0), kCoverNoTemplate);
}

}  // namespace
