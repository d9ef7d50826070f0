// The image commands: a table of what each asks and how its answer becomes
// the kit's parameters, then one frame for all of them.
#include "viewer/docscope/edit/image_commands.h"

#include <array>
#include <memory>

#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/app/command_line_info.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/underlay_dlg.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/edit/image_ask.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope::edit {
namespace {

// Decides when each image command is offered, asks for its parameters and runs it on the current
// page. A table gives each id its enabling rule, its view hint and its error location, and both
// public functions look the id up there. RunImageCommand checks the rule, puts the question, and
// only then opens an image operation on the view, calls the kit, tells the views and closes the
// operation with the result. A new command needs a table row and a case in the running switch,
// plus one in the asking switch if it has parameters.
enum class Rule { kAlways, kNoFaxPreview, kNegative, kTwoBits, kNoAdjust, kOneBit, kColour };

struct Command {
  UINT id;
  Rule rule;
  LPARAM hint;  // 0: none
  long location;
};

// Ids must be unique, because Find returns the first match. The hint goes to ImageChanged, and 0
// skips that call.
constexpr Command kCommands[] = {
    {36168, Rule::kAlways, 16, 808200},      {36169, Rule::kAlways, 16, 808400},
    {36173, Rule::kNoFaxPreview, 2, 808700}, {36174, Rule::kAlways, 2, 808500},
    {36175, Rule::kNoFaxPreview, 2, 808600}, {36197, Rule::kAlways, 1, 804200},
    {36199, Rule::kNegative, 1, 804800},     {36205, Rule::kAlways, 1, 805100},
    {36177, Rule::kAlways, 1, 807900},       {36201, Rule::kTwoBits, 1, 803900},
    {36221, Rule::kAlways, 1, 804400},       {36202, Rule::kAlways, 1, 804600},
    {36183, Rule::kAlways, 16, 807200},      {36179, Rule::kAlways, 16, 807300},
    {36182, Rule::kNoAdjust, 16, 807400},    {36180, Rule::kAlways, 16, 807700},
    {36178, Rule::kAlways, 16, 807800},      {36181, Rule::kTwoBits, 16, 808000},
    {36194, Rule::kOneBit, 16, 806901},      {36193, Rule::kOneBit, 16, 807001},
    {36206, Rule::kAlways, 1, 804100},       {36170, Rule::kAlways, 2, 808900},
    {36198, Rule::kAlways, 1, 803800},       {36207, Rule::kAlways, 1, 804700},
    {36184, Rule::kAlways, 16, 807600},      {36227, Rule::kAlways, 1, 804300},
    {36185, Rule::kAlways, 16, 808100},      {36240, Rule::kAlways, 0, 805000},
    {36186, Rule::kColour, 16, 807500},      {36253, Rule::kOneBit, 16, 807100},
    {36200, Rule::kTwoBits, 0, 0},           {36228, Rule::kAlways, 16, 804000},
};

const Command* Find(UINT id) {
  for (const Command& c : kCommands)
    if (c.id == id) return &c;
  return nullptr;
}

// Returns a fresh ask whose kind is kValue, so callers must set another kind, a second value or a
// list after this call, not before.
ImageAsk Value(const char* title, const char* label, int value, int minimum, int maximum, int page_step = 10) {
  ImageAsk a;
  a.title = title;
  a.label = label;
  a.value = value;
  a.minimum = minimum;
  a.maximum = maximum;
  a.page_step = page_step;
  return a;
}

// The pattern page of the document Underlay chose, or none.
KitBitmap* AskUnderlay(CViewrView* view, int& stretch) {
  // `stretch` is written only after OK. The returned bitmap still belongs to the chosen document,
  // so the caller must not free it.
  CUnderlayDlg dialog(view);
  if (dialog.DoModal() != IDOK || !dialog.m_pChosenDocument) return nullptr;
  auto* doc = dynamic_cast<CViewrDoc*>(dialog.m_pChosenDocument);
  stretch = dialog.m_bTile ? 0 : 1;
  return doc ? doc->GetPageBitmap() : nullptr;
}

// The planes opened each as a new document beside the page.
int Separate(CViewrView* view, KitBitmap* page, int space) {
  // The records are initialised before the kit sees them, so the freeing loop at the end is valid
  // even when KitSeparate fails part way.
  std::array<KitBitmap, 4> planes{};
  for (KitBitmap& p : planes) KitInitBitmap(&p);
  int rc = KitSeparate(page, planes.data(), space);
  CViewrApp* app = ViewrApp();
  if (rc == kKitSuccess && app) {
    const int count = space == kKitSeparateCmyk ? 4 : 3;
    for (int i = 0; i < count; ++i) {
      // The new document finds its picture through this application pointer. It is set only around
      // the call because the planes live in this function and are freed before it returns.
      app->m_pHeldPicture = &planes[static_cast<size_t>(i)];
      app->NewDocumentOfKind(docscope::kNewHeldPicture);
      app->m_pHeldPicture = nullptr;
    }
  }
  for (KitBitmap& p : planes) KitFreeBitmap(&p);
  (void)view;
  return rc;
}

// The edge filter on a copy, added to the page.
int EdgeEnhance(KitBitmap* page) {
  // The filter works on a copy because the page's own pixels are needed unchanged for the add that
  // follows.
  KitBitmap edges;
  KitInitBitmap(&edges);
  int rc = KitCopyBitmap(&edges, page);
  if (rc == kKitSuccess) {
    KitEdgeFilter(&edges, 16);
    rc = KitCombine(page, 0, 0, page->width, page->height, &edges, 0, 0, kKitCombineAdd);
  }
  KitFreeBitmap(&edges);
  return rc;
}

bool HasRegion(const KitBitmap* page) { return KitHasRegion(page) != 0; }

}  // namespace

// `known` lets a caller tell an id that is not an image command from one that is merely disabled,
// as both return FALSE. Without a page the depth counts as 0, which fails the depth rules, while
// kAlways still answers TRUE.
BOOL ImageCommandEnabled(const CViewrView* view, UINT id, BOOL* known) {
  const Command* c = Find(id);
  if (known) *known = c != nullptr;
  if (!c) return FALSE;
  CViewrApp* app = ViewrApp();
  const bool adjusting = app && app->m_bAdjustDialogOpen;
  const KitBitmap* page = view->GetPageBitmap();
  const int bpp = page ? page->bits_per_pixel : 0;
  switch (c->rule) {
    case Rule::kAlways: return TRUE;
    case Rule::kNoFaxPreview: return !adjusting && !(app && app->m_nStartMode == docscope::kStartFaxPreview);
    // One-bit pages and pages above 8 bits always pass. Depths from 2 to 8 pass only with no
    // region and no adjust dialog open: an 8-bit page with a region is refused, a 24-bit page with
    // one is accepted.
    case Rule::kNegative: return bpp == 1 || bpp > 8 || (page && !HasRegion(page) && !adjusting);
    case Rule::kTwoBits: return bpp >= 2 && !adjusting;
    case Rule::kNoAdjust: return !adjusting;
    case Rule::kOneBit: return bpp == 1 && !adjusting;
    case Rule::kColour: return bpp > 8 && !adjusting;
  }
  return FALSE;
}

// TRUE means the id belongs here, not that anything was changed: a disabled command, a missing
// page and a cancelled question all return TRUE, so the caller does not look for another handler.
BOOL RunImageCommand(CViewrView* view, UINT id) {
  const Command* c = Find(id);
  if (!c) return FALSE;
  if (!ImageCommandEnabled(view, id, nullptr) || id == 36200) return TRUE;
  KitBitmap* page = view->GetPageBitmap();
  if (!page) return TRUE;
  // The question first: Cancel (or a value that does nothing) begins nothing.
  ImageAsk ask;
  // Stays true for commands that go through Ask. Those with a dialog of their own, and those with
  // no parameters, clear it.
  bool asks = true;
  KitBitmap* pattern = nullptr;
  int stretch = 0;
  COLORREF fill = RGB(0, 0, 0);
  switch (id) {
    case 36177: ask = Value("Posterize", "&Levels", 2, 2, 64); break;
    case 36201: ask = Value("Contrast", "&Change", 0, -100, 100); ask.kind = AskKind::kContrast; break;
    case 36221: ask = Value("Histo-Contrast", "&Change", 0, -100, 100); break;
    case 36202: ask = Value("Hue", "&Angle", 0, -359, 359); break;
    case 36183:
      ask = Value("Add Noise", "&Level", 0, 0, 100);
      ask.combo_label = "&Channel";
      ask.items = "Master|Red|Green|Blue|";
      break;
    // With a page step of 2 from 3, paging runs through 3, 5, 7, 9 and 11.
    case 36179: ask = Value("Average", "&Size", 3, 3, 11, 2); break;
    case 36180: ask = Value("Median", "&Size", 3, 3, 11, 2); break;
    case 36178: ask = Value("Mosaic", "&Size", 2, 2, 64); break;
    case 36181: ask = Value("Sharpen", "&Change", 0, -100, 100); ask.kind = AskKind::kSharpen; break;
    case 36206:
      ask.kind = AskKind::kFloat;
      ask.title = "Gamma Correct";
      ask.label = "&Value";
      ask.float_minimum = 0.01f, ask.float_maximum = 4.99f, ask.float_line = 0.01f, ask.float_page = 0.1f;
      break;
    case 36170:
      ask.kind = AskKind::kFloat;
      ask.title = "Shear";
      ask.label = "&Angle";
      ask.float_minimum = -45.0f, ask.float_maximum = 45.0f;
      ask.check_text = "&Horizontal";
      ask.check = 1;
      break;
    case 36198: ask.kind = AskKind::kColors; ask.bits_per_pixel = page->bits_per_pixel; break;
    case 36207:
      ask = Value("Intensity Detect", "&Min", 0, 0, 255);
      ask.kind = AskKind::kTwoValues;
      ask.label2 = "&Max";
      ask.value2 = 255;
      break;
    case 36184:
      ask = Value("Emboss", "&Level", 50, 0, 100);
      ask.combo_label = "&Direction";
      ask.items = "North|North-East|East|South-East|South|South-West|West|North-West|";
      break;
    case 36227:
      ask = Value("Halftone", "&Angle", 0, -359, 359);
      ask.combo_label = "&Type";
      ask.items = "Print|View|";
      break;
    case 36240:
      ask.kind = AskKind::kList;
      ask.title = "Separation";
      // The chosen row's index goes unchanged to KitSeparate as the colour space, so the order of
      // these names must follow the kit's numbering. The same holds for the other lists whose
      // `choice` is handed to the kit.
      ask.label = "&Color Space";
      ask.items = "RGB|CMYK|HSV|HLS|CMY|";
      break;
    case 36185:
      asks = false;
      // Underlay and Fill run their dialogs here and return at once on Cancel, while no image
      // operation is open yet.
      pattern = AskUnderlay(view, stretch);
      if (!pattern) return TRUE;
      break;
    case 36228: {
      asks = false;
      CColorDialog dialog(RGB(0, 0, 0), 0, view);
      if (dialog.DoModal() != IDOK) return TRUE;
      fill = dialog.GetColor();
      break;
    }
    default: asks = false;
  }
  // With no asker registered Ask returns IDCANCEL, so such a command ends here without touching
  // the page.
  if (asks && Ask(view, ask) != IDOK) return TRUE;
  // These do nothing with a value of 0.
  if ((id == 36201 || id == 36221 || id == 36202 || id == 36181 || id == 36183 || id == 36184) && ask.value == 0) return TRUE;

  // From here every path must reach EndImageOperation below, so the cases set `rc` and break
  // instead of returning.
  view->BeginImageOperation(TRUE);
  int rc = kKitSuccess;
  switch (id) {
    case 36168: rc = view->FlipTopToBottom(); break;
    case 36169: rc = view->FlipRightToLeft(); break;
    case 36173: rc = view->Rotate90(); break;
    case 36174: rc = view->Rotate180(); break;
    case 36175: rc = view->Rotate270(); break;
    case 36197:
      if (HasRegion(page)) rc = view->RegionOperation(8);
      else rc = KitToGrey(page);
      break;
    case 36199: rc = KitInvert(page); break;
    case 36205: rc = KitStretchIntensity(page); break;
    case 36177: rc = KitPosterize(page, ask.value); break;
    // The kit takes tenths of the dialog's unit here: a change of -100 to 100 becomes -1000 to
    // 1000.
    case 36201: rc = KitContrast(page, ask.value * 10); break;
    case 36221: rc = KitHistoContrast(page, ask.value * 10); break;
    case 36202: rc = KitHue(page, ask.value); break;
    case 36183: rc = KitAddNoise(page, ask.value * 10, ask.choice); break;
    case 36179: rc = KitAverage(page, ask.value); break;
    case 36182: rc = KitDespeckle(page); break;
    case 36180: rc = KitMedian(page, ask.value); break;
    case 36178: rc = KitMosaic(page, ask.value); break;
    case 36181: rc = KitSharpen(page, ask.value * 10); break;
    // With a region the view carries out the operation on it; otherwise the kit filters the whole
    // page.
    case 36194: rc = HasRegion(page) ? view->RegionOperation(3) : KitBitonalFilter(page, 4); break;
    case 36193: rc = HasRegion(page) ? view->RegionOperation(4) : KitBitonalFilter(page, 0); break;
    // `value` already holds hundredths from the decimal dialog, so a gamma of 1.5 arrives as 150
    // and a shear of -45 degrees as -4500. Multiplying again would be wrong.
    case 36206: rc = KitGamma(page, ask.value); break;
    case 36170: rc = KitShear(page, ask.value, ask.check, RGB(255, 255, 255)); break;
    case 36198: rc = KitColorRes(page, ask.bits_per_pixel, static_cast<std::uint32_t>(ask.flags), nullptr, 0); break;
    case 36207: rc = KitIntensityDetect(page, ask.value, ask.value2); break;
    case 36184: rc = KitEmboss(page, ask.choice, ask.value * 10); break;
    // Whole degrees become hundredths: 45 is passed as 4500.
    case 36227: rc = KitHalftone(page, ask.choice, ask.value * 100); break;
    case 36185: rc = KitUnderlay(page, pattern, stretch); break;
    case 36228: rc = KitFillColor(page, fill); break;
    case 36240: rc = Separate(view, page, ask.choice); break;
    case 36186: rc = EdgeEnhance(page); break;
    case 36253: rc = HasRegion(page) ? view->RegionOperation(2) : KitDeskew(page); break;
    default: break;
  }
  if (c->hint) view->ImageChanged(c->hint);
  // Setting the same zoom again makes the view work from the page's new dimensions; it is needed
  // only when the hint carries the size bit.
  if (c->hint & docscope::kHintSize) view->ZoomTo(view->m_nZoom);
  view->EndImageOperation(rc, c->location);
  return TRUE;
}

}  // namespace docscope::edit
