// The user-mode job: the device context filled at the start of a document,
// the port a job takes, its end, and the band renderer's spool writes.
#include <gtest/gtest.h>

#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/per_cis.h"
#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/job_start.h"
#include "printing/driver/gdibridge/user_mode/res_syn_binding.h"
#include "printing/printcore/spool_file.h"
#include "printing/printcore/virtual_printer.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Opens its own PerMachine on each call, so the word read is the one stored at that moment,
// including a change a job has made since the last look.
std::uint16_t Bidi() {
  std::int32_t error = 0;
  PerMachine machine(&error);
  return machine.RetrieveWord(u"Bidi");
}
// Stores the word directly, as a user changing the setting would; no job is involved in the call.
void SetBidi(std::uint16_t value) {
  std::int32_t error = 0;
  PerMachine machine(&error);
  machine.StoreWord(u"Bidi", value);
}

// Both Disable calls get the same context, so the second has to cope with a job that has already
// ended and still answer 1.
TEST_F(UserModeTest, AZeroPageDocumentOpensAndClosesAndDisableTwiceIsHarmless) {
  EXPECT_EQ(DCCreate(kDCSizeQuery, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), 775);
  ASSERT_TRUE(OpenJob());
  EXPECT_EQ(job_->deviceType, 1);
  EXPECT_EQ(job_->sizeMark, kDeviceContextSize);
  EXPECT_NE(job_->virtualPrinter, nullptr);
  EXPECT_NE(job_->driverData->rbProcs.RLRenderRPL, nullptr) << "the band renderer is bound";
  EXPECT_EQ(job_->resSynActive, 0u) << "resolution synthesis is not linked yet";
  EXPECT_EQ(Disable(job_), 1);
  EXPECT_EQ(Disable(job_), 1);
  EXPECT_EQ(job_->virtualPrinter, nullptr);
}

// The fixture's job holds the port throughout. QXDrvSplStartDoc is called for the second job all
// the same, and the refusal is looked for at its first write, the start packet.
TEST_F(UserModeTest, ASecondJobOnAHeldPortIsRefused) {
  ASSERT_TRUE(OpenJob());
  DeviceContext* second = QXDrvSplStartDoc(HANDLE(), 8);
  Bytes start = StartDocPacket(SmallPage());
  // Starts at 1 so that the 0 expected below must have been stored by the call.
  DWORD written = 1;
  const std::size_t reports = Reports();
  QXDrvSplWritePrinter(second, start.data().data(), static_cast<DWORD>(start.data().size()), &written);
  EXPECT_EQ(written, 0u) << "-15, reported";
  EXPECT_EQ(Reports(), reports + 1);
  QXDrvSplClose(second);
}

// The stored word goes from 1 to 0 while the jobs are open and back to 1 once both have closed. In
// the last part the 3 stored while a job is open is no longer the job's own 0, so the close must
// not put the old 1 back over it.
TEST_F(UserModeTest, APooledPrintersSecondJobTakesTheNextPortWithBidiOffMeanwhile) {
  PRINTER_INFO_2W info{};
  info.pPortName = const_cast<LPWSTR>(u"LPT1:,LPT2:");
  ASSERT_TRUE(SetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(&info), 0));
  SetBidi(1);
  ASSERT_TRUE(OpenJob());
  // OpenJob puts the new context in job_, so the first one is kept here and set back later for
  // CloseJob to end it too.
  DeviceContext* first = job_;
  EXPECT_EQ(Bidi(), 0) << "switched off while the job picks its port";
  ASSERT_TRUE(OpenJob());
  char16_t port[130] = {};
  job_->perPrinter->GetStr(kPPPort, port, 128);
  EXPECT_EQ(std::u16string(port), u"LPT2:");
  CloseJob();
  job_ = first;
  CloseJob();
  EXPECT_EQ(Bidi(), 1) << "restored";
  ASSERT_TRUE(OpenJob());
  SetBidi(3);  // the user sets it again meanwhile
  CloseJob();
  EXPECT_EQ(Bidi(), 3) << "left alone";
}

TEST_F(UserModeTest, AFaxDocumentTakesTheColourFaxSettingsUnlessOverridden) {
  struct Case {
    const char* what;
    int stored;  // -1: absent
    std::uint8_t overridden;
  };
  for (const Case c : {Case{"absent", -1, 1}, Case{"0", 0, 1}, Case{"nonzero", 1, 0}}) {
    std::int32_t error = 0;
    PerMachine machine(&error);
    // Deleting first makes the absent case real whatever was stored before, and keeps one case
    // from reading the value of the last.
    machine.Delete(u"ColorFaxOverride");
    if (c.stored >= 0) machine.StoreWord(u"ColorFaxOverride", static_cast<std::uint16_t>(c.stored));
    NTDEVMODE devmode = SmallPage();
    SetDocumentName(&devmode, u"__fax__");
    // Four copies are asked for so that the count shows which settings won: 1 with the colour fax
    // settings, 4 when the stored word is nonzero and the document keeps its own.
    devmode.dmPublic.dmFields |= DM_COPIES;
    devmode.dmPublic.dmCopies = 4;
    ASSERT_TRUE(OpenJob(devmode)) << c.what;
    EXPECT_EQ(job_->colorFaxOverride, c.overridden) << c.what;
    EXPECT_EQ(job_->document->copies, c.overridden ? 1 : 4) << c.what;
    CloseJob();
  }
}

TEST_F(UserModeTest, AJobDeletedInTheSpoolerIsAbortedWithBidiRestored) {
  PRINTER_INFO_2W info{};
  info.pPortName = const_cast<LPWSTR>(u"LPT1:,LPT2:");
  ASSERT_TRUE(SetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(&info), 0));
  SetBidi(1);
  DOC_INFO_1W doc{const_cast<LPWSTR>(u"doc"), nullptr, const_cast<LPWSTR>(u"RAW")};
  // The test starts the spooler document itself to get a real job id: SetJobW needs it to delete
  // the job, and the driver's job is started with the same id.
  const DWORD id = StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc));
  ASSERT_NE(id, 0u);
  job_ = QXDrvSplStartDoc(HANDLE(), id);
  Bytes start = StartDocPacket(SmallPage());
  ASSERT_EQ(Write(start), startdoc_packet::kSize);
  QXDrvSplStartPage(job_);
  // The deletion falls between the start of the page and the end of the document, so
  // QXDrvSplEndDoc is the call that has to answer for it.
  ASSERT_TRUE(SetJobW(printer_, id, 0, nullptr, JOB_CONTROL_DELETE));
  const std::size_t reports = Reports();
  // Cleared so that the cancelled code read below has come from QXDrvSplEndDoc.
  SetLastError(0);
  EXPECT_FALSE(QXDrvSplEndDoc(job_)) << "the application's EndDoc fails";
  EXPECT_EQ(GetLastError(), ERROR_PRINT_CANCELLED);
  EXPECT_TRUE(job_->jobData->jobFlags & kJobAborted);
  EXPECT_EQ(Bidi(), 1) << "restored before the document ends";
  EXPECT_EQ(job_->document, nullptr);
  EXPECT_EQ(Reports(), reports) << "aborted, not completed: no close is reported";
  QXDrvSplClose(job_);
  // The context is closed by now, so the fixture's pointer to it is dropped. AbortPrinter then
  // ends the document that the test opened on the printer handle.
  job_ = nullptr;
  AbortPrinter(printer_);
}

TEST_F(UserModeTest, AFailedCloseOfACompletedJobIsReported) {
  ASSERT_TRUE(OpenJob());
  QXDrvSplStartPage(job_);
  // Counted after the page start, so the one further report belongs to QXDrvSplEndDoc. A job
  // deleted in the spooler fails there too, but adds none.
  const std::size_t reports = Reports();
  // The band planning opens the printer's job with the first page; while it
  // plans nothing, no job is open and the close fails (-901).
  EXPECT_FALSE(QXDrvSplEndDoc(job_)) << "the application's EndDoc fails";
  EXPECT_EQ(Reports(), reports + 1);
}

TEST_F(UserModeTest, SpoolWritesKeepTheListPositionsByKind) {
  ASSERT_TRUE(OpenJob());
  DDIPage* page = CurrentDDIPage(job_);  // the job's first page
  ASSERT_NE(page, nullptr);
  const std::uint8_t data[10] = {};
  // No write here starts at 99, so the first expected 0 must have been stored by the call.
  std::uint32_t position = 99;

  // A direct job writes to its temporary display-list file.
  std::strcpy(job_->tempFileName, "C:\\qxtest.tmp");
  OFSTRUCT of;
  job_->tempFile = static_cast<std::uint32_t>(OpenFile(job_->tempFileName, &of, OF_CREATE | OF_READWRITE));
  // The position is where each 10-byte write begins: 0, 10, 20, 30. Kind 1 stores it as the page's
  // black position, kind 2 as its colour position, and kind 0 changes neither, so after the four
  // writes black is 30 and colour still 10.
  struct Write {
    std::uint32_t kind, position, black, colour;
  };
  for (const Write w : {Write{1, 0, 0, 0}, Write{2, 10, 0, 10}, Write{0, 20, 0, 10}, Write{1, 30, 30, 10}}) {
    EXPECT_EQ(RBPAWriteSpool(w.kind, job_, data, 10, &position), 1);
    EXPECT_EQ(position, w.position) << w.kind;
    EXPECT_EQ(page->kListPosition, w.black) << w.kind;
    EXPECT_EQ(page->colorListPosition, w.colour) << w.kind;
  }
  // A spooled job writes to its spool file.
  job_->document->reverseOrder = 1;
  ASSERT_EQ(SFCreateFrontEndSpoolFile(&job_->spoolFile, 1, job_->perPrinter, 0, 0, 0, 0), 0);
  // Read before the write, because the write itself moves the next position on.
  const std::uint32_t next = static_cast<std::uint32_t>(SFNextWritePosition(job_->spoolFile));
  EXPECT_EQ(RBPAWriteSpool(2, job_, data, 10, &position), 1);
  EXPECT_EQ(position, next);
  EXPECT_EQ(page->colorListPosition, next);
  EXPECT_EQ(page->recordLength, 10u);
  SFDestroySpoolFileObject(job_->spoolFile);
  job_->spoolFile = nullptr;
  EXPECT_EQ(RBPAWriteSpool(1, job_, data, 10, &position), 0) << "no spool file";
  EXPECT_EQ(job_->drawError, -512);
  // A failed write of a direct job leaves -10 and the file deleted.
  job_->document->reverseOrder = 0;
  // The -512 of the write without a spool file is cleared, so the -10 below can only come from the
  // next failure.
  job_->drawError = 0;
  _lclose(static_cast<HFILE>(job_->tempFile));
  // Reopened for reading only, which makes the next write to the file fail.
  job_->tempFile = static_cast<std::uint32_t>(OpenFile(job_->tempFileName, &of, OF_READ));
  EXPECT_EQ(RBPAWriteSpool(1, job_, data, 10, &position), 0);
  EXPECT_EQ(job_->drawError, -10);
  EXPECT_EQ(job_->tempFile, 0u);
  EXPECT_EQ(OpenFile("C:\\qxtest.tmp", &of, OF_EXIST), HFILE_ERROR);
}

TEST_F(UserModeTest, RecordingAndReplayMemoryComeFromTheirCollections) {
  ASSERT_TRUE(OpenJob());
  // The two allocations differ in owner and flags and are counted apart: 1000 bytes in
  // largeMemory, 2000 in auxMemory.
  const std::uint32_t recording = RBPAGlobalAlloc(job_, nullptr, 0x62, 1000);
  int replayOwner = 0;
  const std::uint32_t replay = RBPAGlobalAlloc(job_, &replayOwner, 0x42, 2000);
  ASSERT_NE(recording, 0u);
  ASSERT_NE(replay, 0u);
  EXPECT_EQ(job_->largeMemory->GetAmountAllocated(), 1000u);
  EXPECT_EQ(job_->auxMemory->GetAmountAllocated(), 2000u);
  // Past the replay collection's limit: compaction frees nothing, so the
  // block stands alone.
  const std::uint32_t big = RBPAGlobalAlloc(job_, &replayOwner, 0x42, 999000);
  ASSERT_NE(big, 0u);
  EXPECT_EQ(job_->auxMemory->GetAmountAllocated(), 2000u);
  auto* bytes = static_cast<std::uint8_t*>(RBPAGlobalLock(job_, big));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[998999], 0) << "zero-filled";
  RBPAGlobalUnLock(job_, big);
  // Growing the block must keep its handle, and the collection's count goes from 1000 to 3000
  // rather than to 4000.
  EXPECT_EQ(RBPAGlobalReAlloc(job_, 0, recording, 3000, 0), recording);
  EXPECT_EQ(job_->largeMemory->GetAmountAllocated(), 3000u);
  for (std::uint32_t h : {recording, replay, big}) RBPAGlobalFree(job_, h, nullptr);
  EXPECT_EQ(HostBlocksHeld(job_), 0u);
  EXPECT_EQ(RBPALoadLibrary(17), 0u) << "only the 24-bit renderer's id names a library";
}

}  // namespace
}  // namespace gdibridge_test

namespace gdibridge_test {
namespace {

int g_inits = 0, g_deinits = 0;
// Counts the call and hands back the counter's address as a state that is merely not null. It
// answers 1 for family 3 alone, so a job that passed another family would get 0.
std::int32_t FakeInit(void** state, std::int32_t family) {
  ++g_inits;
  *state = &g_inits;
  return family == 3 ? 1 : 0;
}
void FakeDeInit(void*) { ++g_deinits; }
const gdibridge::ResSynCalls kFake{&FakeInit, &FakeDeInit};

// The three starts run on one job in this order: the first turns synthesis on, the other two each
// miss one condition. Over all of them Init is called once and the state it gave is released once.
TEST_F(UserModeTest, ResolutionSynthesisNeedsImageSharpeningAndQualityZero) {
  using namespace gdibridge;
  ASSERT_TRUE(OpenJob());
  SetResSynCalls(&kFake);
  PUBLICPAGEDATA page{};
  job_->pageData = &page;
  struct Case {
    std::uint16_t sharpening, quality;
    std::uint32_t active;
  };
  for (const Case c : {Case{1, 0, 1}, Case{0, 0, 0}, Case{1, 2, 0}}) {
    std::int32_t error = 0;
    PerMachine machine(&error);
    machine.StoreWord(u"ImageSharpening", c.sharpening);
    page.printQuality = c.quality;
    StartResolutionSynthesis(job_);
    EXPECT_EQ(job_->resSynActive, c.active) << c.sharpening << " " << c.quality;
  }
  EXPECT_EQ(g_inits, 1);
  EXPECT_EQ(g_deinits, 1) << "the earlier state is released";
  // The page data lives on this test's stack, so the job must let go of it before the test
  // returns; the fake calls are taken out as well.
  job_->pageData = nullptr;
  SetResSynCalls(nullptr);
}

}  // namespace
}  // namespace gdibridge_test
