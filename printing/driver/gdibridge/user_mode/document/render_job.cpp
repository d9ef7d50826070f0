// When registered pages print: a page of a job that need not be spooled as
// soon as it is registered, a spooled job's pages all at the document's end,
// one physical page after the other, stopping at the first failure; and the
// close or abort of the virtual printer's job.
//
// Mended: a job whose pages printed but whose close failed ends with the
// close's failure; it used to be dropped, so a failed job ended with 0. A
// two-pass duplex job without its prompt prints single-sided (in the order
// and collation duplex gave it) instead of stopping after its fronts. A
// spooled job kept every page's replay open until its end (a few hundred KB
// a page); a page's replays now close once its physical page is out, and a
// later copy reads the page again from the spool file.
#include <algorithm>

#include "platform/kernel/debug_output.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {

std::int32_t Document::RenderPhysicalPage(DeviceContext* context, std::uint16_t logicalPage) {
  if (IsNUpJob()) return RenderNUPPage(context, logicalPage);
  if (IsPosterJob()) return RenderPosterPage(context, logicalPage);
  if (IsVGJob()) return RenderVIEWGROWPage(context, logicalPage);
  return RenderSimplePage(context, logicalPage);
}

Document::ShownPages Document::PagesShownOn(std::uint32_t physicalPage) const {
  if (JobWizardIsPageBlank(physicalPage)) return {};
  const std::uint32_t first = JobWizardQueryLogPage(physicalPage);
  const std::uint32_t end = std::min<std::uint32_t>(first + (IsNUpJob() ? pagesPerSheet : 1), pages.Count());
  return {first, end};
}

// A page's replays stay open while the next physical page shows it too (the
// copies of an uncollated job), and are closed otherwise: a job holds the
// replays of one sheet side, however many pages it has.
void Document::ReleasePagesDone(DeviceContext* context, std::uint32_t physicalPage, std::uint32_t total) {
  const ShownPages done = PagesShownOn(physicalPage);
  const ShownPages next = physicalPage + 1 < total ? PagesShownOn(physicalPage + 1) : ShownPages{};
  for (std::uint32_t page = done.first; page < done.end; ++page)
    if (page < next.first || page >= next.end) pages.ReleasePage(context, static_cast<std::uint16_t>(page));
}

std::int32_t Document::RegisterPage(DeviceContext* context, Page* page) {
  if (!ValidContext(context) || page == nullptr) {
    BrmLogInternalError(kDocInvalidContext, __FILE__, __LINE__);
    return kDocInvalidContext;
  }
  if (std::int32_t result = pages.Add(page); result != 0) return result;
  if (DocNeedsJobSpooled()) return 0;  // it waits for the document's end
  // An N-up job never gets here: it is always spooled.
  for (std::uint32_t copy = 0; copy < copies; ++copy) {
    std::int32_t result = IsPosterJob() ? RenderPosterPage(context, 0)
                          : IsVGJob()   ? RenderVIEWGROWPage(context, 0)
                                        : RenderSimplePage(context, 0);
    if (result < 0) {
      pages.DestroyPageList(context);
      return result;
    }
  }
  return pages.DestroyPageList(context);
}

std::int32_t Document::RenderJob(DeviceContext* context) {
  std::int32_t result = 0;
  if (pages.Count() != 0) {
    if (IsMultiPageDuplexJob() && !DuplexPromptAvailable()) {
      OutputDebugString("gdibridge: no duplex prompt; the job prints single-sided\n");
      duplex = 0;
    }
    const std::uint32_t total = JobWizardQueryNumPhysPages();
    const bool twoPasses = IsMultiPageDuplexJob();
    for (std::uint32_t i = 0; i < total && result >= 0; ++i) {
      if (twoPasses && i == total / 2) {
        context->paperSource = 1;  // the encapsulator picks the backs' paper source by it
        if ((result = AskUserToReinsertPaper(context)) < 0) break;
      }
      if (JobWizardIsPageBlank(i))
        result = context->virtualPrinter != nullptr ? context->virtualPrinter->PickAndKick(context) : 0;
      else
        result = RenderPhysicalPage(context, static_cast<std::uint16_t>(JobWizardQueryLogPage(i)));
      if (result >= 0) ReleasePagesDone(context, i, total);
    }
  }
  const std::int32_t destroyed = pages.DestroyPageList(context);
  return result != 0 ? result : destroyed;
}

std::int32_t Document::DocumentComplete(DeviceContext* context) {
  const std::int32_t result = pages.Count() != 0 ? RenderJob(context) : 0;
  if (result == 0) {
    const std::int32_t closed = Cleanup(context, kCancelNone, kDriverModeNormal, kCleanupClose);
    return closed < 0 ? closed : 0;
  }
  // A cancel at the duplex prompt closes a job that was not spooled
  // normally; every spooled job (the only kind with a prompt) is aborted.
  const bool closeNormally = result == kDocCancelled && !DocNeedsJobSpooled();
  Cleanup(context, kCancelNone, kDriverModeNormal, closeNormally ? kCleanupClose : kCleanupAbort);
  return result;
}

std::int32_t Document::Cleanup(DeviceContext* context, CANCEL_STATE cancel, DRIVER_MODE mode, std::uint16_t how) {
  configFrozen = 0;
  if (std::int32_t result = pages.DestroyPageList(context); result < 0) return result;
  VirtualPrinter* printer = context->virtualPrinter;
  if (printer == nullptr) return 0;
  return how == kCleanupAbort ? printer->AbortJob(context, cancel, mode) : printer->CloseJob(context, context->vpJob);
}

}  // namespace gdibridge
