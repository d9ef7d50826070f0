// The document object: its defaults, its configuration from the devmode or
// from another document, its layout queries, and the plain functions the
// rest of the driver reaches it through.
//
// Mended: a devmode asking for 0 copies (or a negative count, its field is a
// signed 16-bit value) prints one, as SetCopyCount and the devmode merge
// take 0; left as it stands such a job would print nothing and report
// success.
//
// Mended: collation no longer turns on reverse order, so collated copies
// (1, 2, 3, 1, 2, 3) and uncollated ones (1, 1, 2, 2, 3, 3) both follow the
// document's page order; before, collated copies alone came out last page
// first.
#include "printing/driver/gdibridge/user_mode/document/document.h"

#include <new>

#include "printing/common/cs_library.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/fax_document.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::uint16_t kMaxPosterTiles = 10;
constexpr SHORT kDuplexVertical = 2;
constexpr SHORT kDuplexHorizontal = 3;
constexpr std::uint16_t kLandscape = 2;
constexpr std::uint16_t kPaperA4 = 9;

}  // namespace

Document::Document(DeviceContext* context, std::int32_t* result) {
  *result = 0;
  if (!ValidContext(context)) {
    BrmLogInternalError(kDocInvalidContext, __FILE__, __LINE__);
    *result = kDocInvalidContext;
  }
}

Document::~Document() = default;

std::int32_t Document::GetConfigFromDevmode(const NTDEVMODE* devmode, std::uint16_t orientation) {
  if (configFrozen || devmode == nullptr) return 0;
  const DEVMODEW& pub = devmode->dmPublic;
  const BRENMARDEVMODE& own = devmode->dmPrivate;
  if (pub.dmFields & DM_COPIES) copies = pub.dmCopies > 0 ? static_cast<std::uint16_t>(pub.dmCopies) : 1;
  else if (copies == 0) copies = 1;
  // Collated copies come out in the document's page order, as uncollated
  // ones do; only the private reverse order (and duplex, below) reverses.
  const bool collated = (pub.dmFields & DM_COLLATE) && pub.dmCollate != 0 && copies > 1;
  reverseOrder = own.reverseOrder != 0 ? 1 : 0;
  collateCopies = reverseOrder || collated ? 1 : 0;
  if ((pub.dmFields & DM_DUPLEX) || CSGetOSVersion() == 1) {
    if (pub.dmDuplex == kDuplexVertical) {
      duplex = 1;
      longEdgeBinding = orientation != kLandscape;
    } else if (pub.dmDuplex == kDuplexHorizontal) {
      duplex = 1;
      longEdgeBinding = orientation == kLandscape;
    } else {
      duplex = 0;
    }
  }
  mirror = own.mirror;
  pagesPerSheet = own.pagesPerSheet;
  posterTiles = own.posterTiles;
  viewGrow = own.viewGrow;
  viewGrowByPercent = own.viewGrowByPercent;
  viewGrowPercent = own.viewGrowPercent;
  viewGrowPaper = own.viewGrowPaper;
  nUpOptions = {static_cast<BOOL>(own.nUpOptions.leftToRight), static_cast<BOOL>(own.nUpOptions.topToBottom),
                static_cast<BOOL>(own.nUpOptions.acrossFirst), static_cast<BOOL>(own.nUpOptions.drawBorders)};
  posterMarks = own.posterMarks;
  layoutOption = own.layoutOption;
  if (own.banner == 1) {
    collateCopies = 1;
    mirror = reverseOrder = duplex = 0;
    viewGrow = 0;
    pagesPerSheet = posterTiles = 1;
  }
  if (duplex) reverseOrder = collateCopies = 1;
  if (pagesPerSheet < 1) pagesPerSheet = 1;
  if (posterTiles < 1) posterTiles = 1;
  if (posterTiles > kMaxPosterTiles) posterTiles = kMaxPosterTiles;
  if (posterTiles > 1) duplex = 0;
  const int layouts = (posterTiles > 1) + (pagesPerSheet > 1) + (viewGrow == 1);
  if (layouts > 1) {
    posterTiles = pagesPerSheet = 1;
    viewGrow = 0;
  }
  ConfigureNUpWizard();
  return 0;
}

std::int32_t Document::GetConfigFromOtherDocument(const Document* other) {
  if (configFrozen || other == nullptr) return 0;
  configFrozen = other->configFrozen;
  reverseOrder = other->reverseOrder;
  collateCopies = other->collateCopies;
  duplex = other->duplex;
  longEdgeBinding = other->longEdgeBinding;
  mirror = other->mirror;
  pagesPerSheet = other->pagesPerSheet;
  posterTiles = other->posterTiles;
  viewGrow = other->viewGrow;
  nUpOptions = other->nUpOptions;
  posterMarks = other->posterMarks;
  layoutOption = other->layoutOption;
  viewGrowByPercent = other->viewGrowByPercent;
  viewGrowPercent = other->viewGrowPercent;
  viewGrowPaper = other->viewGrowPaper;
  copies = other->copies;
  return 0;
}

void Document::ConfigureNUpWizard() {
  if (!IsNUpJob()) {
    nUpWizard.Reset();
    return;
  }
  nUpWizard.pageletCount = pagesPerSheet;
  if (!nUpWizard.QueryIsNLegal()) pagesPerSheet = 1;
  nUpWizard.nUpOptions = nUpOptions;
}

BOOL Document::IsMultiPageDuplexJob() const { return duplex && JobWizardQueryNumRealPagesPerCopy() > 1; }

BOOL Document::IsOrientationSwapped() const { return IsNUpJob() && nUpWizard.QueryReverseOrientation(); }

BOOL Document::DocNeedsJobSpooled() const {
  return duplex || reverseOrder || IsNUpJob() || (copies > 1 && collateCopies);
}

void Document::VGForceVIEWGROW() {
  viewGrow = 1;
  viewGrowByPercent = 0;
  viewGrowPercent = 100;
  viewGrowPaper = kPaperA4;
}

BOOL Document::VGChangesPaperSize(std::uint16_t* paper) const {
  if (paper == nullptr) return FALSE;
  if (viewGrow == 1 && !viewGrowByPercent) {
    *paper = viewGrowPaper;
    return TRUE;
  }
  *paper = 0;
  return FALSE;
}

std::int32_t Document::SetCopyCount(std::uint16_t count) {
  if (count == 0) {
    copies = 1;
    BrmLogInternalError(kDocZeroCopies, __FILE__, __LINE__);
    return kDocZeroCopies;
  }
  copies = count;
  return 0;
}

std::int32_t Document::AbortDocument(DeviceContext* context, CANCEL_STATE cancel, DRIVER_MODE mode) {
  return Cleanup(context, cancel, mode, kCleanupAbort);
}

std::int32_t DocCreate(Document** document, DeviceContext* context) {
  std::int32_t result = 0;
  *document = context->faxMode != kFaxNone ? new (std::nothrow) FAXDocument(context, &result)
                                           : new (std::nothrow) Document(context, &result);
  return *document == nullptr ? kDocNoMemory : result;
}

std::int32_t DocDestroy(Document* document) {
  delete document;
  return 0;
}

std::int32_t DocAbortDocument(Document* document, DeviceContext* context, CANCEL_STATE cancel, DRIVER_MODE mode) {
  return document == nullptr ? 0 : document->AbortDocument(context, cancel, mode);
}

std::int32_t DocRegisterPage(Document* document, DeviceContext* context, Page* page) {
  return document->RegisterPage(context, page);
}

std::int32_t DocDocumentComplete(Document* document, DeviceContext* context) {
  return document->DocumentComplete(context);
}

BOOL DocIsOrientationSwapped(Document* document) { return document->IsOrientationSwapped(); }

}  // namespace gdibridge
