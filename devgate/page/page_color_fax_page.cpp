// Color Fax Print's pages: the probe of a page file's input traits, and the
// start of a page (its file, step lists, fit-to-page factor and pipelines).
#include <cstdio>
#include <cstring>

#include "devgate/frame/frame_state.h"
#include "devgate/page/imgp_color.h"
#include "devgate/page/page_color.h"
#include "devgate/page/page_convert.h"
#include "devgate/page/thumb_pipeline.h"

namespace devgate {
namespace {

constexpr DWORD kProbeBytes = 2048;
constexpr UINT kPrintingPageTitle = 9861;  // "Printing page %d"

// Parameters not listed stay 0. The copy has no bound of its own, so a list must fit
// `step.params`.
IpStep StepOf(DWORD code, std::initializer_list<DWORD> params = {}) {
  IpStep step{};
  step.code = code;
  DWORD* p = step.params;
  for (DWORD v : params) *p++ = v;
  return step;
}

// The conversion steps; the step whose write peek feeds the thumbnail is
// the scaling of a pcx page and the colour conversion of a jpg page.
IpStepList ConversionSteps(int type) {
  // Code 0 marks the print step: `StartNewFaxPrtDnPage` finds it by that code to set its per-page
  // parameters.
  IpStep print = StepOf(0);
  print.xform = PclTransform();
  IpStepList steps;
  if (type == kPageTypePcx) {
    // The bi-level page made colour in the fax's own space, which the
    // transform is told (its parameter past the four set per page).
    print.params[kCpParamInputSpace] = kCpInputT42Lab;
    steps = {StepOf(X_PCX_DECODE), StepOf(X_SCALE), StepOf(X_BI_2_GRAY, {24, kT42White, kT42Black}), print};
  } else
    steps = {StepOf(X_JPG_DECODE), StepOf(X_SCALE), StepOf(X_CNV_COLOR_SPACE, {2}), print};
  // The index follows the list order above, so inserting or moving a step means changing it too.
  steps[type == kPageTypePcx ? 1 : 2].write_peek = ChainThumbPipeline;
  return steps;
}

IpStepList ThumbnailSteps(int type) {
  IpStep thumb = StepOf(X_THUMB, {kThumbWidth});
  // The pcx peek sits on the scaling step, ahead of X_BI_2_GRAY, so the rows it passes on are
  // still bi-level.
  thumb.write_peek = type == kPageTypePcx ? MonoThumbPeek : ColourThumbPeek;
  return {thumb};
}

void SetTitle(UpDnSession& s) {
  char format[128] = "", text[160] = "";
  if (LoadString(ResourceModule(), kPrintingPageTitle, format, sizeof format) <= 0) return;
  std::snprintf(text, sizeof text, format, s.page);
  SetWindowText(s.window, text);
}

}  // namespace

// Decodes the head of the file in a throwaway one-step pipeline until the header event, then
// copies out its traits. A known type can come back with `traits` untouched, when the file or the
// processor could not be used; zeroed traits then make `FitFaxPrintPage` return -1924.
int ProbeFaxPrintPage(UpDnSession& s, LPCSTR extension, IpTraits* traits) {
  int type = PageTypeFromExt(extension);
  if (s.file == INVALID_HANDLE_VALUE) return type;
  BYTE head[kProbeBytes] = {};
  DWORD got = 0;
  bool read = ReadFile(s.file, head, kProbeBytes, &got, nullptr) != FALSE;
  // Rewound before any later return, because `FeedFaxPrintData` reads on from the current file
  // position.
  if (SetFilePointer(s.file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER || !read) return type;
  if (type != kPageTypeJpeg && type != kPageTypePcx) return 0;
  const ImageProcTable* t = ImageProcessor();
  if (!t || !t->ipStartPipeline || !t->ipConvert || !t->ipEndPipeline || !t->ipSetEventMask || !t->ipReadTraits)
    return type;
  IpStep probe = StepOf(type == kPageTypePcx ? X_PCX_DECODE : X_JPG_DECODE);
  IpHandle handle = 0;
  if (t->ipStartPipeline(1, &probe, 0, &handle) != kIpOk || handle == 0) return 0;
  t->ipSetEventMask(handle, kIpMaskPriming);
  DWORD at = 0;
  bool header = false;
  while (!header && at < got) {
    DWORD used = 0, next = 0, produced = 0, position = 0;
    // With no output space the call can only take input; `at` moves on by what was used.
    WORD events = t->ipConvert(handle, got - at, head + at, &used, &next, 0, nullptr, &produced, &position);
    header = (events & kIpEventHeader) != 0;
    // `header` is set first, so a header reported together with an error still counts.
    if (events & (kIpEventFatal | kIpEventDataError)) break;
    if (used == 0 && !header) break;  // a processor that takes nothing would loop
    at += used;
  }
  if (header) t->ipReadTraits(handle, traits, nullptr);
  t->ipEndPipeline(handle);
  return header ? type : 0;
}

VdiError StartNewFaxPrtDnPage(UpDnSession& s) {
  if (VdiError r = EndCurrentIPPage(s, s.download.path); r < 0) return r;
  char extension[8] = "";
  int count = 0;
  s.file = OpenDownloadPageFile(s.download.path, s.page, extension, sizeof extension, &count);
  IpTraits traits{};
  int type = ProbeFaxPrintPage(s, extension, &traits);
  // Tested before the file handle, so a page past the directory's count gives 0 rather than a read
  // error.
  if (count < s.page) return 0;
  SetTitle(s);
  if (s.file == INVALID_HANDLE_VALUE) return kUpDnFileRead;
  VdiError size = static_cast<VdiError>(GetFileSize(s.file, nullptr));
  s.conv.fileWritten = true;
  if (type != kPageTypeJpeg && type != kPageTypePcx) return kUpDnNoConversion;

  DWORD pen_class = 0, object34 = 0;
  SHORT margins[kPageMargins] = {};
  GetPageGeometry(s, nullptr, &pen_class, margins, &object34);
  WORD m[kPageMargins];
  // Restores the unsigned value: 40000 held in a SHORT is -25536, and the cast makes it 40000
  // again.
  for (int i = 0; i < kPageMargins; ++i) m[i] = static_cast<WORD>(margins[i]);
  FaxPrintFit fit;
  // The resolution's whole part is in the upper 16 bits: 0x00C80000 >> 16 is 200.
  if (VdiError r = FitFaxPrintPage(m, object34, traits.pixels, traits.rows, traits.x_resolution >> 16, &fit); r < 0)
    return r;

  UpDnColorPrint& c = *s.colorPrint;
  c.steps = ConversionSteps(type);
  c.thumbSteps = ThumbnailSteps(type);
  c.fittedToHeight = fit.fittedToHeight;
  // The last value is 0 for a page fitted to the height, else the printable height in pixels where
  // the page is cut. Only four parameters are overwritten, so the input space set for a pcx page
  // survives.
  const DWORD print[4] = {0, 1, pen_class, fit.fittedToHeight ? 0u : static_cast<DWORD>(fit.printableHeight)};
  SetStepParams(0, print, sizeof print, c.steps);
  // Fixed point with 24 fraction bits: a 200 dpi page on a 300 dpi printer, if it fits, has factor
  // 1.5 and gives 0x01800000. The factor's limits of 0.5 and 2.0 keep this within a DWORD.
  const DWORD scale = static_cast<DWORD>(fit.factor * 16777216.0);
  const DWORD both[2] = {scale, scale};
  SetStepParams(X_SCALE, both, sizeof both, c.steps);
  VdiError r = OpenIP("Fax Print Download", &c.steps, &s.conv.pipeline, &s, nullptr);
  if (s.conv.pipeline) {
    IpSetEventMask(s.conv.pipeline, kIpMaskDownload);
    r = OpenIP("Fax Print Thumbnail", &c.thumbSteps, &s.conv.thumbPipeline, &s, nullptr);
    SetPipelineData(s.conv.pipeline, 0, kIpDataChained);
  }
  // If the thumbnail pipeline fails to open, the page fails too, with the main pipeline's handle
  // still in `s.conv`.
  return r < 0 ? r : size;
}

}  // namespace devgate
