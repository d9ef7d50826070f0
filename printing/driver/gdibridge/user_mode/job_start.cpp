// The user-mode start of a job: the spooler-side entries that make and free
// the device context, the start-of-document and start-of-page packets, the
// job's clean-up and Disable.
#include "printing/driver/gdibridge/user_mode/job_start.h"
#include "printing/driver/gdibridge/user_mode/drawing/physical_objects.h"
#include "printing/driver/gdibridge/user_mode/font_query.h"

#include <cstring>
#include <new>

#include "printing/common/cs_library.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/common/per_cis.h"
#include "platform/base/byte_order.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/user_mode/band_planning.h"
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"
#include "printing/driver/gdibridge/user_mode/bidi_switch.h"
#include "printing/driver/gdibridge/user_mode/ddi_objects.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/drawing/dib_cache.h"
#include "printing/driver/gdibridge/user_mode/fill_out_dc.h"
#include "printing/driver/gdibridge/user_mode/packet_dispatcher.h"
#include "printing/driver/gdibridge/user_mode/res_syn_binding.h"
#include "printing/driver/gdibridge/user_mode/spooler_calls.h"
#include "printing/printcore/list.h"
#include "printing/printcore/spool_file.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kNoMemory = -3;
constexpr std::int32_t kFault = -16;

// Returns 0 for a normal start, 1 for a fax job that was abandoned and a negative code for an
// error. UMStartDoc tells the three apart, so a new success value must not be 1. Each set-up step
// runs only if the one before it did not fail.
std::int32_t FirstStart(DeviceContext* c, const NTDEVMODE& devmode) {
  std::int32_t result = NT_FillOutDC(c, devmode, kFillFirstStart);
  if (result >= 0) result = DCGetVP(c);
  if (result >= 0) result = ResetDriverData(c);
  if (result >= 0) result = LoadAndSetupRBPA(c);
  if (result < 0) return result;
  // A list that is already there is kept with its brushes. The nothrow form turns a failed
  // allocation into kNoMemory instead of an exception.
  if (c->jobData->brushList == nullptr) {
    c->jobData->brushList = new (std::nothrow) List();
    if (c->jobData->brushList == nullptr) return kNoMemory;
  }
  if (c->faxMode != kFaxNone) {
    std::uint16_t id = 0;
    if (VP_StartFax(&c->faxJob, c->faxData, &id) != 0) {
      // The fax cannot be scheduled: the job is abandoned, its start
      // succeeds and every page start fails.
      c->jobData->jobFlags = kJobAborted;
      // The abort flag has to be set before this call: CleanupNTJob tests it to decide whether the
      // document is aborted and destroyed.
      CleanupNTJob(c);
      // UMStartPage looks for this state and refuses every page.
      c->jobState = kJobStateFaxAbandoned;
      return 1;
    }
    // An id of 0 leaves faxMode and faxId as they were.
    if (id != 0) {
      c->faxMode = kFaxScheduled;
      c->faxId = id;
    }
  }
  return 0;
}

// The devmode comes by value, so the paper size can be replaced here without changing the caller's
// copy.
std::int32_t Restart(DeviceContext* c, NTDEVMODE devmode) {
  // A frozen N-up or booklet job keeps its paper; after a failed reset there
  // is no current page, and the packet's paper size stays.
  const Document* document = c->document;
  if (document != nullptr && document->IsConfigFrozen() && (document->IsNUpJob() || document->IsBookletJob()) &&
      c->pageData != nullptr)
    devmode.dmPublic.dmPaperSize = static_cast<SHORT>(c->pageData->paperSize);
  std::int32_t result = NT_FillOutDC(c, devmode, kFillReset);
  if (result >= 0) result = ResetPageData(c);
  return result;
}

// The walk ends after pageCount nodes or at a null link, whichever comes first. The next pointer
// is read before the node's block is given back.
void FreePageNodes(DeviceContext* c) {
  PAGENODE* node = c->firstPageNode;
  for (std::uint32_t i = 0; i < c->pageCount && node != nullptr; ++i) {
    PAGENODE* next = node->next;
    if (c->memory != nullptr) c->memory->DeleteBlockPtr(node);
    node = next;
  }
  c->firstPageNode = c->lastPageNode = nullptr;
}

}  // namespace

void StartResolutionSynthesis(DeviceContext* c) {
  const ResSynCalls& calls = ResSynBinding();
  // The old state is released first, and both fields are cleared, so a restarted document neither
  // keeps two states nor uses a stale one.
  if (c->resSynActive && c->resSynState != nullptr) calls.deinit(c->resSynState);
  c->resSynState = nullptr;
  c->resSynActive = 0;
  std::int32_t error = 0;
  PerMachine machine(&error);
  const bool sharpening = machine.RetrieveOrStoreWord(u"ImageSharpening", std::uint16_t{1}) != 0;
  // Without page data this is false and synthesis stays off.
  const bool quality0 = c->pageData != nullptr && c->pageData->printQuality == 0;
  const std::int32_t architecture = CSSystemArchitecture();
  const bool processor = architecture >= 3 && architecture != 6 && CSHaveFloatingPoint() != 0;
  const std::int32_t family = CSGetOSVersion();
  // The init call stands last so that a state is made only when every other condition holds. With
  // sharpening on, quality 0, architecture 5, floating point and family 2 it is called with 2; a
  // result of 0 leaves resSynActive at 0.
  if (sharpening && quality0 && processor && (family == 2 || family == 3) && calls.init(&c->resSynState, family) != 0)
    c->resSynActive = 1;
}

std::int32_t UMStartDoc(DeviceContext* c) {
  const std::uint8_t* packet = TakeBytes(c, startdoc_packet::kSize);
  // A packet that cannot be taken ends the start without a report, unlike the negative results
  // below.
  if (packet == nullptr) return 0;
  NTDEVMODE devmode;
  // Ties the structure's size to the room between the two packet offsets, so the copy cannot run
  // into the restart word.
  static_assert(sizeof devmode == startdoc_packet::kRestart - startdoc_packet::kDevmode);
  std::memcpy(&devmode, packet + startdoc_packet::kDevmode, sizeof devmode);  // a stored layout
  const bool restart = lumaro::LoadLE32(packet + startdoc_packet::kRestart) != 0;
  std::int32_t result = restart ? Restart(c, devmode) : FirstStart(c, devmode);
  // Leaves before synthesis and the DIB cache are set up, because the job's clean-up has already
  // run.
  if (result == 1) return 1;  // an abandoned fax job
  if (result < 0) {
    ReportJobError(c, result);
    return 0;
  }
  StartResolutionSynthesis(c);
  CreateDibCache(c);
  return 1;
}

std::int32_t UMStartPage(DeviceContext* c) {
  // Tested before the packet is taken, so an abandoned job consumes nothing here.
  if (c->jobState == kJobStateFaxAbandoned) return 0;
  if (TakeBytes(c, kControlPacketSize) == nullptr) return 0;
  // ControlNEXTBAND needs both as arguments; the page start does not use them afterwards. A result
  // other than 1 counts as a fault.
  std::int16_t point[2], rect[4];
  if (ControlNEXTBAND(c, point, rect) != 1) {
    ReportJobError(c, kFault);
    return 0;
  }
  return 1;
}

// Runs on contexts in different stages, from a failed fax start as well as from Disable, so the
// steps test the pointers they need. Pointers to freed objects are cleared, which lets a second
// call pass over them.
std::int32_t CleanupNTJob(DeviceContext* c) {
  if (c->resSynActive) {
    if (c->resSynState != nullptr) ResSynBinding().deinit(c->resSynState);
    c->resSynState = nullptr;
    c->resSynActive = 0;
  }
  if (c->driverData != nullptr && c->driverData->pageObject != nullptr) {
    Page* page = c->driverData->pageObject;
    page->DestroyPage(c, 0);
    delete page;
    c->driverData->pageObject = nullptr;
    // Cleared together with the page object, so that later tests of c->pageData find null and not
    // freed storage.
    c->page = nullptr;
    c->pageData = nullptr;
  }
  c->pageSpooling[1] = 0;
  // The two branches exclude each other: a spooled job gives up its page nodes, and an aborted job
  // that is not spooled gives up its document.
  if (c->perPrinter != nullptr && IsSpooledJob(c)) {
    FreePageNodes(c);
    if (c->spoolFile != nullptr) SFGetFileName(c->spoolFile, c->spoolFileName, 72);
  } else if (c->jobData != nullptr && (c->jobData->jobFlags & kJobAborted)) {
    DocAbortDocument(c->document, c, kCancelRequested, kDriverModeAbort);
    DocDestroy(c->document);
    c->document = nullptr;
  }
  // Both results are kept so that a failed reset does not skip the port. The reset error wins: -3
  // and -1 give -3, while 0 and -1 give -1.
  const std::int32_t reset = ResetDriverData(c);
  const std::int32_t freed = c->perPrinter != nullptr ? SetVPPortNotBusy2(c->perPrinter) : 0;
  return reset < 0 ? reset : freed;
}

std::int32_t Disable(DeviceContext* c) {
  if (!ValidContext(c)) return 1;
  if (c->jobData != nullptr && c->jobData->bidiSwitched) {
    RestoreBidiValue(c->jobData->savedBidi);
    c->jobData->bidiSwitched = FALSE;  // once: a second restore could undo the user's choice
  }
  c->bandPlanning[0] = c->bandPlanning[1] = 0;
  // Must come before driverData is deleted, because the page object is reached through it. Its
  // result is ignored so that the rest is still taken apart.
  CleanupNTJob(c);
  DeleteDibCache(c);
  DeleteObjectCache(c);
  if (DRIVERDATA* data = c->driverData) {
    // The loop variable is a reference to the array slot, so setting it to null clears the slot
    // itself. Each recorder is closed before its block is freed.
    for (RBPAGEHANDLE*& recorder : data->openRecorders) {
      if (recorder == nullptr) continue;
      if (data->rbProcs.RBClosePage != nullptr) data->rbProcs.RBClosePage(recorder, c);
      if (c->memory != nullptr) c->memory->DeleteBlockPtr(recorder);
      recorder = nullptr;
    }
    // Follows the loop, which still calls through rbProcs.
    UnloadRBPA(c);
    delete data;
    c->driverData = nullptr;
  }
  // The context object is left to the caller: QXDrvSplClose still reads jobData and then deletes
  // it.
  DCDestroy(c, 1);
  return 1;
}

// The smart pointers free what was made if a later step fails. On success ownership passes to the
// caller, who ends it with QXDrvSplClose; failures and exceptions both come back as null.
DeviceContext* QXDrvSplStartDoc(HANDLE printer, DWORD jobId) {
  try {
    auto context = std::unique_ptr<DeviceContext>(new (std::nothrow) DeviceContext());
    if (!context) return nullptr;
    auto job = std::unique_ptr<UMJOBDATA>(new (std::nothrow) UMJOBDATA());
    if (!job) return nullptr;
    job->printerHandle = printer;
    job->jobId = jobId;
    job->jobFlags = kJobOpen;
    job->blockSize = kJobDataSize;
    context->jobData = job.release();
    context->jobId = jobId;
    return context.release();
  } catch (...) {
    return nullptr;
  }
}

std::int32_t QXDrvSplStartPage(DeviceContext* c) {
  if (c == nullptr || c->jobData == nullptr) return 0;
  // The flags are added, so kJobOpen stays set.
  c->jobData->jobFlags |= kJobPageOpen | kJobPageStarted;
  return 1;
}

void QXDrvSplClose(DeviceContext* c) {
  if (c == nullptr) return;
  // An exception from Disable is swallowed so that the job data and the context are still freed.
  try {
    Disable(c);
  } catch (...) {
  }
  // Freed only after Disable, which reads the saved bidi value and the job flags from it.
  if (UMJOBDATA* job = c->jobData) {
    job->blockSize = 0;
    FreeInstalledFontFaceNames(job);
    if (job->brushList != nullptr) {  // a job closed without its end
      while (void* brush = job->brushList->GetHead()) FreeBrushRecord(static_cast<OURBRUSHOBJ*>(brush));
      delete job->brushList;
    }
    delete job;
    c->jobData = nullptr;
  }
  c->sizeMark = 0;
  delete c;
}

// The entries are matched by position, so their order must follow the members of JobEntryTable.
JobEntryTable gJobEntries{&QXDrvSplStartDoc, &QXDrvSplStartPage, &QXDrvSplEndDoc, &QXDrvSplClose,
                          &QXDrvSplWritePrinter};

}  // namespace gdibridge
