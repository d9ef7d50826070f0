// The job's document: the job layout between the page objects and the
// virtual printer. It takes the layout from the devmode (copies, collation,
// reverse order, manual duplex, N-up, poster tiles, VIEWGROW scaling),
// decides when registered pages print and in which order, how often and on
// which side of a sheet, calls a page renderer for each printed side, and
// asks the user to turn the stack over between the two passes of a manual
// duplex job.
//
// Page arithmetic is done in 32 bits: a job's physical page count (sheet
// sides times copies) passes 16 bits well within what a devmode asks for.
#pragma once

#include <cstdint>

#include "printing/driver/devmode/nt_devmode.h"
#include "printing/driver/gdibridge/user_mode/document/nup_wizard.h"
#include "printing/driver/gdibridge/user_mode/document/page_list.h"
#include "printing/printcore/page_types.h"
#include "printing/printcore/vp_capabilities.h"

class BITMAP_OBJ;

namespace gdibridge {

struct DeviceContext;
struct DDIPAGEDATA;

// Results of the document.
inline constexpr std::int32_t kDocNoMemory = -3;
inline constexpr std::int32_t kDocInvalidContext = -4;
inline constexpr std::int32_t kDocCancelled = -6;
inline constexpr std::int32_t kDocZeroCopies = -14;
inline constexpr std::int32_t kDocNotRendered = -16;

// Cleanup's how.
inline constexpr std::uint16_t kCleanupAbort = 1;
inline constexpr std::uint16_t kCleanupClose = 2;

class Document {
 public:
  Document(DeviceContext* context, std::int32_t* result);
  virtual ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // how 1 aborts the virtual printer's job, any other how closes it.
  virtual std::int32_t Cleanup(DeviceContext* context, CANCEL_STATE cancel, DRIVER_MODE mode, std::uint16_t how);
  virtual std::int32_t RenderSimplePage(DeviceContext* context, std::uint16_t logicalPage);

  void FreezeConfig() { configFrozen = 1; }
  BOOL IsConfigFrozen() const { return configFrozen; }
  std::int32_t GetConfigFromDevmode(const NTDEVMODE* devmode, std::uint16_t orientation);
  std::int32_t GetConfigFromOtherDocument(const Document* other);
  void ConfigureNUpWizard();

  BOOL IsNUpJob() const { return pagesPerSheet > 1; }
  BOOL IsVGJob() const { return viewGrow == 1; }
  BOOL IsPosterJob() const { return posterTiles > 1; }
  BOOL IsBookletJob() const { return FALSE; }  // no configuration makes one
  BOOL IsDuplexJob() const { return duplex; }
  BOOL IsReverseOrderJob() const { return reverseOrder; }
  std::uint32_t IsJobMirrored() const { return mirror; }
  BOOL IsMultiPageDuplexJob() const;
  BOOL IsOrientationSwapped() const;
  BOOL DocNeedsJobSpooled() const;
  void VGForceVIEWGROW();
  BOOL VGChangesPaperSize(std::uint16_t* paper) const;
  std::int32_t SetCopyCount(std::uint16_t count);

  std::int32_t AbortDocument(DeviceContext* context, CANCEL_STATE cancel, DRIVER_MODE mode);
  std::int32_t RegisterPage(DeviceContext* context, Page* page);
  std::int32_t DocumentComplete(DeviceContext* context);
  std::int32_t RenderJob(DeviceContext* context);

  std::uint32_t JobWizardQueryNumRealPagesPerCopy() const;
  std::uint32_t JobWizardQueryNumPhysPages() const;
  // The second argument is not used.
  std::uint32_t JobWizardQueryLogPage(std::uint32_t physicalPage, int unused = 0) const;
  BOOL JobWizardIsPageBlank(std::uint32_t physicalPage) const;
  // 0 to go on with the backs, -6 when the user cancels or the prompt
  // cannot be bound.
  std::int32_t AskUserToReinsertPaper(DeviceContext* context);
  // Whether the prompt between the passes can be shown.
  static bool DuplexPromptAvailable();

  const PageList& Pages() const { return pages; }

  // The page renderers of the layouts (nup_page.cpp, poster_page.cpp,
  // viewgrow_page.cpp); each answers 0 or a negative error.
  std::int32_t RenderNUPPage(DeviceContext* context, std::uint16_t logicalPage);
  std::int32_t RenderPosterPage(DeviceContext* context, std::uint16_t logicalPage);
  std::int32_t RenderVIEWGROWPage(DeviceContext* context, std::uint16_t logicalPage);
  // One cell's frame piece on a band: columns left and end - 1 on every row,
  // the whole span on the first row with `top` and on the last with `bottom`.
  std::int32_t DrawBorders(BITMAP_OBJ* band, BOOL top, BOOL bottom, std::uint16_t left, std::uint16_t end);
  // Where tile row `tileRow` of a poster begins, per plane present: the band,
  // the whole source rows left in it and the output rows the partly used row
  // still gives; aligned when the tile row begins at a band boundary.
  std::int32_t PosterComputeStartBand(std::uint16_t tileRow, DDIPAGEDATA page, std::uint16_t* startBand,
                                      std::uint16_t* kRows, std::uint16_t* kOffset, std::uint16_t* colorRows,
                                      std::uint16_t* colorOffset, BOOL* aligned);
  // The cut lines and corner ticks of a poster tile on one of its bands.
  std::int32_t AddPosterAlignmentMarks(BITMAP_OBJ* band, std::uint16_t offset, BOOL firstBand, BOOL lastBand,
                                       BOOL firstColumn, BOOL lastColumn, BOOL firstRow, BOOL lastRow,
                                       Res_2d resolution);

  // The configuration block, copied whole from another document.
  BOOL configFrozen = 0;
  BOOL reverseOrder = 0;
  BOOL collateCopies = 1;
  BOOL duplex = 0;
  BOOL longEdgeBinding = 0;
  std::uint32_t mirror = 0;
  std::uint16_t pagesPerSheet = 1;
  std::uint16_t posterTiles = 1;
  std::uint32_t viewGrow = 0;
  N_UP_OPTIONS nUpOptions{1, 1, 1, 1};
  BOOL posterMarks = 0;
  std::uint32_t layoutOption = 0;
  BOOL viewGrowByPercent = 0;
  std::uint16_t viewGrowPercent = 0;
  std::uint16_t viewGrowPaper = 0;
  std::uint16_t copies = 0;

 protected:
  // The renderer of one physical page: N-up, poster, VIEWGROW or plain.
  std::int32_t RenderPhysicalPage(DeviceContext* context, std::uint16_t logicalPage);
  // The logical pages a physical page shows, [first, end); none for a blank side.
  struct ShownPages {
    std::uint32_t first = 0, end = 0;
  };
  ShownPages PagesShownOn(std::uint32_t physicalPage) const;
  // Once physical page `physicalPage` of `total` is out: closes the replays
  // of its pages that the next physical page does not show.
  void ReleasePagesDone(DeviceContext* context, std::uint32_t physicalPage, std::uint32_t total);

  PageList pages;
  NUpWizard nUpWizard;
};

// The plain interface the rest of the driver uses.
std::int32_t DocCreate(Document** document, DeviceContext* context);
std::int32_t DocDestroy(Document* document);
std::int32_t DocAbortDocument(Document* document, DeviceContext* context, CANCEL_STATE cancel, DRIVER_MODE mode);
std::int32_t DocRegisterPage(Document* document, DeviceContext* context, Page* page);
std::int32_t DocDocumentComplete(Document* document, DeviceContext* context);
BOOL DocIsOrientationSwapped(Document* document);
// The booklet flag of a page's paper formats: a booklet page (half the
// sheet, turned) only when the document is a booklet job, never otherwise.
inline std::int32_t DocBookletPage(const Document* document) {
  return document != nullptr && document->IsBookletJob() ? 1 : 0;
}

}  // namespace gdibridge
