// The user-mode end of a document and the job abort. The end asks the
// spooler whether the user deleted the job, frees the brushes, reads a
// spooled job's pages back and has the document print them, and releases
// the document and the spool file.
//
// Mended: a job the user deleted is marked aborted and "Bidi" restored as
// before, and then ended through the document's abort path with its spool
// file destroyed, instead of being rendered and printed all the same. A
// failure while the pages are read back aborts the document and destroys
// the spool file, instead of leaving the printer's job open and the file
// behind. A failure of the document's end other than the user's cancel is
// reported for the printer. The end answers whether the job was printed
// whole, so that the application's EndDoc fails for a job that was cancelled
// (in the spooler or at the duplex prompt) or failed; it used to succeed.
#include <string>
#include <vector>

#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/print/winspool.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_per_printer.h"
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"
#include "printing/driver/gdibridge/user_mode/bidi_switch.h"
#include "printing/driver/gdibridge/user_mode/ddi_objects.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/spooler_calls.h"
#include "printing/printcore/list.h"
#include "printing/printcore/spool_file.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kNoMemory = -3;

bool DeletedInSpooler(DeviceContext* c) {
  if (c->perPrinter == nullptr) return false;
  char16_t name[kPPMaxName + 1] = {};
  if (c->perPrinter->GetStr(kPPName, name, kPPMaxName + 1) != 0) return false;
  HANDLE printer;
  if (!OpenPrinterW(name, &printer, nullptr)) return false;
  bool deleted = false;
  DWORD needed = 0;
  GetJobW(printer, c->jobId, 1, nullptr, 0, &needed);
  if (needed >= sizeof(JOB_INFO_1W)) {
    std::vector<BYTE> buffer(needed);
    if (GetJobW(printer, c->jobId, 1, buffer.data(), needed, &needed)) {
      const DWORD status = reinterpret_cast<const JOB_INFO_1W*>(buffer.data())->Status;
      deleted = (status & (JOB_STATUS_DELETED | JOB_STATUS_DELETING)) != 0;
    }
  }
  ClosePrinter(printer);
  return deleted;
}

void DestroyBrushList(UMJOBDATA* job) {
  if (job->brushList == nullptr) return;
  while (void* brush = job->brushList->GetHead()) FreeBrushRecord(static_cast<OURBRUSHOBJ*>(brush));
  delete job->brushList;
  job->brushList = nullptr;
}

// The spool file object, and its file with it: a front end keeps its file
// when its object is destroyed.
void DestroySpoolFile(DeviceContext* c) {
  if (c->spoolFile == nullptr) return;
  char16_t wide[MAX_PATH] = {};
  SFGetFileName(c->spoolFile, wide, MAX_PATH);
  SFDestroySpoolFileObject(c->spoolFile);
  c->spoolFile = nullptr;
  std::string name;
  for (const char16_t* w = wide; *w; ++w) name.push_back(static_cast<char>(*w));
  if (!name.empty()) DeleteFile(name.c_str());
}

void AbortTheDocument(DeviceContext* c) {
  DocAbortDocument(c->document, c, kCancelRequested, kDriverModeAbort);
  DocDestroy(c->document);
  c->document = nullptr;
  DestroySpoolFile(c);
}

// Reopens a spooled job's file for reading and hands the document a page
// object for each recorded page.
std::int32_t ReadBackPages(DeviceContext* c) {
  if (c->virtualPrinter == nullptr) return kVPNotFound;
  std::int32_t result = c->virtualPrinter->OpenJob(c, &c->vpJob);
  if (result < 0) return result;
  if (c->spoolFile != nullptr) {
    SFGetFileName(c->spoolFile, c->spoolFileName, 72);
    SFDestroySpoolFileObject(c->spoolFile);
    c->spoolFile = nullptr;
    if ((result = SFCreateBackEndSpoolFile(&c->spoolFile, c->spoolFileName)) < 0) return result;
  }
  c->createParam = c->cancelState = 1;
  // The page object made for a page after the last one is not needed: the
  // spooled pages take its place.
  if (c->driverData != nullptr && c->driverData->pageObject != nullptr) {
    Page* unused = c->driverData->pageObject;
    unused->DestroyPage(c, 1);
    delete unused;
  }
  PAGENODE* node = c->firstPageNode;
  for (std::uint16_t number = 1; number <= c->pageCount && node != nullptr; ++number) {
    auto* page = new (std::nothrow) DDIPage(c, number, nullptr, &result);
    if (page == nullptr) return kNoMemory;
    c->page = page;
    c->pageData = &page->pageData;
    if (c->driverData != nullptr) c->driverData->pageObject = page;
    if (result >= 0) result = page->RegisterPageNode(c->spoolFile, *node);
    if (result < 0) {
      delete page;
      c->page = nullptr;
      c->pageData = nullptr;
      if (c->driverData != nullptr) c->driverData->pageObject = nullptr;
      return result;
    }
    // The document owns the page from here on, also when it refuses it.
    if (c->driverData != nullptr) c->driverData->pageObject = nullptr;
    if ((result = DocRegisterPage(c->document, c, page)) < 0) return result;
    PAGENODE* next = node->next;
    c->firstPageNode = next;
    if (c->memory != nullptr) c->memory->DeleteBlockPtr(node);
    node = next;
  }
  c->firstPageNode = c->lastPageNode = nullptr;
  return 0;
}

// 0 when the job was printed whole, else why not.
std::int32_t EndTheDocument(DeviceContext* c, bool deleted) {
  if (deleted) {
    AbortTheDocument(c);
    return kDocCancelled;
  }
  if (IsSpooledJob(c)) {
    if (const std::int32_t result = ReadBackPages(c); result < 0) {
      AbortTheDocument(c);
      ReleaseImageServerJob(c, 1);
      return result;
    }
  }
  std::int32_t result = c->document != nullptr ? DocDocumentComplete(c->document, c) : 0;
  DocDestroy(c->document);
  c->document = nullptr;
  if (c->spoolFile != nullptr) {
    SFDestroySpoolFileObject(c->spoolFile);
    c->spoolFile = nullptr;
  }
  if (result < 0 && result != kDocCancelled) BrmHandleError(result, c->perPrinter, -1);
  ReleaseImageServerJob(c, 0);
  return result;
}

BOOL EndFailed(std::int32_t result) {
  SetLastError(result == kDocCancelled ? ERROR_PRINT_CANCELLED
               : result == kNoMemory   ? ERROR_NOT_ENOUGH_MEMORY
                                       : ERROR_GEN_FAILURE);
  return FALSE;
}

}  // namespace

BOOL QXDrvSplEndDoc(DeviceContext* c) {
  if (c == nullptr || c->jobData == nullptr) return TRUE;
  try {
    const bool deleted = DeletedInSpooler(c);
    if (deleted) QXDrvSplAbort(c);
    DestroyBrushList(c->jobData);
    DWORD& flags = c->jobData->jobFlags;
    flags |= kJobEnded;
    if (flags & kJobPageOpen) flags |= kJobAborted;
    if (!(flags & kJobPageStarted)) {
      ReleaseImageServerJob(c, 0);
      return TRUE;
    }
    const std::int32_t result = EndTheDocument(c, deleted);
    return result < 0 ? EndFailed(result) : TRUE;
  } catch (...) {
    return EndFailed(kDocNotRendered);
  }
}

void QXDrvSplAbort(DeviceContext* c) {
  if (c == nullptr || c->jobData == nullptr) return;
  try {
    if (c->jobData->bidiSwitched) {
      RestoreBidiValue(c->jobData->savedBidi);
      c->jobData->bidiSwitched = FALSE;
    }
    c->jobData->jobFlags |= kJobAborted;
    ReleaseImageServerJob(c, 1);
  } catch (...) {
  }
}

}  // namespace gdibridge
