// The colour print handlers (the stream of platform/copystage/README.md on
// channel 16, no packet headers): Color Copy Print (type 22, a colour copy
// file through the colour corrector and copystage) and Color Fax Print
// (type 23, a page directory through the image processor, framed by the
// "ColorPCL" job start and end), their state, and the fit-to-page factor.
#pragma once

#include <memory>
#include <vector>

#include "devgate/page/cc_corrector.h"
#include "devgate/page/imgp_processor.h"
#include "devgate/updn/updn_types.h"
#include "devsupport/codecbox/codecbox.h"

namespace devgate {

struct UpDnColorPrint {
  // Color Copy Print: the staged records of the copy file, the converter's
  // output record, the converter and the corrector.
  std::vector<BYTE> staging, record;
  std::size_t stagePos = 0, stageEnd = 0;
  bool stageReady = false;     // the staged records are being converted
  CvtSession* cvt = nullptr;
  bool recordConsumed = true;  // the current staged record is used up
  // The rows of the converter's last data record not yet corrected.
  std::size_t rowsLeft = 0, rowAt = 0, rowBytes = 0;
  ColorCorrector corrector;
  bool endPosted = false;
  // Color Fax Print: its step lists and the output area of a fill.
  IpStepList steps, thumbSteps;
  bool fittedToHeight = true;
  ~UpDnColorPrint();
};

// The pens of the session: objects 116 and 118, else the product INI's
// "PrintBlackPen" and "PrintColorPen" of "Product Baselines".
void ReadSessionPens(UpDnSession& s);

// The fit-to-page scale factor of a page (`pixels` x `rows` at `xdpi`) on
// the paper of the margins m0..m6 (left, right, top, bottom, width, length
// in 2400ths, m6 the printer's dots per inch). -1924 for a resolution or
// page of 0, or margins leaving no printable area.
struct FaxPrintFit {
  double factor = 1.0;
  bool fittedToHeight = true;
  LONG printableHeight = 0;  // pixels
};
VdiError FitFaxPrintPage(const WORD margins[7], DWORD object34, LONG pixels, LONG rows, LONG xdpi, FaxPrintFit* fit);

// Color Fax Print's page start: the page's file, probe, step lists and
// pipelines. The page file's size, 0 without such a page, or a status.
VdiError StartNewFaxPrtDnPage(UpDnSession& s);
// The input type and traits of the open page file (0 when unknown).
int ProbeFaxPrintPage(UpDnSession& s, LPCSTR extension, IpTraits* traits);
// Color Fax Print's feeding: the page's printer data at `out` within
// `space`; the bytes produced or a status.
VdiError FeedFaxPrintData(UpDnSession& s, BYTE* out, DWORD space);

}  // namespace devgate
