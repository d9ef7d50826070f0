// Failures: a short write fails the job until the next document, and an
// exception inside an entry gives the entry's failure result and last error,
// undoes what the entry changed and leaks nothing (the sanitizer's leak
// check judges the last).
#include <gtest/gtest.h>

#include <limits>

#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/tests/packet_stream.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Drives the driver by two routes: whole print jobs through a device context, where drawings reach
// the entries while EndPage runs, and direct calls of single Drv entries on a DirectDevice. Faults
// come from the recorder, which cuts writes short, or from a ThrowAt, which throws at a named step
// while it is in scope. Where it is declared therefore decides which calls it can hit. Tests of a
// throw clear the last error first, so that an old code cannot pass for the one the entry sets.
constexpr MIX kCopy = MakeMix(R2_COPYPEN, R2_COPYPEN);

// Makes one fill, one line and one text, the three plays the first test counts in its second
// document. The old font is selected back before the delete, since GDI does not delete a font
// properly while a DC holds it.
void DrawPage(HDC dc) {
  PatBlt(dc, 0, 0, 20, 20, BLACKNESS);
  MoveToEx(dc, 0, 30, nullptr);
  LineTo(dc, 50, 30);
  HFONT font = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  TextOutW(dc, 10, 50, u"text", 4);
  SelectObject(dc, old);
  DeleteObject(font);
}

TEST_F(DriverTest, AShortWriteFailsTheJobUntilTheNextDocument) {
  NTDEVMODE page = SmallPage();
  HDC dc = Create(&page);
  ASSERT_TRUE(dc);
  ASSERT_GT(Start(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  DrawPage(dc);
  // Document, page and band starts go through; the first drawing write is short.
  Recorder().FailWritesFrom(3);
  EXPECT_EQ(EndPage(dc), SP_ERROR) << "the next band answers FALSE";
  auto writes = Writes();
  // The writes at indexes 0 to 2 are the three starts and index 3 is the short one, which makes
  // four. A fifth would mean that the driver went on sending after the failure.
  ASSERT_EQ(writes.size(), 4u) << "nothing is sent after the short write";
  EXPECT_EQ(writes[3].answered, 0u);
  EXPECT_EQ(StartPage(dc), SP_ERROR) << "a failed job starts no page";
  // Ending the document must still work on a failed job, as this is what closes it and lets the
  // same DC start another.
  ASSERT_GT(EndDoc(dc), 0);
  EXPECT_EQ(Recorder().OpenJobs(), 0u);

  Recorder().Clear();
  ASSERT_GT(Start(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  DrawPage(dc);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  Stream s = ReadStream(Writes());
  EXPECT_TRUE(s.faults.empty());
  EXPECT_EQ(SplitPlays(s.calls).second.size(), 3u) << "the next document starts clean";
  DeleteDC(dc);
}

TEST_F(DriverTest, AThrowWhileTheRecordIsBuiltFreesIt) {
  ThrowAt fault("EnablePDEV");
  NTDEVMODE page = SmallPage();
  GDIINFO gdi{};
  DEVINFO dev{};
  HSURF patterns[HS_DDI_MAX];
  std::u16string name = kPrinter;
  SetLastError(0);
  EXPECT_EQ(DrvEnablePDEV(&page.dmPublic, name.data(), HS_DDI_MAX, patterns, sizeof gdi,
                          reinterpret_cast<ULONG*>(&gdi), sizeof dev, &dev, HDEV{}, name.data(), printer_),
            nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
  // The fault is still in scope, so enabling the device fails on the engine's route as well as in
  // the direct call above.
  EXPECT_FALSE(Create(&page)) << "the engine gets no device";
}

TEST_F(DriverTest, AThrowInsideAnEntryGivesItsFailureResult) {
  const struct {
    const char* what;
    int nth;  // the write that throws, counted from the call's first
    std::function<BOOL(DirectDevice&)> call;
    // Differs by entry: DrvStrokePath reports an error as DDI_ERROR, which is -1 as a BOOL,
    // because FALSE from it asks the engine to break the path down instead.
    BOOL failure;
  } cases[] = {
      {"DrvStartPage", 1, [](DirectDevice& d) { return DrvStartPage(d.surface()); }, FALSE},
      {"DrvCopyBits in a chunk", 3,
       [](DirectDevice& d) {
         std::vector<std::uint8_t> bits(262145);
         SURFOBJ source{};
         source.sizlBitmap = SIZEL{512, 513};
         source.cjBits = static_cast<ULONG>(bits.size());
         source.pvBits = bits.data();
         source.lDelta = 512;
         source.iBitmapFormat = BMF_8BPP;
         RECTL rect{0, 0, 512, 513};
         POINTL point{0, 0};
         return DrvCopyBits(d.surface(), &source, nullptr, nullptr, &rect, &point);
       },
       FALSE},
      {"DrvStrokePath's abort", 2,
       [](DirectDevice& d) {
         PATHOBJ path{PO_BEZIERS, 1};
         LINEATTRS line{};
         return DrvStrokePath(d.surface(), &path, nullptr, nullptr, nullptr, nullptr, &line, kCopy);
       },
       static_cast<BOOL>(DDI_ERROR)},
  };
  for (const auto& c : cases) {
    // The device is built before the fault is armed, so its own setup cannot use up the count. It
    // also outlives the fault, so its teardown runs without one.
    DirectDevice d(printer_);
    ThrowAt fault("write", c.nth);
    SetLastError(0);
    EXPECT_EQ(c.call(d), c.failure) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION) << c.what;
  }
  // The document's start frees its packet.
  DirectDevice d(printer_);
  ThrowAt fault("write");
  EXPECT_FALSE(DrvStartDoc(d.surface(), const_cast<LPWSTR>(u"again"), 8));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
}

TEST_F(DriverTest, AThrowInPaintPutsTheClipBack) {
  DirectDevice d(printer_);
  ThrowAt fault("write");
  CLIPOBJ clip{0, RECTL{0, 0, 10, 10}, DC_TRIVIAL, FC_RECT, 0, 0};
  BRUSHOBJ brush{0, nullptr, 0};
  SetLastError(0);
  EXPECT_FALSE(DrvPaint(d.surface(), &clip, &brush, nullptr, kCopy));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
  // The clip object belongs to the caller, so a changed complexity must be undone on the way out
  // by exception too.
  EXPECT_EQ(clip.iDComplexity, DC_TRIVIAL);
}

// Engine-rendered text that throws while its bitmap is sent, or while the
// engine renders it: FALSE, the text-bitmap mode left, the cut-out freed.
DEVDATA* g_device = nullptr;
// The table entry is a plain function and can capture nothing, so its result and last error reach
// the test through these globals.
BOOL g_text_result = TRUE;
DWORD g_text_error = 0;

// Takes DrvTextOut's place in the table and calls through to it. It saves the error straight after
// the call, before other code can overwrite it, and checks the mode as the entry returns, not
// after the page.
BOOL WatchedTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                    BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix) {
  g_device = DeviceOf(surface);
  SetLastError(0);
  g_text_result = DrvTextOut(surface, text, font, clip, extra, opaque, fore, back, origin, mix);
  g_text_error = GetLastError();
  EXPECT_EQ(g_device->textBitmapMode, 0u);
  return g_text_result;
}

TEST_F(DriverTest, AThrowInEngineTextLeavesTheBitmapMode) {
  // The band's start is the first write; the text's blit the second.
  const std::pair<const char*, int> steps[] = {{"write", 2}, {"EngTextOut", 1}};
  for (const auto& [step, nth] : steps) {
    // Reset in each round: if the entry were not reached, TRUE would stay and fail the check
    // below, where FALSE left from the first round would pass it.
    g_text_result = TRUE;
    TableEntry entry(INDEX_DrvTextOut, &WatchedTextOut);
    NTDEVMODE page = SmallPage();
    page.dmPrivate.userModeText = 0;
    HDC dc = Create(&page);
    ASSERT_TRUE(dc);
    Start(dc);
    StartPage(dc);
    HFONT font = CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(dc, font);
    TextOutW(dc, 10, 10, u"thrown", 6);
    {
      // Armed only around EndPage, so the count begins with the band's start and EndDoc runs
      // without the fault.
      ThrowAt fault(step, nth);
      EndPage(dc);
    }
    EXPECT_FALSE(g_text_result) << step;
    EXPECT_EQ(g_text_error, ERROR_INVALID_FUNCTION) << step;
    EndDoc(dc);
    // The font is still selected, so the DC goes before it.
    DeleteDC(dc);
    DeleteObject(font);
  }
}

}  // namespace
}  // namespace gdibridge_test
