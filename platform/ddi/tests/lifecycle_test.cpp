// The driver's entries in their order: create, documents, pages and bands,
// resets, aborts and deletion; the configuration module's document events
// and the devmode a DC gets; what CreateDC and the page refuse; a driver
// that makes a DC of its own inside a drawing call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ddi/tests/print_fixture.h"
#include "platform/ddi/winddiui.h"

namespace {

using ::testing::HasSubstr;
using Strings = std::vector<std::string>;

// Drives a printer DC through documents, pages, resets and deletion, then compares the driver
// entries logged on the way with exact ordered lists. Settings go in through Set before Create and
// stay in force for later DCs of the same test, so a test that needs another value has to set it
// again. ClearLog cuts off the set-up, so that the next Entries or Lines covers just the calls
// under test. Return values are checked beside the log, since a refused call has to show both in
// its answer and in the entries the driver does not get.
class Lifecycle : public lumaro::test::PrinterTest {
 protected:
  static DEVMODEW Devmode(SHORT quality) {
    // Zeroed first, so dmDriverExtra is 0 and the devmode has no private bytes: its whole size is
    // dmSize, 220 bytes. dmFields marks the print quality as the one field that carries a value.
    DEVMODEW dm{};
    dm.dmSize = sizeof(DEVMODEW);
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmFields = DM_PRINTQUALITY;
    dm.dmPrintQuality = quality;
    return dm;
  }
};

TEST_F(Lifecycle, CreateDocumentPageAndDeleteCallTheEntriesInOrder) {
  HDC dc = Create();
  ASSERT_TRUE(dc) << GetLastError();
  int job = Start(dc, u"Letter");
  ASSERT_GT(job, 0);
  ASSERT_GT(StartPage(dc), 0);
  PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  ASSERT_TRUE(DeleteDC(dc));
  // The three document events are before the DC is made, after it is made, and at the start of the
  // document. Teardown mirrors set-up: surface, then device, then driver. No hook is set here, so
  // the PatBlt adds no entry.
  EXPECT_EQ(Entries(), (Strings{"QueryDriverInfo", "EnableDriver", "DocumentEvent", "EnablePDEV", "CompletePDEV",
                                "EnableSurface", "DocumentEvent", "DocumentEvent", "StartDoc", "StartPage", "SendPage",
                                "EndDoc", "DisableSurface", "DisablePDEV", "DisableDriver"}))
      << Log();
  // The driver is told the same job number that the application got from StartDoc.
  EXPECT_THAT(Lines("StartDoc")[0], HasSubstr("name=Letter job=" + std::to_string(job)));
  EXPECT_THAT(Lines("EnableDriver")[0], HasSubstr("version=20000"));
  EXPECT_THAT(Lines("EnablePDEV")[0], HasSubstr("address=Test Printer device=Test Printer patterns=6"));
  EXPECT_THAT(Lines("CompletePDEV")[0], HasSubstr("same-hdev=1"));
}

TEST_F(Lifecycle, ABandingDriverGetsItsBandsAndNoSendPage) {
  // Two bands: StartBanding gives the first origin, the first NextBand the second, and the second
  // NextBand answers -1,-1, which ends the page.
  Set(u"Bands", std::string("0,0;0,0"));
  HDC dc = Create();
  ASSERT_TRUE(dc);
  EXPECT_TRUE(GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING);
  Start(dc);
  StartPage(dc);
  ClearLog();
  ASSERT_GT(EndPage(dc), 0);
  EXPECT_EQ(Entries(), (Strings{"StartBanding", "NextBand", "NextBand"}));
  EXPECT_THAT(Log(), HasSubstr("StartBanding -> 0,0\nNextBand -> 0,0\nNextBand -> -1,-1\n"));
  EndDoc(dc);
  DeleteDC(dc);
}

TEST_F(Lifecycle, DocumentEventsHandTheirRecordsAndTheModulesDevmodeReachesTheDevice) {
  // The module answers with quality 777 while the caller asks for 300, so the two devmodes can be
  // told apart in the log.
  Set(u"EventQuality", 777);
  DEVMODEW callers = Devmode(300);
  HDC dc = Create(&callers);
  ASSERT_TRUE(dc);
  auto events = Lines("DocumentEvent");
  ASSERT_EQ(events.size(), 2u) << Log();
  EXPECT_THAT(events[0], HasSubstr("DocumentEvent 1 hdc=0 size=" + std::to_string(sizeof(DOCEVENT_CREATEDCPRE)) +
                                   " driver=WINSPOOL device=Test Printer devmode=300 ic=0"));
  EXPECT_THAT(events[1], HasSubstr("DocumentEvent 2 hdc=1 handed=1"));  // given back to be freed
  // 236 bytes is 16 more than the caller's 220, and the quality is 777: the device was enabled
  // with the module's devmode, not the caller's.
  EXPECT_THAT(Lines("EnablePDEV")[0], HasSubstr("devmode=236 quality=777"));
  ClearLog();
  Start(dc, u"Report");
  EXPECT_THAT(Lines("DocumentEvent")[0], HasSubstr("DocumentEvent 5 doc=Report"));
  EndDoc(dc);
  DeleteDC(dc);
}

TEST_F(Lifecycle, TheDevmodeIsTheCallersElseThePrintersDefaultElseNone) {
  HDC dc = Create();
  EXPECT_THAT(Lines("EnablePDEV")[0], HasSubstr("devmode=none"));
  DeleteDC(dc);
  // A default devmode with private bytes, copied by its own sizes.
  std::vector<uint64_t> stored(64, 0);
  // The store is 64 words of 8 bytes, 512 in all: enough for the 220 public and 100 private bytes,
  // and aligned for the structure.
  auto* dm = reinterpret_cast<DEVMODEW*>(stored.data());
  *dm = Devmode(600);
  dm->dmDriverExtra = 100;
  std::vector<BYTE> info(4096);
  DWORD needed = 0;
  ASSERT_TRUE(GetPrinterW(printer_, 2, info.data(), static_cast<DWORD>(info.size()), &needed));
  // The other fields go back as GetPrinterW read them. Their strings lie inside info, and the
  // devmode inside stored, so both buffers must live until SetPrinterW returns.
  reinterpret_cast<PRINTER_INFO_2W*>(info.data())->pDevMode = dm;
  ASSERT_TRUE(SetPrinterW(printer_, 2, info.data(), 0));
  ClearLog();
  dc = Create();
  // 220 public and 100 private bytes make 320, so the private part reached the driver too.
  EXPECT_THAT(Lines("EnablePDEV")[0], HasSubstr("devmode=320 quality=600"));
  DeleteDC(dc);
  DEVMODEW callers = Devmode(150);
  ClearLog();
  dc = Create(&callers);
  // The printer's default of quality 600 is still set here; the caller's 220-byte devmode wins
  // over it.
  EXPECT_THAT(Lines("EnablePDEV")[0], HasSubstr("devmode=220 quality=150"));
  DeleteDC(dc);
}

TEST_F(Lifecycle, AResetBetweenPagesMakesANewDeviceThatStartsTheSameDocument) {
  HDC dc = Create();
  ASSERT_TRUE(dc);
  int job = Start(dc, u"Two settings");
  StartPage(dc);
  DEVMODEW landscape = Devmode(600);
  EXPECT_FALSE(ResetDCW(dc, &landscape));  // not inside a page
  EndPage(dc);
  ClearLog();
  ASSERT_EQ(ResetDCW(dc, &landscape), dc);
  // The new device is enabled and handed over to by ResetPDEV before the old surface and device
  // go, so the old one must stay alive until then. The driver itself stays loaded: neither
  // EnableDriver nor DisableDriver appears.
  EXPECT_EQ(Entries(), (Strings{"DocumentEvent", "EnablePDEV", "ResetPDEV", "CompletePDEV", "EnableSurface",
                                "DisableSurface", "DisablePDEV", "DocumentEvent"}))
      << Log();
  EXPECT_THAT(Lines("DocumentEvent")[0], HasSubstr("DocumentEvent 3 hdc=1 devmode=600"));
  EXPECT_THAT(Lines("EnablePDEV")[0], HasSubstr("quality=600"));
  ClearLog();
  StartPage(dc);
  // The new device has not seen the document yet, so the next page sends StartDoc first. The job
  // number stays the old one, as this is no new job for the spooler.
  EXPECT_EQ(Entries(), (Strings{"StartDoc", "StartPage"}));
  EXPECT_THAT(Lines("StartDoc")[0], HasSubstr("name=Two settings job=" + std::to_string(job)));
  EndPage(dc);
  EndDoc(dc);
  DeleteDC(dc);
}

// SetAbortProc takes a plain function with no data argument, so the count and the stopping point
// are globals.
int g_asked = 0, g_stop_at = 0;
// The count is raised before the comparison, so the first call is number 1 and a g_stop_at of 0
// lets every call go on.
BOOL StopAtProc(HDC, int) { return ++g_asked != g_stop_at; }

TEST_F(Lifecycle, TheAbortProcedureIsAskedBeforeThePageAndBetweenItsBands) {
  Set(u"Bands", std::string("0,0;0,0"));
  struct Case {
    const char* what;
    int stop_at;
    int answer;
    Strings entries;
  } cases[] = {
      {"goes on", 0, 1, {"StartBanding", "NextBand", "NextBand"}},
      {"stops before the page", 1, SP_APPABORT, {"EndDoc"}},
      {"stops between the bands", 2, SP_APPABORT, {"StartBanding", "NextBand", "EndDoc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The count would carry over from the case before, so it is set back before each DC.
    g_asked = 0;
    g_stop_at = c.stop_at;
    HDC dc = Create();
    SetAbortProc(dc, &StopAtProc);
    Start(dc);
    StartPage(dc);
    ClearLog();
    EXPECT_EQ(EndPage(dc), c.answer);
    EXPECT_EQ(Entries(), c.entries);
    // With two bands the procedure is asked twice: before the page and before the second band
    // plays. It is not asked again once NextBand has reported the end. A refusal ends the asking
    // at once.
    EXPECT_EQ(g_asked, c.stop_at == 0 ? 2 : c.stop_at);
    if (c.stop_at) {
      EXPECT_THAT(Lines("EndDoc")[0], HasSubstr("flags=1"));
      EXPECT_EQ(StartPage(dc), SP_ERROR);  // nothing more until the document ends
      ClearLog();
      // EndDoc still has to be called: it reports the failure, but clears the aborted state so
      // that Start works again.
      EXPECT_EQ(EndDoc(dc), SP_ERROR);
      EXPECT_EQ(Entries(), Strings{});  // the driver ended it already
      EXPECT_GT(Start(dc), 0);           // and the DC takes a new one
      EndDoc(dc);
    } else {
      EndDoc(dc);
    }
    DeleteDC(dc);
  }
}

TEST_F(Lifecycle, AbortingAndDeletingInsideADocumentEndItAsAborted) {
  HDC dc = Create();
  Start(dc);
  StartPage(dc);
  ClearLog();
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_EQ(Entries(), (Strings{"EndDoc"}));
  EXPECT_THAT(Lines("EndDoc")[0], HasSubstr("flags=1"));
  EXPECT_EQ(EndPage(dc), SP_ERROR);  // the page went with the document
  // This time the document is open with no page begun, and DeleteDC has to end it before it takes
  // the surface and device down.
  Start(dc);
  ClearLog();
  DeleteDC(dc);
  EXPECT_EQ(Entries(), (Strings{"EndDoc", "DisableSurface", "DisablePDEV", "DisableDriver"}));
  EXPECT_THAT(Lines("EndDoc")[0], HasSubstr("flags=1"));
}

TEST_F(Lifecycle, TheDocumentIsAJobOfTheSpoolerWhileItLasts) {
  HDC dc = Create();
  int job = Start(dc, u"Counted");
  StartPage(dc);
  EndPage(dc);
  StartPage(dc);
  EndPage(dc);
  std::vector<BYTE> info(1024);
  DWORD needed = 0;
  ASSERT_TRUE(GetJobW(printer_, static_cast<DWORD>(job), 1, info.data(), static_cast<DWORD>(info.size()), &needed));
  // pDocument points into info, so the name must be read before the buffer is used for another
  // call.
  auto* j = reinterpret_cast<JOB_INFO_1W*>(info.data());
  EXPECT_EQ(std::u16string(j->pDocument), u"Counted");
  EXPECT_EQ(j->TotalPages, 2u);
  EXPECT_EQ(j->Status & JOB_STATUS_PRINTING, JOB_STATUS_PRINTING);
  EndDoc(dc);
  EXPECT_FALSE(GetJobW(printer_, static_cast<DWORD>(job), 1, info.data(), static_cast<DWORD>(info.size()), &needed));
  DeleteDC(dc);
}

TEST_F(Lifecycle, WhatCreateDcAndThePageRefuse) {
  EXPECT_FALSE(CreateDCW(u"DISPLAY", kPrinter, nullptr, nullptr));
  EXPECT_FALSE(CreateDCW(u"WINSPOOL", u"No Such Printer", nullptr, nullptr));
  // Only user-mode drivers run in the engine.
  AddDriver(u"Kernel Driver", u"lmtkm.dll");
  HANDLE kernel = AddPrinter(u"Kernel Printer", u"Kernel Driver");
  EXPECT_FALSE(CreateDCW(u"WINSPOOL", u"Kernel Printer", nullptr, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_BAD_DRIVER_LEVEL);
  ClosePrinter(kernel);
  // A device the driver cannot enable, or describes with nothing to divide by.
  for (const char* fail : {"EnablePDEV", "ZeroRes", "ZeroStyle"}) {
    Set(u"Fail", std::string(fail));
    ClearLog();
    EXPECT_FALSE(Create()) << fail;
    EXPECT_EQ(Lines("EnableSurface").size(), 0u) << fail;
    // When EnablePDEV itself fails there is no device to disable. With the zero values the device
    // was made and then refused, so it must be disabled once, before any surface exists.
    if (std::strcmp(fail, "EnablePDEV") != 0) {
      EXPECT_EQ(Lines("DisablePDEV").size(), 1u) << fail;
    }
  }
  // The page fails when banding cannot start, or never ends; nothing hangs.
  for (const char* fail : {"StartBanding", "EndlessBands"}) {
    Set(u"Fail", std::string(fail));
    Set(u"Bands", std::string("0,0"));
    HDC dc = Create();
    ASSERT_TRUE(dc) << fail;
    Start(dc);
    StartPage(dc);
    EXPECT_EQ(EndPage(dc), SP_ERROR) << fail;
    EndDoc(dc);
    DeleteDC(dc);
  }
  // The bands of the loop above would still apply, so they are cleared before the next failure is
  // set up.
  Set(u"Bands", std::string());
  Set(u"Fail", std::string("StartDocEvent"));
  HDC dc = Create();
  ClearLog();
  // The document event comes before the driver's StartDoc, so a failure there keeps the document
  // from the driver, and StartPage then finds none open.
  EXPECT_EQ(Start(dc), SP_ERROR);
  EXPECT_EQ(Lines("StartDoc").size(), 0u);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  DeleteDC(dc);
}

TEST_F(Lifecycle, ADriverMayMakeAPrinterDcOfItsOwnInsideTextOut) {
  // The text call has to reach the driver's own TextOut, since the inner DC is made from inside
  // it.
  Set(u"Hooks", HOOK_TEXTOUT);
  Set(u"Reenter", 1);
  HDC dc = Create();
  Start(dc);
  StartPage(dc);
  TextOutW(dc, 5, 5, u"query", 5);
  auto reentered = Lines("Reentered");
  ASSERT_EQ(reentered.size(), 1u) << Log();
  EXPECT_THAT(reentered[0], HasSubstr("dc=1"));
  EXPECT_THAT(reentered[0], HasSubstr("deleted=1"));
  EXPECT_THAT(reentered[0], ::testing::Not(HasSubstr("fonts=0")));
  // The outer page and document must come through the inner DC's creation and deletion unharmed.
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
}

TEST_F(Lifecycle, DeviceCapsComeFromTheDriversDescription) {
  HDC dc = Create();
  ASSERT_TRUE(dc);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 120);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 90);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
  // The pixel diagonal: the root of 300 squared plus 300 squared is 424.26, cut to 424.
  EXPECT_EQ(GetDeviceCaps(dc, ASPECTXY), 424);
  // The printable 120 by 90 plus the offsets on both sides: 10 + 120 + 10 is 140, and 12 + 90 + 12
  // is 114.
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 140);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 114);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), 10);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), 12);
  EXPECT_FALSE(GetDeviceCaps(dc, RASTERCAPS) & RC_BANDING);
  EXPECT_EQ(GetObjectType(dc), OBJ_DC);
  // A memory DC made for the printer reports the printer's resolution.
  HDC memory = CreateCompatibleDC(dc);
  EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(memory, LOGPIXELSY), 300);
  // A memory DC made from no DC reports 96, so the 300 above can only have come from the printer
  // DC.
  EXPECT_EQ(GetDeviceCaps(CreateCompatibleDC(nullptr), LOGPIXELSX), 96);
  DeleteDC(memory);
  // The driver answers the escapes.
  WORD asked = 10962;
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof asked, reinterpret_cast<LPCSTR>(&asked), nullptr), 10265);
  RECT clip;
  // No clip has been selected, so the box is the whole printable area and its right edge equals
  // HORZRES.
  EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
  EXPECT_EQ(clip.right, 120);
  DeleteDC(dc);
}

TEST_F(Lifecycle, FontsListTheFacesTheTextLayerDraws) {
  HDC dc = Create();
  std::vector<std::u16string> faces;
  // The callback captures nothing, so that it converts to a plain function pointer; the list
  // travels through the LPARAM. Returning 1 keeps the enumeration going, while 0 would stop it.
  EnumFontsW(dc, nullptr, [](const LOGFONTW* lf, const TEXTMETRICW*, DWORD type, LPARAM data) {
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    reinterpret_cast<std::vector<std::u16string>*>(data)->push_back(lf->lfFaceName);
    return 1;
  }, reinterpret_cast<LPARAM>(&faces));
  // A superset, as the faces installed may be more than these three.
  EXPECT_THAT(faces, ::testing::IsSupersetOf({std::u16string(u"Arial"), std::u16string(u"Liberation Sans"),
                                              std::u16string(u"Times New Roman")}));
  int count = 0;
  // The lower-case name must still find Arial, and a named face must be reported once.
  EnumFontsW(dc, u"arial", [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM n) {
    ++*reinterpret_cast<int*>(n);
    return 1;
  }, reinterpret_cast<LPARAM>(&count));
  EXPECT_EQ(count, 1);
  DeleteDC(dc);
}

}  // namespace
