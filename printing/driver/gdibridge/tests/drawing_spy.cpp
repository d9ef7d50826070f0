// The spies: the drawing functions, text, font query and page renderers of
// the test build.
#include "printing/driver/gdibridge/tests/drawing_spy.h"

#include <sstream>

#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"

namespace gdibridge_test {

DrawingSpy& DrawingSpy::Get() {
  static DrawingSpy spy;
  return spy;
}

void DrawingSpy::Clear() {
  calls.clear();
  renders.clear();
  failRenderFrom = -1;
  promptsShown = 0;
}

}  // namespace gdibridge_test

namespace gdibridge {
namespace {

using gdibridge_test::DrawingSpy;

[[maybe_unused]] std::string Of(const RECTL* r) {
  if (r == nullptr) return "-";
  std::ostringstream s;
  s << "(" << r->left << "," << r->top << "," << r->right << "," << r->bottom << ")";
  return s.str();
}
[[maybe_unused]] std::string Of(const POINTL* p) {
  if (p == nullptr) return "-";
  std::ostringstream s;
  s << "(" << p->x << "," << p->y << ")";
  return s.str();
}
[[maybe_unused]] std::string Of(const OURSURFOBJ* s) {
  if (s == nullptr) return "-";
  std::ostringstream o;
  o << s->width << "x" << s->height << "/" << s->format << "/" << s->bitsSize;
  if (s->bits != nullptr && s->bitsSize != 0) o << ":" << static_cast<int>(s->bits[0]);
  return o.str();
}
[[maybe_unused]] std::string Of(const OURCLIPOBJ* c) {
  if (c == nullptr) return "-";
  std::ostringstream o;
  o << c->rectCount << "[";
  RECTL r;
  for (std::uint32_t i = 0; i < c->rectCount && c->Rect(i, &r); ++i) o << (i ? " " : "") << Of(&r);
  o << "]";
  return o.str();
}
[[maybe_unused]] std::string Of(const OURPATHOBJ* p) {
  if (p == nullptr) return "-";
  std::ostringstream o;
  o << p->lineCount << "lines/" << p->pieces.size() << "pieces";
  return o.str();
}
[[maybe_unused]] std::string Of(const OURBRUSHOBJ* b) {
  if (b == nullptr) return "-";
  std::ostringstream o;
  if (b->kind == kBrushSolid) o << "solid:" << std::hex << b->solidColor;
  else o << "kind" << b->kind << ":hatch" << b->hatch << ":" << std::hex << b->color1 << "/" << b->color2;
  return o.str();
}
[[maybe_unused]] std::string Of(const LA_INFO* l) {
  if (l == nullptr) return "-";
  std::ostringstream o;
  o << "la" << l->flags << "/" << l->styleCount;
  return o.str();
}

[[maybe_unused]] BOOL Note(const std::string& line) {
  DrawingSpy::Get().calls.push_back(line);
  return TRUE;
}

[[maybe_unused]] std::int32_t Render(const char* renderer, DeviceContext* context, std::uint16_t page) {
  DrawingSpy& spy = DrawingSpy::Get();
  const int index = static_cast<int>(spy.renders.size());
  spy.renders.push_back({renderer, page, context->paperSource, spy.promptsShown});
  return spy.failRenderFrom >= 0 && index >= spy.failRenderFrom ? -77 : 0;
}

}  // namespace

#ifndef GDIBRIDGE_REAL_PAGE_OUTPUT  // tests of the page output link the real paint and blits
BOOL UMBitBlt(DeviceContext*, OURSURFOBJ* source, OURSURFOBJ* mask, OURCLIPOBJ* clip, const RECTL* target,
              const POINTL* sourcePoint, const POINTL* maskPoint, OURBRUSHOBJ* brush, const POINTL* origin,
              DWORD rop4, DWORD textBitmap) {
  std::ostringstream o;
  o << "BitBlt clip=" << Of(clip) << " mask=" << Of(mask) << " source=" << Of(source) << " target=" << Of(target)
    << " sp=" << Of(sourcePoint) << " mp=" << Of(maskPoint) << " brush=" << Of(brush) << " org=" << Of(origin)
    << " rop=" << std::hex << rop4 << " text=" << textBitmap;
  return Note(o.str());
}
BOOL UMStretchBlt(DeviceContext*, OURSURFOBJ* source, OURSURFOBJ* mask, OURCLIPOBJ* clip,
                  const COLORADJUSTMENT* adjustment, const POINTL* halftone, const RECTL* target,
                  const RECTL* sourceRect, const POINTL* maskPoint, DWORD mode) {
  std::ostringstream o;
  o << "StretchBlt clip=" << Of(clip) << " mask=" << Of(mask) << " source=" << Of(source)
    << " ca=" << (adjustment ? std::to_string(adjustment->caSize) : "-") << " ht=" << Of(halftone)
    << " target=" << Of(target) << " src=" << Of(sourceRect) << " mp=" << Of(maskPoint) << " mode=" << mode;
  return Note(o.str());
}
BOOL UMCopyBits(DeviceContext*, OURSURFOBJ* source, OURCLIPOBJ* clip, const RECTL* target, const POINTL* point) {
  return Note("CopyBits clip=" + Of(clip) + " source=" + Of(source) + " target=" + Of(target) + " sp=" + Of(point));
}
BOOL UMFillPath(DeviceContext*, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, const POINTL* origin,
                DWORD mix, DWORD options) {
  std::ostringstream o;
  o << "FillPath path=" << Of(path) << " clip=" << Of(clip) << " brush=" << Of(brush) << " org=" << Of(origin)
    << " mix=" << std::hex << mix << " opt=" << options;
  return Note(o.str());
}
BOOL UMStrokePath(DeviceContext*, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, const POINTL* origin,
                  const LA_INFO* line, DWORD mix) {
  std::ostringstream o;
  o << "StrokePath path=" << Of(path) << " clip=" << Of(clip) << " brush=" << Of(brush) << " org=" << Of(origin)
    << " " << Of(line) << " mix=" << std::hex << mix;
  return Note(o.str());
}
BOOL UMStrokeAndFillPath(DeviceContext*, OURPATHOBJ* path, OURCLIPOBJ* clip, OURBRUSHOBJ* stroke,
                         const LA_INFO* line, OURBRUSHOBJ* fill, const POINTL* origin, DWORD mix, DWORD options) {
  std::ostringstream o;
  o << "StrokeAndFillPath path=" << Of(path) << " clip=" << Of(clip) << " stroke=" << Of(stroke) << " " << Of(line)
    << " fill=" << Of(fill) << " org=" << Of(origin) << " mix=" << std::hex << mix << " opt=" << options;
  return Note(o.str());
}
BOOL UMLineTo(DeviceContext*, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2,
              const RECTL* bounds, DWORD mix) {
  std::ostringstream o;
  o << "LineTo clip=" << Of(clip) << " brush=" << Of(brush) << " " << x1 << "," << y1 << "-" << x2 << "," << y2
    << " bounds=" << Of(bounds) << " mix=" << std::hex << mix;
  return Note(o.str());
}
BOOL UMPaint(DeviceContext*, OURCLIPOBJ* clip, OURBRUSHOBJ* brush, const POINTL* origin, DWORD mix) {
  std::ostringstream o;
  o << "Paint clip=" << Of(clip) << " brush=" << Of(brush) << " org=" << Of(origin) << " mix=" << std::hex << mix;
  return Note(o.str());
}
BOOL NTTextOut(DeviceContext*, const std::uint8_t*, std::uint32_t size, OURCLIPOBJ* clip) {
  return Note("TextOut size=" + std::to_string(size) + " clip=" + Of(clip));
}
#endif

#ifndef GDIBRIDGE_REAL_PAGE_OUTPUT  // tests of the page output link the real one
std::int32_t Document::RenderSimplePage(DeviceContext* context, std::uint16_t page) {
  return Render("simple", context, page);
}
std::int32_t Document::RenderNUPPage(DeviceContext* context, std::uint16_t page) {
  return Render("nup", context, page);
}
std::int32_t Document::RenderPosterPage(DeviceContext* context, std::uint16_t page) {
  return Render("poster", context, page);
}
std::int32_t Document::RenderVIEWGROWPage(DeviceContext* context, std::uint16_t page) {
  return Render("viewgrow", context, page);
}
#endif

}  // namespace gdibridge
