/*
 * Draws band operations straight into a memory bitmap by loading their arguments into one
 * RenderContext and calling the drawing procedures it holds. The constructor opens that context
 * and binds the page's target; if opening fails, the page records the error and the null context
 * turns later operations into no-ops. Raster operation, brush, colours and pen stay in the context
 * between calls, so they must be set before the drawing they apply to. Lines, bitmaps and stretch
 * images are lent to the context for a single call and withdrawn afterwards.
 */
#include "printing/render/bandmill/direct_output.h"

#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/line_dash.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rb_page.h"

namespace bandmill {

RBDirectOutput::RBDirectOutput(RBPage* page)
    : RBBandOutput(page, 0, static_cast<std::uint16_t>(page->target().height - 1)) {
  RBPAGEHANDLE* handle = page->handle();
  // The signed result becomes the page's unsigned code by a plain cast: -4 turns into 0xFFFC,
  // which is kNoMemory.
  const std::int16_t r = OpenRenderer(nullptr, &context_, page->rendererId(), nullptr, page->memory().host,
                                      &handle->callbacks, page->descriptor());
  if (r != 0) {
    page->Fail(static_cast<std::uint16_t>(r));
    context_ = nullptr;
    return;
  }
  context_->partialBand = 0;
  // Bit 0 makes RealiseBrush take pattern bitmaps from directPattern instead of fetching them from
  // the object cache by id.
  context_->flags |= 1;
  SetTarget(page->target());
  context_->brush = nullptr;
  context_->source = nullptr;
}

RBDirectOutput::~RBDirectOutput() {
  if (context_ != nullptr) CloseRenderer(context_);
}

// The renderer is not reopened, so the new bitmap must have the format it was opened for. lastRow_
// is inclusive while bandRect ends past the edge: a height of 50 gives 49 and 50.
void RBDirectOutput::SetTarget(const BandTarget& target) {
  if (context_ == nullptr) return;
  lastRow_ = static_cast<std::uint16_t>(target.height - 1);
  context_->band = target;
  context_->hasBand = true;
  context_->bandRect[0] = 0, context_->bandRect[1] = 0;
  context_->bandRect[2] = target.width, context_->bandRect[3] = target.height;
}

// A zero reference changes the raster operation and leaves the previous brush selected. Otherwise
// the context borrows the brush's image and pattern, which must outlive the drawing done with
// them. selectBrush comes last so that it finds the new fields in place.
void RBDirectOutput::SetRopBrush(std::uint8_t rop, std::uintptr_t brushRef) {
  if (context_ == nullptr) return;
  context_->rop3 = rop;
  auto* brush = reinterpret_cast<RBPhysicalBrush*>(brushRef);
  if (brush == nullptr) return;
  context_->brush = brush->image;
  context_->brushId = brush->cachedId;
  context_->directPattern = brush->pattern ? brush->pattern->image() : nullptr;
  if (context_->selectBrush) context_->selectBrush(context_);
}

void RBDirectOutput::SetColors(std::uint8_t mode, std::uint32_t fg, std::uint32_t bg) {
  if (context_ == nullptr) return;
  context_->backgroundMode = mode;
  context_->foreground = fg;
  context_->background = bg;
  DeriveColourLevels(context_);
}

// The table is kept as the replay keeps a recorded one, so that a custom dash
// draws the same into a memory bitmap as into a band.
void RBDirectOutput::SetPenStyle(std::uint8_t style, const QXPENSTYLE* table) {
  if (context_ == nullptr) return;
  context_->penStyle = style;
  if (table != nullptr) {
    if (!SetContextDash(context_, table->lengths, table->count)) page_->Fail(kNoMemory);
  } else {
    DropContextDash(context_);
  }
}
void RBDirectOutput::SetY(std::uint16_t v) {
  if (context_ != nullptr) context_->y = v;
}
void RBDirectOutput::SetX(std::uint16_t v) {
  if (context_ != nullptr) context_->x = v;
}
void RBDirectOutput::SetX2(std::uint16_t v) {
  if (context_ != nullptr) context_->x2 = v;
}

// x2 is exclusive: a span from 10 to 15 fills five pixels of one row.
void RBDirectOutput::Span(std::uint16_t y, std::uint16_t x1, std::uint16_t x2) {
  if (context_ == nullptr) return;
  context_->y = y, context_->x = x1, context_->x2 = x2;
  context_->fillRect(context_, static_cast<std::uint16_t>(x2 - x1), 1);
}

void RBDirectOutput::FillRect(std::uint16_t top, std::uint16_t left, std::uint16_t bottom, std::uint16_t right) {
  if (context_ == nullptr) return;
  context_->y = top, context_->x = left;
  context_->fillRect(context_, static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top));
}

// The segment is not moved onto the bitmap's edges: the line drawer clips
// every pixel to the bitmap, so the pixels are those a replayed band draws.
void RBDirectOutput::Line(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
  if (context_ == nullptr) return;
  RunSliceLine line;
  const bool styled = context_->penStyle != 0 || context_->dash != nullptr;
  // The coordinates are signed values carried in unsigned words, so 0xFFFF is -1 and a line may
  // start outside the bitmap.
  SetUpRunSliceLine(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                    static_cast<std::int16_t>(y2), &line, KeepsDirection(styled, y1, y2));
  context_->x = x1, context_->y = y1;
  context_->line = &line;
  context_->drawLine(context_);
  // The line lives on this call's stack, so the pointer must not stay in the context.
  context_->line = nullptr;
}

void RBDirectOutput::Blt(std::uint16_t x, std::uint16_t y, std::uintptr_t bitmap) {
  if (context_ == nullptr || bitmap == 0) return;
  context_->x = x, context_->y = y;
  context_->source = reinterpret_cast<const RBBitmapObject*>(bitmap)->image();
  context_->bitBlt(context_);
  context_->source = nullptr;
}

void RBDirectOutput::StretchBlt(std::uint16_t x, std::uint16_t y, std::uintptr_t image) {
  if (context_ == nullptr || image == 0) return;
  context_->x = x, context_->y = y;
  context_->imageRef = reinterpret_cast<const RBStretchObject*>(image)->image();
  context_->imageServerBlt(context_);
  context_->imageRef = nullptr;
}

// Draws from an already prepared state, rebuilt by LineOfState without a new setup from the end
// points; the pen position comes from the state's own start.
void RBDirectOutput::LineState(const RunSliceState& state) {
  if (context_ == nullptr) return;
  context_->y = static_cast<std::uint16_t>(state.y1), context_->x = static_cast<std::uint16_t>(state.x1);
  const RunSliceLine line = LineOfState(state);
  context_->line = &line;
  context_->drawLine(context_);
  context_->line = nullptr;
}

void RBDirectOutput::SetStyleOffset(std::uint16_t v) {
  if (context_ != nullptr) context_->dashPhase = v;
}

}  // namespace bandmill
