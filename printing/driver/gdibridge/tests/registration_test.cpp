// Registration with the engine: the function table, the version checks, the
// user-mode answer, and the staged module as the engine loads it by name.
#include <gtest/gtest.h>

#include <vector>

#include "printing/driver/gdibridge/tests/driver_fixture.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Calls the driver's entry points directly and checks return value, last error and filled-in
// fields, then loads the staged module and drives a whole print job through it. The direct tests
// use the driver code the test program links; the last test checks that the loaded module is a
// different one and that the job went through it. That test depends on its order: load the module,
// add the printer, prepare the user-mode half, and only then create the device context.
TEST(Registration, EnableDriverChecksItsRecordAndTheEngineVersion) {
  const struct {
    const char* what;
    ULONG version;
    ULONG size;
    bool data;
    BOOL result;
    DWORD error;
  } cases[] = {
      {"no record", 0x20000, 16, false, FALSE, ERROR_INVALID_PARAMETER},
      {"a record below 12 bytes", 0x20000, 11, true, FALSE, ERROR_INVALID_PARAMETER},
      {"an engine below 0x20000", 0x1FFFF, 16, true, FALSE, ERROR_BAD_DRIVER_LEVEL},
      {"12 bytes, the 32-bit size, pass", 0x20000, 12, true, TRUE, 0},
      {"a later engine", 0x30000, sizeof(DRVENABLEDATA), true, TRUE, 0},
  };
  for (const auto& c : cases) {
    DRVENABLEDATA data{};
    // The last error keeps its old value until something sets it. Without this reset the 12-byte
    // row, which expects 0, would read the ERROR_BAD_DRIVER_LEVEL of the row before.
    SetLastError(0);
    EXPECT_EQ(DrvEnableDriver(c.version, c.size, c.data ? &data : nullptr), c.result) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    if (c.result) {
      EXPECT_EQ(data.iDriverVersion, 0x20000u) << c.what;
      EXPECT_EQ(data.c, 23u) << c.what;
      // Pointer equality: the record has to lead to the driver's own table, not to a copy.
      EXPECT_EQ(data.pdrvfn, gadrvfn) << c.what;
    }
  }
}

// Position counts as well as content: index 7 stands between 1 and 2, so sorting the table by
// index would fail here.
TEST(Registration, TheTableListsTheEntriesInTheEnginesOrder) {
  const std::vector<std::pair<ULONG, PFN>> expected = {
      {0, reinterpret_cast<PFN>(&DrvEnablePDEV)},         {1, reinterpret_cast<PFN>(&DrvCompletePDEV)},
      {7, reinterpret_cast<PFN>(&DrvResetPDEV)},          {2, reinterpret_cast<PFN>(&DrvDisablePDEV)},
      {3, reinterpret_cast<PFN>(&DrvEnableSurface)},      {4, reinterpret_cast<PFN>(&DrvDisableSurface)},
      {57, reinterpret_cast<PFN>(&DrvStartBanding)},      {58, reinterpret_cast<PFN>(&DrvNextBand)},
      {35, reinterpret_cast<PFN>(&DrvStartDoc)},          {34, reinterpret_cast<PFN>(&DrvEndDoc)},
      {33, reinterpret_cast<PFN>(&DrvStartPage)},         {32, reinterpret_cast<PFN>(&DrvSendPage)},
      {18, reinterpret_cast<PFN>(&DrvBitBlt)},            {20, reinterpret_cast<PFN>(&DrvStretchBlt)},
      {19, reinterpret_cast<PFN>(&DrvCopyBits)},          {31, reinterpret_cast<PFN>(&DrvLineTo)},
      {17, reinterpret_cast<PFN>(&DrvPaint)},             {14, reinterpret_cast<PFN>(&DrvStrokePath)},
      {15, reinterpret_cast<PFN>(&DrvFillPath)},          {16, reinterpret_cast<PFN>(&DrvStrokeAndFillPath)},
      {12, reinterpret_cast<PFN>(&DrvRealizeBrush)},      {23, reinterpret_cast<PFN>(&DrvTextOut)},
      {24, reinterpret_cast<PFN>(&DrvEscape)},
  };
  // Fatal on a mismatch, because the loop below uses one bound for both tables and could run past
  // a shorter gadrvfn.
  ASSERT_EQ(std::size(gadrvfn), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(gadrvfn[i].iFunc, expected[i].first) << "entry " << i;
    EXPECT_EQ(gadrvfn[i].pfn, expected[i].second) << "entry " << i;
  }
}

TEST(Registration, QueryDriverInfoAnswersUserModeOnly) {
  // The 7s are markers: answer[0] still being 7 after the two refused calls shows that they wrote
  // no answer.
  DWORD answer[2] = {7, 7}, needed = 0;
  SetLastError(0);
  EXPECT_FALSE(DrvQueryDriverInfo(2, answer, sizeof answer, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Three bytes are one short of a DWORD; the call fails yet still reports the 4 bytes it needs.
  EXPECT_FALSE(DrvQueryDriverInfo(DRVQUERY_USERMODE, answer, 3, &needed));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(needed, 4u);
  EXPECT_EQ(answer[0], 7u);
  // Cleared so that the 4 left by the refused call cannot satisfy the next check.
  needed = 0;
  EXPECT_TRUE(DrvQueryDriverInfo(DRVQUERY_USERMODE, answer, 4, &needed));
  EXPECT_EQ(needed, 4u);
  EXPECT_EQ(answer[0], 1u);
}

// The shared object the build stages as "gdibridge.dll": loaded by name by
// the engine (nothing planted in the driver directory), it exports the
// engine's three entries and nothing else, and prints a page.
TEST(Registration, TheStagedModulePrintsThroughTheEngine) {
  lumaro::test::TestRoot root;
  HMODULE module = LoadLibrary("gdibridge.dll");
  ASSERT_TRUE(module);
  EXPECT_NE(lumaro::ModuleHostPath(module), lumaro::ModuleHostPath(GetModuleHandle(nullptr)));
  for (const char* name : {"DrvEnableDriver", "DrvQueryDriverInfo", "DrvDisableDriver"})
    EXPECT_TRUE(GetProcAddress(module, name)) << name;
  for (const char* name : {"Output", "StretchDIBitsWin16", "RealizeObject", "ColorInfo", "SetAttribute", "DeviceBitmap", "EnumObj", "ScanLR"})
    EXPECT_TRUE(GetProcAddress(module, name)) << name << ", of the 16-bit drawing interface";
  // The Drv functions in this list are reached through the table that DrvEnableDriver hands out,
  // so they need no export.
  for (const char* name : {"DrvEnablePDEV", "DrvBitBlt", "gadrvfn", "QXDrvSplWritePrinter"})
    EXPECT_FALSE(GetProcAddress(module, name)) << name;

  HANDLE handle = AddGdibridgePrinter();
  ASSERT_TRUE(handle);
  ASSERT_TRUE(PrepareUserModeHalf(root, handle));
  NTDEVMODE page = SmallPage();
  HDC dc = CreateDCW(u"WINSPOOL", kPrinter, nullptr, &page.dmPublic);
  ASSERT_TRUE(dc) << GetLastError();
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 320);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  DOCINFOW doc{sizeof(DOCINFOW), u"staged", nullptr, nullptr, 0};
  // Compared with zero because the document and page calls report failure as zero or a negative
  // value, and a negative one would pass a plain truth test.
  EXPECT_GT(StartDocW(dc, &doc), 0);
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_TRUE(PatBlt(dc, 10, 10, 50, 50, BLACKNESS));
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_TRUE(JobRecorder::Get().Writes().empty()) << "the staged module's own user-mode half took the job";
  ClosePrinter(handle);
  FreeLibrary(module);
}

}  // namespace
}  // namespace gdibridge_test
