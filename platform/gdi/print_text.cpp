// Text on a printer DC: each run the memory DC would draw becomes a
// DrvTextOut with the glyph positions the memory DC uses, the run's
// background box as the opaque rectangle in the opaque mode (or an
// ExtTextOut's opaque rectangle), and its underline and strike-out bars as
// the extra rectangles.
#include "platform/gdi/print_convert.h"
#include "platform/gdi/rect.h"
#include "platform/gdi/text_layout.h"

namespace lumaro::gdi {

void PrintOpaqueRect(DcState& dc, const RECT& rect) {
  ddi::EngineDevice* device = DeviceOf(dc);
  if (!device) return;
  Submit(dc, *device, nullptr);  // one still waiting goes first
  dc.printer->pending_opaque = PrinterDc::Opaque{rect, ResolveColor(dc, dc.bk_color)};
}

void PrintTextRun(DcState& dc, const std::shared_ptr<const FontFace>& face, int x, int top, std::u16string_view text,
                  const INT* dx, bool opaque, const RECT* clip, int underline_index) {
  ddi::EngineDevice* device = DeviceOf(dc);
  if (!device || !face) return;
  const TEXTMETRICW& tm = face->Metrics();
  int baseline = top + tm.tmAscent;
  int width = TextWidth(*face, text, dx);
  auto run = std::make_unique<ddi::TextOperation>();
  run->face = face;
  run->text.assign(text);
  run->origins.reserve(text.size());
  int pen = x;
  for (size_t i = 0; i < text.size(); ++i) {
    run->origins.push_back(POINT{pen, baseline});
    int advance = dx ? dx[i] : face->Advance(text[i]);
    if (static_cast<int>(i) == underline_index) {
      int y = baseline + face->UnderlinePosition();
      run->extras.push_back(RECT{pen, y, pen + advance, y + 1});
    }
    pen += advance;
  }
  if (tm.tmUnderlined) {
    int y = baseline + face->UnderlinePosition();
    run->extras.push_back(RECT{x, y, x + width, y + face->UnderlineThickness()});
  }
  if (tm.tmStruckOut) {
    int y = baseline - face->StrikeoutPosition();
    run->extras.push_back(RECT{x, y, x + width, y + face->UnderlineThickness()});
  }
  run->background = RECT{x, top, x + width, top + tm.tmHeight};
  run->foreground = ResolveColor(dc, dc.text_color);
  run->opaque_color = ResolveColor(dc, dc.bk_color);
  run->mix = MakeMix(R2_COPYPEN, opaque ? R2_COPYPEN : R2_NOP);
  run->clip = PageClip(dc, *device);
  if (clip) run->clip = Region::Combine(run->clip, Region::FromRect(clip->left, clip->top, clip->right, clip->bottom),
                                         Region::Op::And);
  // ExtTextOut's opaque rectangle joins the run when it covers everything the
  // run's own background would (the run is transparent, or clipped to it).
  auto& pending = dc.printer->pending_opaque;
  if (text.empty()) {
    Submit(dc, *device, nullptr);  // an empty run draws only an opaque rectangle waiting for it
    return;
  }
  if (pending && (!opaque || (clip && EqualRect(clip, &pending->rect)))) {
    run->opaque = pending->rect;
    run->opaque_color = pending->color;
    pending.reset();
  } else if (opaque) {
    run->opaque = run->background;
  }
  Submit(dc, *device, std::move(run));
}

}  // namespace lumaro::gdi
