/*
 * Turns a text packet into page output by drawing its glyphs with GDI into a page-sized one-bit
 * bitmap and handing the run's box to RBStretchDIBits as a mask for a solid brush.
 * OpenUserModeText sets up the DC and bitmap once, DrawUserModeText then runs per packet, and
 * CloseUserModeText ends the state. Between runs the bitmap is all white, and each run that draws
 * restores that, so the next one records only its own ink. Packet coordinates arrive at text
 * resolution and go through ToPage before they meet the bitmap.
 */
#include "printing/render/bandmill/user_mode_text.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/base/byte_order.h"
#include "platform/gdi/printing.h"
#include "printing/render/bandmill/text_packet.h"

namespace bandmill {
namespace {

constexpr std::uint32_t kHeaderBlockBytes = 48;  // 40-byte header and two colours
constexpr std::uint32_t kTextRop = 0x00B8074A;   // the pattern where the source is black
constexpr std::uint32_t kLargestObject = 0xFFFFF;

UserModeTextState* AllocateStateDefault() { return new (std::nothrow) UserModeTextState(); }
HDC CreatePrinterDCDefault(const char16_t* printer) { return CreateDCW(u"WINSPOOL", printer, nullptr, nullptr); }
HDC CreateMemoryDCDefault(HDC printer) { return CreateCompatibleDC(printer); }
HBITMAP CreateTextDibDefault(HDC dc, const BITMAPINFO* info, void** bits) {
  return CreateDIBSection(dc, info, DIB_RGB_COLORS, bits, nullptr, 0);
}
HFONT CreateFontDefault(const LOGFONTW* font) { return CreateFontIndirectW(font); }

constexpr UserModeTextCalls kDefaultCalls = {AllocateStateDefault, CreatePrinterDCDefault, CreateMemoryDCDefault,
                                             CreateTextDibDefault, CreateFontDefault};
UserModeTextCalls g_calls = kDefaultCalls;

// A coordinate at text resolution taken to the page's; unchanged when the
// text resolution is 0 or already the page's.
std::int32_t ToPage(std::int32_t v, std::uint16_t page, std::uint16_t text) {
  if (text == 0 || text == page) return v;
  // The product is formed in 64 bits before the division, which drops the fraction towards zero:
  // 101 at text 600 and page 300 gives 50.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(v) * page / text);
}

LOGFONTW FontOf(const TextPacket& p) {
  LOGFONTW f{};
  // A negative height asks GDI for the em height, not the cell height. The font is thus made in
  // notional units, and the packet's transform brings it to size: 2048 units under a factor of
  // 0.02 come out about 41 pixels high.
  f.lfHeight = -p.unitsPerEm;
  f.lfWeight = (p.selection & kTextBold) != 0 || p.simulatedBold != 0 ? 700 : 400;
  f.lfItalic = (p.selection & kTextItalic) != 0 || p.simulatedItalic != 0 ? 1 : 0;
  f.lfUnderline = (p.selection & kTextUnderline) != 0 ? 1 : 0;
  f.lfStrikeOut = (p.selection & kTextStrikeOut) != 0 ? 1 : 0;
  f.lfCharSet = p.charSet;
  f.lfPitchAndFamily = p.pitchAndFamily;
  // A name of 32 characters or more has no room for its terminator.
  if (p.faceName.size() < LF_FACESIZE) std::copy(p.faceName.begin(), p.faceName.end(), f.lfFaceName);
  return f;
}

// Deselects and deletes the run's font on every way out.
class RunObjects {
 public:
  explicit RunObjects(HDC dc) : dc_(dc) {}
  ~RunObjects() {
    // A font still selected into a DC must not be deleted, so the earlier one goes back first.
    if (previousFont != nullptr) SelectObject(dc_, previousFont);
    if (font != nullptr) DeleteObject(font);
  }
  HFONT font = nullptr;
  HGDIOBJ previousFont = nullptr;

 private:
  HDC dc_;
};

void FreeTextBrush(RBPAGEHANDLE* handle, void* device, UserModeTextState* s) {
  if (s->textBrushRealised) RBRealizeObject(handle, device, -2, &s->textBrush, &s->textBrush, nullptr);
  s->textBrushRealised = false;
}

// The solid brush of the run's text colour, realised when the colour changes.
RBPHYSBRUSH* TextBrush(RBPAGEHANDLE* handle, void* device, UserModeTextState* s, std::uint32_t colour) {
  if (s->textBrushRealised && s->textBrushColour == colour) return &s->textBrush;
  // The old brush goes before the new one overwrites its storage. If realising then fails, the
  // flag stays false and the next run tries again.
  FreeTextBrush(handle, device, s);
  RBLOGBRUSH solid{};
  solid.logical.lbColor = colour;
  if (RBRealizeObject(handle, device, 2, &solid, &s->textBrush, nullptr) == 0) return nullptr;
  s->textBrushRealised = true;
  s->textBrushColour = colour;
  return &s->textBrush;
}

// The rows a character's cell covers around its baseline, in the bitmap: the
// face may draw past the box the application measured with another face.
void WidenByCell(HDC dc, POINT logical, const TEXTMETRICW& tm, std::int32_t* top, std::int32_t* bottom) {
  // The corners go through the DC's transform, which may flip them, hence the min and max below.
  // Baseline row 100 with ascent 20 and descent 5 gives rows 80 and 105, widened to top 78 and
  // bottom 108; bottom is exclusive.
  POINT cell[2] = {{logical.x, logical.y - tm.tmAscent}, {logical.x, logical.y + tm.tmDescent}};
  if (!LPtoDP(dc, cell, 2)) return;
  // A row of margin each way for the rounding of the scaled face's metrics.
  *top = std::min<std::int32_t>(*top, std::min(cell[0].y, cell[1].y) - 2);
  *bottom = std::max<std::int32_t>(*bottom, std::max(cell[0].y, cell[1].y) + 3);
}

}  // namespace

const UserModeTextCalls& GetUserModeTextCalls() { return g_calls; }
void SetUserModeTextCalls(const UserModeTextCalls& calls) { g_calls = calls; }
const UserModeTextCalls& DefaultUserModeTextCalls() { return kDefaultCalls; }

// Needs the memory DC, width and height already in the state. The state is written only on
// success, so after a failure the caller finds no bitmap or header to free.
bool CreateTextBitmap(UserModeTextState* s) {
  // The zeroed block supplies the fields not stored below, among them the compression
  // (uncompressed) and palette entry 0.
  auto* info = new (std::nothrow) std::uint8_t[kHeaderBlockBytes]();
  if (info == nullptr) return false;
  const int ppi[2] = {GetDeviceCaps(s->memoryDC, LOGPIXELSX), GetDeviceCaps(s->memoryDC, LOGPIXELSY)};
  lumaro::StoreLE32(info, 40);
  lumaro::StoreLE32(info + 4, static_cast<std::uint32_t>(s->width));
  lumaro::StoreLE32(info + 8, static_cast<std::uint32_t>(s->height));  // bottom-up
  lumaro::StoreLE16(info + 12, 1);
  lumaro::StoreLE16(info + 14, 1);
  lumaro::StoreLE32(info + 24, static_cast<std::uint32_t>(ppi[0] * 1000 / 25));
  lumaro::StoreLE32(info + 28, static_cast<std::uint32_t>(ppi[1] * 1000 / 25));
  lumaro::StoreLE32(info + 32, 2);
  // Entry 0 black, entry 1 white: a set bit is white.
  std::memset(info + 44, 0xFF, 3);
  void* bits = nullptr;
  HBITMAP bitmap = g_calls.CreateTextDib(s->memoryDC, reinterpret_cast<const BITMAPINFO*>(info), &bits);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    delete[] info;
    return false;
  }
  s->bitmapInfo = info;
  s->bitmap = bitmap;
  s->bits = static_cast<std::uint8_t*>(bits);
  // DIB rows are padded to whole 32-bit words: a width of 33 takes 8 bytes.
  s->rowBytes = (static_cast<std::uint32_t>(s->width) + 31) / 32 * 4;
  return true;
}

int OpenUserModeText(UserModeTextState* s, const char16_t* printer, const std::uint16_t textResolution[2],
                     const std::uint16_t pageResolution[2], std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  HDC printerDC = g_calls.CreatePrinterDC(printer);
  if (printerDC == nullptr) return 0;
  s->width = width;
  s->height = height;
  s->memoryDC = g_calls.CreateMemoryDC(printerDC);
  // The printer DC serves only as the model for the memory DC, which lives on without it.
  DeleteDC(printerDC);
  if (s->memoryDC == nullptr) return 0;
  // A header block that cannot be had fails the set-up like the bitmap.
  if (!CreateTextBitmap(s) || (s->previousBitmap = SelectObject(s->memoryDC, s->bitmap)) == nullptr) {
    // The bitmap is not selected on this path, so it can be deleted before the DC. The reset
    // afterwards leaves no stale handle for CloseUserModeText to release again.
    if (s->bitmap != nullptr) DeleteObject(s->bitmap);
    delete[] s->bitmapInfo;
    DeleteDC(s->memoryDC);
    *s = UserModeTextState{};
    return 0;
  }
  SetMapperFlags(s->memoryDC, 0);
  std::copy(textResolution, textResolution + 2, s->textResolution);
  std::copy(pageResolution, pageResolution + 2, s->pageResolution);
  std::memset(s->bits, 0xFF, static_cast<std::size_t>(s->rowBytes) * static_cast<std::size_t>(height));
  GdiFlush();
  GdiFlush();
  return 1;
}

bool ComputeTextBox(const UserModeTextState& s, const TextPacket& p, TextBox* box) {
  const std::uint16_t px = s.pageResolution[0], tx = s.textResolution[0];
  const std::uint16_t py = s.pageResolution[1], ty = s.textResolution[1];
  std::int32_t left = std::max(0, ToPage(p.boxLeft, px, tx));
  // The width is scaled on its own, so moving a negative left edge to 0 does not shorten it: at
  // equal resolutions, -10 to 90 gives left 0, width 100.
  std::int32_t width = std::max(0, ToPage(p.boxRight - p.boxLeft, px, tx));
  std::int32_t top = std::max(0, ToPage(p.boxTop, py, ty));
  std::int32_t height = std::max(0, ToPage(p.boxBottom - p.boxTop, py, ty));
  const std::int32_t w = s.width, h = s.height;
  if (left >= w || top >= h) return false;
  // A box reaching the edge ends one column (row) short of it.
  if (left + width >= w) width = left >= w - 1 ? 0 : w - left - 1;
  if (top + height >= h) height = top >= h - 1 ? 0 : h - top - 1;
  // A box starting in the last column or row has shrunk to 0 and is dropped here. In a bitmap 100
  // wide, left 99 gives width 0, while left 90 with width 20 gives 9.
  if (width <= 0 || height <= 0) return false;
  *box = TextBox{left, top, width, height};
  return true;
}

void ClearTextRows(UserModeTextState* s, std::int32_t top, std::int32_t bottom) {
  top = std::max(top, 0);
  bottom = std::min(bottom, s->height);
  // A run that drew nothing and has no box arrives with top at the height and bottom at 0, and
  // ends here.
  if (top >= bottom) return;
  // Image rows [top, bottom) are stored rows [H - bottom, H - top).
  std::memset(s->bits + static_cast<std::size_t>(s->height - bottom) * s->rowBytes, 0xFF,
              static_cast<std::size_t>(bottom - top) * s->rowBytes);
}

// Needs one position per character, as ReadTextPacket delivers. Each early return comes before the
// first glyph is drawn, so a failed run leaves the bitmap white.
int DrawUserModeText(RBPAGEHANDLE* handle, void* device, UserModeTextState* s, const TextPacket& p,
                     const QXRECT* clip) {
  s->packetValue = p.textCallNumber;
  if (s->memoryDC == nullptr) return 0;
  HDC dc = s->memoryDC;
  RunObjects run(dc);
  const LOGFONTW logical = FontOf(p);
  // Glyph cells may overlap; an opaque background would wipe out ink of neighbours already drawn.
  SetBkMode(dc, TRANSPARENT);
  run.font = g_calls.CreateFont(&logical);
  if (run.font == nullptr) return 0;
  run.previousFont = SelectObject(dc, run.font);
  // SetWorldTransform fails unless the DC is in advanced mode.
  SetGraphicsMode(dc, GM_ADVANCED);
  const XFORM world{p.transform[0], p.transform[1], p.transform[2], p.transform[3], p.transform[4], p.transform[5]};
  if (!SetWorldTransform(dc, &world)) return 0;
  const std::uint16_t px = s->pageResolution[0], tx = s->textResolution[0];
  const std::uint16_t py = s->pageResolution[1], ty = s->textResolution[1];
  if (tx != px || ty != py) {
    const XFORM scale{tx == 0 || tx == px ? 1.0f : static_cast<float>(px) / tx, 0, 0,
                      ty == 0 || ty == py ? 1.0f : static_cast<float>(py) / ty, 0, 0};
    // Multiplying on the right applies the scale after the packet's transform, so its translation
    // is scaled too. The next run's SetWorldTransform replaces both, and nothing accumulates.
    ModifyWorldTransform(dc, &scale, MWT_RIGHTMULTIPLY);
    GdiFlush();
  }
  SetTextAlign(dc, TA_BASELINE);
  RBPHYSBRUSH* brush = TextBrush(handle, device, s, p.textColour);
  if (brush == nullptr) return 0;
  DRAWMODE mode{};
  mode.Rop2 = 13;  // copy pen
  mode.bkMode = 2;
  mode.bkColor = 0x000000;
  mode.TextColor = 0xFFFFFF;
  QXRECT scaledClip{};
  if (clip != nullptr) {
    // The clip comes in at text resolution like the packet's points, and is scaled before it is
    // narrowed to 16 bits.
    scaledClip = QXRECT{static_cast<std::int16_t>(ToPage(clip->left, px, tx)),
                        static_cast<std::int16_t>(ToPage(clip->top, py, ty)),
                        static_cast<std::int16_t>(ToPage(clip->right, px, tx)),
                        static_cast<std::int16_t>(ToPage(clip->bottom, py, ty))};
  }
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // Starts as an empty range, so the first glyph's cell sets both ends.
  std::int32_t inkTop = s->height, inkBottom = 0;
  for (std::size_t i = 0; i < p.characters.size(); ++i) {
    const char16_t c = p.characters[i];
    // Origins are device points, but TextOutW takes logical ones, so DPtoLP undoes the transform
    // that drawing will apply. With text at 300, page at 600 and an overall factor of 0.04, x 150
    // becomes pixel 300 and logical 7500.
    POINT at{ToPage(p.positions[i].x, px, tx), ToPage(p.positions[i].y, py, ty)};
    if (c == 0 || !DPtoLP(dc, &at, 1)) continue;
    TextOutW(dc, at.x, at.y, &c, 1);
    WidenByCell(dc, at, tm, &inkTop, &inkBottom);
  }
  // GDI may batch drawing calls. The bits are read and cleared directly below, so pending glyphs
  // must land first.
  GdiFlush();
  bool recorded = true;
  TextBox box;
  // A run whose box lies outside the bitmap records nothing and still counts as a success.
  if (ComputeTextBox(*s, p, &box)) {
    const auto i16 = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
    // Source and destination are the same box, so bitmap and page pixels match one to one. White
    // bits leave the page as it was.
    const std::int16_t rows = RBStretchDIBits(
        handle, device, 0, i16(box.left), i16(box.top), i16(box.width), i16(box.height), i16(box.left),
        i16(box.top), i16(box.width), i16(box.height), s->bits, reinterpret_cast<const BITMAPINFOHEADER*>(s->bitmapInfo),
        nullptr, kTextRop, brush, &mode, clip != nullptr ? &scaledClip : nullptr, kLargestObject, 0, nullptr);
    // Nothing recorded is only a failure when the page has failed.
    recorded = rows != 0 || handle->result == 0;
    inkTop = std::min(inkTop, box.top);
    inkBottom = std::max(inkBottom, box.top + box.height);
  }
  // Every row drawn into is white again, also ink that fell outside the box.
  ClearTextRows(s, inkTop, inkBottom);
  return recorded ? 1 : 0;
}

void CloseUserModeText(UserModeTextState* s) {
  if (s == nullptr) return;
  if (s->memoryDC != nullptr) {
    // Takes the bitmap out of the DC so that it can be deleted below.
    SelectObject(s->memoryDC, s->previousBitmap);
    DeleteDC(s->memoryDC);
  }
  delete[] s->bitmapInfo;
  if (s->bitmap != nullptr) DeleteObject(s->bitmap);
  delete s;
}

}  // namespace bandmill
