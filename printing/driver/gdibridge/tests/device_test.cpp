// The device record: what DrvEnablePDEV asks for, the GDIINFO and DEVINFO it
// reports, the devmode it takes (the engine's when sound, else the defaults
// with the fax mode of "FaxMode"), the surface's geometry, the document's
// start packet, a reset in the middle of a document, and the escapes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "printing/driver/gdibridge/kernel_mode/surface.h"
#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/tests/packet_stream.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Checks the device record from two sides. Direct calls to DrvEnablePDEV go through Enable, and
// the tests read the filled records and the returned DEVDATA, which each caller hands back to
// DrvDisablePDEV. The other device tests print through a DC in the order Create, Start, StartPage,
// EndPage, EndDoc, DeleteDC, and judge the result by device caps, by the recorded writes parsed
// back into packets, or by the job events. The fixture's printer settings and recorder are shared
// by all steps of a test, so a value set or a write recorded early is still there later.
struct Enabled {
  DEVDATA* pdev;
  GDIINFO gdi;
  DEVINFO dev;
};

// Returns the device with copies of both records. A null devmode asks for the driver's defaults.
// The device pointer is null when the call fails, so callers assert it before they read through
// it.
Enabled Enable(HANDLE printer, NTDEVMODE* devmode) {
  Enabled e{};
  HSURF patterns[HS_DDI_MAX];
  // The handles start nonzero so that the check after the call proves the driver cleared them;
  // zeroed ones would pass even if it never touched the array.
  for (auto& p : patterns) p = HSURF::FromValue(0x77);
  std::u16string name = kPrinter;
  e.pdev = static_cast<DEVDATA*>(DrvEnablePDEV(devmode ? &devmode->dmPublic : nullptr, name.data(), HS_DDI_MAX,
                                               patterns, sizeof e.gdi, reinterpret_cast<ULONG*>(&e.gdi),
                                               sizeof e.dev, &e.dev, HDEV{}, name.data(), printer));
  for (auto& p : patterns) EXPECT_FALSE(p) << "no standard patterns";
  return e;
}

// Each row withholds exactly one pointer and supplies the other four, so a failure names the
// argument whose check is missing.
TEST_F(DriverTest, EnablePdevNeedsEveryRecordItFills) {
  GDIINFO gdi{};
  DEVINFO dev{};
  HSURF patterns[HS_DDI_MAX];
  std::u16string name = kPrinter;
  const struct {
    const char* what;
    bool address, patterns, gdi, dev, device;
  } cases[] = {{"no logical address", false, true, true, true, true},
               {"no pattern handles", true, false, true, true, true},
               {"no GDIINFO", true, true, false, true, true},
               {"no DEVINFO", true, true, true, false, true},
               {"no device name", true, true, true, true, false}};
  for (const auto& c : cases) {
    // Clears the error left by the previous row, which would otherwise satisfy the check of this
    // one.
    SetLastError(0);
    EXPECT_EQ(DrvEnablePDEV(nullptr, c.address ? name.data() : nullptr, HS_DDI_MAX, c.patterns ? patterns : nullptr,
                            sizeof gdi, c.gdi ? reinterpret_cast<ULONG*>(&gdi) : nullptr, sizeof dev,
                            c.dev ? &dev : nullptr, HDEV{}, c.device ? name.data() : nullptr, printer_),
              nullptr)
        << c.what;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.what;
  }
}

// The two resolutions differ on purpose: 600 across and 300 down would expose any field that takes
// the wrong axis.
TEST_F(DriverTest, GdiInfoAndDevInfoFromTheDevmodesGeometry) {
  NTDEVMODE devmode = SmallPage(400, 300);
  devmode.dmPrivate.xResolution = 600;  // the private resolution wins over dmPrintQuality 300
  Enabled e = Enable(printer_, &devmode);
  ASSERT_TRUE(e.pdev);
  // The device's own devmode has its public field brought into line with the private resolution,
  // so both parts tell the same value.
  EXPECT_EQ(e.pdev->devmode.dmPublic.dmPrintQuality, 600);
  // The sizes are whole millimetres with the fraction dropped: 400 * 254 / 3000 is 33 and 300 *
  // 254 / 3000 is 25. The physical size is the printable one plus the offset on both sides: 400 +
  // 2 * 10 = 420 and 300 + 2 * 10 = 320.
  const struct {
    const char* field;
    LONG value;
    LONG expected;
  } fields[] = {
      {"ulVersion", static_cast<LONG>(e.gdi.ulVersion), 0x4006},
      {"ulTechnology", static_cast<LONG>(e.gdi.ulTechnology), 2},
      {"ulHorzSize", static_cast<LONG>(e.gdi.ulHorzSize), 400 * 254 / 3000},
      {"ulVertSize", static_cast<LONG>(e.gdi.ulVertSize), 300 * 254 / 3000},
      {"ulHorzRes", static_cast<LONG>(e.gdi.ulHorzRes), 400},
      {"ulVertRes", static_cast<LONG>(e.gdi.ulVertRes), 300},
      {"cBitsPixel", static_cast<LONG>(e.gdi.cBitsPixel), 8},
      {"cPlanes", static_cast<LONG>(e.gdi.cPlanes), 3},
      {"ulNumColors", static_cast<LONG>(e.gdi.ulNumColors), 8},
      {"ulLogPixelsX", static_cast<LONG>(e.gdi.ulLogPixelsX), 600},
      {"ulLogPixelsY", static_cast<LONG>(e.gdi.ulLogPixelsY), 300},
      {"ulAspectX", static_cast<LONG>(e.gdi.ulAspectX), 600},
      {"ulAspectY", static_cast<LONG>(e.gdi.ulAspectY), 300},
      {"ulAspectXY", static_cast<LONG>(e.gdi.ulAspectXY), 848},
      {"xStyleStep", e.gdi.xStyleStep, 1},
      {"yStyleStep", e.gdi.yStyleStep, 1},
      {"denStyleStep", e.gdi.denStyleStep, 24},
      {"ptlPhysOffset.x", e.gdi.ptlPhysOffset.x, 10},
      {"ptlPhysOffset.y", e.gdi.ptlPhysOffset.y, 10},
      {"szlPhysSize.cx", e.gdi.szlPhysSize.cx, 420},
      {"szlPhysSize.cy", e.gdi.szlPhysSize.cy, 320},
      {"ulHTPatternSize", static_cast<LONG>(e.gdi.ulHTPatternSize), 17},
      {"ulHTOutputFormat", static_cast<LONG>(e.gdi.ulHTOutputFormat), 6},
      {"flHTFlags", static_cast<LONG>(e.gdi.flHTFlags), 2},
      {"flRaster", static_cast<LONG>(e.gdi.flRaster), 0},
      {"flGraphicsCaps", static_cast<LONG>(e.dev.flGraphicsCaps), 0x10},
      {"iDitherFormat", static_cast<LONG>(e.dev.iDitherFormat), 5},
      {"cFonts", static_cast<LONG>(e.dev.cFonts), 0},
  };
  // Expectations rather than assertions, so one run lists all the fields that differ.
  for (const auto& f : fields) EXPECT_EQ(f.value, f.expected) << f.field;
  EXPECT_EQ(e.dev.hpalDefault, e.pdev->palette);
  // Needed beside the comparison above, which two null palettes would also pass.
  EXPECT_TRUE(e.dev.hpalDefault);
  DrvDisablePDEV(e.pdev);
}

// The sizes passed are 8 and 4 bytes, so only two ULONGs of GDIINFO and one of DEVINFO may be
// written.
TEST_F(DriverTest, RecordsShorterThanTheNativeOnesGetOnlyTheirBytes) {
  NTDEVMODE devmode = SmallPage();
  // The buffers have the full native size although less is declared: an overrun lands in owned
  // memory and shows as a changed 0xAB instead of corrupting the heap.
  std::vector<std::uint8_t> gdi(sizeof(GDIINFO), 0xAB), dev(sizeof(DEVINFO), 0xAB);
  HSURF patterns[HS_DDI_MAX];
  std::u16string name = kPrinter;
  auto* pdev = DrvEnablePDEV(&devmode.dmPublic, name.data(), HS_DDI_MAX, patterns, 8,
                             reinterpret_cast<ULONG*>(gdi.data()), 4, reinterpret_cast<DEVINFO*>(dev.data()), HDEV{},
                             name.data(), printer_);
  ASSERT_TRUE(pdev);
  EXPECT_EQ(lumaro::LoadLE32(gdi.data()), 0x4006u);
  EXPECT_EQ(lumaro::LoadLE32(gdi.data() + 4), 2u);
  // Byte 8 is the first of ulHorzSize, which a full-size call would have filled.
  EXPECT_EQ(gdi[8], 0xAB) << "nothing past the size given";
  EXPECT_EQ(lumaro::LoadLE32(dev.data()), 0x10u);
  EXPECT_EQ(dev[4], 0xAB);
  DrvDisablePDEV(pdev);
}

// The absent row has to stay first, because no row removes the value that an earlier one set.
TEST_F(DriverTest, WithoutADevmodeFaxModeChoosesTheDefaults) {
  const struct {
    const char* what;
    const char* value;  // null: absent
    SHORT resolution;
  } cases[] = {
      {"absent", nullptr, 300},
      {"empty", "", 300},
      {"None is no fax", "None", 300},
      {"Color", "Color", 216},
      {"any other value", "Mono", 216},
  };
  for (const auto& c : cases) {
    if (c.value) SetText(u"FaxMode", c.value);
    Enabled e = Enable(printer_, nullptr);
    ASSERT_TRUE(e.pdev) << c.what;
    EXPECT_EQ(e.pdev->devmode.dmPublic.dmPrintQuality, c.resolution) << c.what;
    EXPECT_EQ(e.gdi.ulLogPixelsX, static_cast<ULONG>(c.resolution)) << c.what;
    // The field mask tells the two sets of defaults apart, so a fax resolution patched into the
    // ordinary defaults would not pass.
    EXPECT_EQ(e.pdev->devmode.dmPublic.dmFields, c.resolution == 216 ? 0x06006E0Fu : 0x0780FF0Fu) << c.what;
    // The device name is filled in even though no devmode came to supply one.
    EXPECT_EQ(std::u16string(e.pdev->devmode.dmPublic.dmDeviceName), kPrinter) << c.what;
    DrvDisablePDEV(e.pdev);
  }
}

// An engine devmode the device could not be built from is not taken whole:
// the device starts from the defaults (its public fields are merged only
// where the printer's capabilities can be read, which this printer lacks),
// and still works.
TEST_F(DriverTest, AnUnsoundEngineDevmodeGivesTheDefaults) {
  // Each row breaks one thing in an otherwise sound devmode. The last leaves the private bytes
  // intact and declares none of them, so it is the declared size that counts there, not the
  // content.
  const struct {
    const char* what;
    std::function<void(NTDEVMODE&)> spoil;
  } cases[] = {
      {"zero horizontal resolution", [](NTDEVMODE& d) { d.dmPrivate.xResolution = 0; }},
      {"zero printable width", [](NTDEVMODE& d) { d.dmPrivate.printableWidth = 0; }},
      {"zero paper length", [](NTDEVMODE& d) { d.dmPrivate.paperLength = 0; }},
      {"printable area larger than the paper", [](NTDEVMODE& d) { d.dmPrivate.printableLength = 9000; }},
      {"another driver's private part", [](NTDEVMODE& d) { d.dmPrivate.endSignature = 1; }},
      {"only a public part declared", [](NTDEVMODE& d) { d.dmPublic.dmDriverExtra = 0; }},
  };
  for (const auto& c : cases) {
    // Built anew for each row, so the damage of one row does not reach the next.
    NTDEVMODE devmode = SmallPage();
    c.spoil(devmode);
    HDC dc = Create(&devmode);
    ASSERT_TRUE(dc) << c.what;
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300) << c.what;
    // The telling check: SmallPage is 320 wide, so 2400 can only come from the defaults.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2400) << c.what << ": the default printable width";
    // Goes on to print a page, since a device with bad geometry might be created and fail only
    // when its surface is made or drawn on.
    EXPECT_GT(Start(dc), 0) << c.what;
    EXPECT_GT(StartPage(dc), 0) << c.what;
    EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 10, BLACKNESS)) << c.what;
    EXPECT_GT(EndPage(dc), 0) << c.what;
    EXPECT_GT(EndDoc(dc), 0) << c.what;
    DeleteDC(dc);
  }
}

// A caller's hostile private part merged into the driver's, then printed
// with: the merge keeps the driver's geometry, so the device is sound.
TEST_F(DriverTest, AHostilePrivatePartMergedThenPrinted) {
  // The capability file must be in place and named in the printer's settings before the merge,
  // because the vertical resolution expected below comes from it.
  std::filesystem::copy_file(SIM_QXC_PATH, lumaro::HostPathOf("C:\\SIM.QXC"));
  SetText(u"QXCFileName", "~C:\\SIM.QXC");
  NTDEVMODE target = SmallPage();
  NTDEVMODE hostile = SmallPage();
  hostile.dmPrivate.yResolution = 0;
  hostile.dmPrivate.printableWidth = 60000;
  // Overwrites the whole array, terminator included, so code that looks for the end of the name
  // would run past the field.
  for (auto& c : hostile.dmPrivate.documentName) c = u'Z';
  ASSERT_TRUE(MergeDevMode(&target, &hostile.dmPublic, printer_));
  HDC dc = Create(&target);
  ASSERT_TRUE(dc);
  // The target's 320 survives; the 60000 of the incoming private part is not taken.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 320) << "the driver's own geometry";
  // 600 is neither the hostile 0 nor SmallPage's own 300, so it shows that the capability file was
  // read.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 600) << "the capability file's resolution for plain paper, normal quality";
  EXPECT_GT(Start(dc), 0);
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
}

// A row is rounded up to whole 32-bit words at one bit per pixel: 33 pixels need two words, or 8
// bytes, and 2551 pixels need 80 words, or 320 bytes. The exact multiples 32, 1728 and 2400 gain
// no extra word.
TEST(SurfaceGeometry, RowsAreWholeWordsOfBits) {
  const struct {
    ULONG width, stride;
  } cases[] = {{2551, 320}, {2400, 300}, {1, 4}, {32, 4}, {33, 8}, {1728, 216}};
  for (const auto& c : cases) {
    TEXTINFO t;
    init_textinfo(&t, HANDLE{}, c.width, 10, 300, 300);
    EXPECT_EQ(t.cbStride, c.stride) << "width " << c.width;
    // The total is the stride times the height of 10 rows, so a width of 2551 gives 3200 bytes.
    EXPECT_EQ(t.cbTotal, 10 * c.stride) << "width " << c.width;
    EXPECT_EQ(t.bitsPerPixel, 1u);
    // Only the geometry is computed; no bits are attached by this call.
    EXPECT_EQ(t.pBits, nullptr);
  }
}

// The start-of-document packet carries the device's devmode byte for byte,
// with the document's name (cut to 255 characters) in its name area.
TEST_F(DriverTest, TheStartDocPacketCarriesTheDevmodeAndTheName) {
  NTDEVMODE devmode = SmallPage();
  HDC dc = Create(&devmode);
  ASSERT_TRUE(dc);
  std::u16string name(300, u'n');
  // Index 254 is the last character that fits into 255, so this marker shows exactly where the
  // name was cut.
  name[254] = u'e';
  ASSERT_GT(Start(dc, name.c_str()), 0);
  Stream s = ReadStream(Writes());
  ASSERT_EQ(s.calls.size(), 1u);
  const Packet& p = s.calls[0].packets[0];
  ASSERT_EQ(p.id, block::kStartDoc);
  // The layout is 4 bytes of packet word, 1352 of devmode and 4 of restart flag: 4 + 1352 = 1356,
  // where the flag starts, and 1356 + 4 = 1360.
  ASSERT_EQ(p.bytes.size(), 1360u);
  EXPECT_EQ(lumaro::LoadLE32(p.bytes.data()), 0x80004000u);
  // Built from the devmode given to Create, so a match also proves that the device took it
  // unchanged apart from the name.
  NTDEVMODE expected = devmode;
  SetDocumentName(&expected, name.substr(0, 255).c_str());
  EXPECT_EQ(std::memcmp(p.bytes.data() + 4, &expected, 1352), 0);
  // The name area starts 836 bytes into the devmode, with two bytes per character: index 254 lies
  // at 4 + 836 + 508 = 1348, and the terminator follows at 1350.
  EXPECT_EQ(p.U16(4 + 836 + 2 * 254), u'e');
  EXPECT_EQ(p.U16(4 + 836 + 2 * 255), 0);
  EXPECT_EQ(p.U32(1356), 0u) << "no restart";
  EndDoc(dc);
  DeleteDC(dc);
}

// A reset builds a new device while the spooler's job stays open, so the driver has to send a
// second start packet without starting a second job.
TEST_F(DriverTest, AResetBetweenPagesKeepsTheJobAndRestartsTheDocument) {
  NTDEVMODE devmode = SmallPage();
  HDC dc = Create(&devmode);
  ASSERT_TRUE(dc);
  ASSERT_GT(Start(dc), 0);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  // A width of 240 instead of 320 makes the new device's devmode recognisable in its start packet.
  NTDEVMODE landscape = SmallPage(240, 320);
  // Done after EndPage and before the next StartPage; success is reported by returning the same
  // DC.
  ASSERT_EQ(ResetDCW(dc, &landscape.dmPublic), dc);
  ASSERT_GT(StartPage(dc), 0);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  Stream s = ReadStream(Writes());
  // The pointers refer into s.calls, so s must outlive them and must not be changed while they are
  // in use.
  std::vector<const Packet*> starts;
  for (const Call& c : s.calls)
    if (c.Id() == block::kStartDoc) starts.push_back(&c.packets[0]);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0]->U32(1356), 0u);
  // A nonzero flag is what distinguishes a restart from the first start packet, which carries 0 in
  // the same place.
  EXPECT_EQ(starts[1]->U32(1356), 8u);
  EXPECT_EQ(starts[1]->U16(4 + 778), 240u) << "the new device's devmode";
  std::vector<JobEvent> events;
  for (const auto& e : Recorder().Events()) events.push_back(e.event);
  // The driver wrote two start packets, yet the spooler saw a single StartDoc with both pages
  // under it and one close at the end.
  EXPECT_EQ(events, (std::vector<JobEvent>{JobEvent::StartDoc, JobEvent::StartPage, JobEvent::StartPage,
                                           JobEvent::EndDoc, JobEvent::Close}));
  for (const auto& w : Writes()) EXPECT_EQ(w.job, Writes()[0].job) << "one job throughout";
  DeleteDC(dc);
}

// Brush numbers are positions in the job's brush list, which each job starts
// empty: a second document on the same DC numbers its brushes from 0 again.
TEST_F(DriverTest, EachDocumentNumbersItsBrushesFromZero) {
  NTDEVMODE devmode = SmallPage();
  HDC dc = Create(&devmode);
  ASSERT_TRUE(dc);
  HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 0, 255));
  HBRUSH other = CreateHatchBrush(HS_VERTICAL, RGB(255, 0, 0));
  for (int document = 0; document < 2; ++document) {
    // Drops the writes of the previous document, so the numbers collected below belong to this one
    // alone.
    Recorder().Clear();
    ASSERT_GT(Start(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    SelectObject(dc, hatch);
    PatBlt(dc, 0, 0, 20, 20, PATCOPY);
    // A second brush is needed to see the numbering advance; one brush would give 0 even if no
    // counting took place.
    SelectObject(dc, other);
    PatBlt(dc, 30, 0, 20, 20, PATCOPY);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    std::vector<std::uint32_t> numbers;
    // Offset 60 holds the brush type and offset 64 its value, which is read as a list position
    // only where the type is 4.
    for (const Call& c : ReadStream(Writes()).calls)
      if (c.Id() == block::kBitBlt && c.packets[0].U32(60) == 4) numbers.push_back(c.packets[0].U32(64));
    // The pair 0, 1 appears twice within each document. Numbers that ran on from the first
    // document would make the second begin at 2.
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{0, 1, 0, 1})) << "document " << document;
  }
  // GDI does not delete a brush that is still selected into a DC, so a stock brush takes its place
  // first.
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(hatch);
  DeleteObject(other);
  DeleteDC(dc);
}

TEST_F(DriverTest, EscapesAnswerOnlyTheSupportQuery) {
  NTDEVMODE devmode = SmallPage();
  HDC dc = Create(&devmode);
  ASSERT_TRUE(dc);
  // The number asked about travels as two bytes, low byte first: 10962 is 0x2AD2 and is sent as
  // D2, 2A. The size is passed separately so that a row can claim fewer bytes than the buffer has.
  auto query = [&](int escape, int in_size, std::uint16_t asked) {
    char in[2] = {static_cast<char>(asked & 0xFF), static_cast<char>(asked >> 8)};
    return Escape(dc, escape, in_size, in, nullptr);
  };
  EXPECT_EQ(query(QUERYESCSUPPORT, 2, QUERYESCSUPPORT), 1);
  EXPECT_EQ(query(QUERYESCSUPPORT, 2, 10962), 10265);
  EXPECT_EQ(query(QUERYESCSUPPORT, 2, 9), 0);
  // The buffer is the same as in the query that succeeded, so the zero is due to the escape number
  // alone.
  EXPECT_EQ(query(10962, 2, 10962), 0) << "the escape itself is not answered";
  EXPECT_EQ(query(QUERYESCSUPPORT, 1, QUERYESCSUPPORT), 0) << "an input too short for the number";
  EXPECT_EQ(query(QUERYESCSUPPORT, 0, QUERYESCSUPPORT), 0);
  DeleteDC(dc);
}

}  // namespace
}  // namespace gdibridge_test
