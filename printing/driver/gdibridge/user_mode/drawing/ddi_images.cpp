// The recording pass of an image: routed to the black page, the colour page
// or both by what the scanning pass found under it, with a white-out on the
// black page where colour covers black brush images; its colour table fitted
// to each logical page and its place scaled to the page's resolution.
//
// Mended: a colour table copy is filled from the entries the caller's table
// holds (its colour count, else 2 to the bit count) and black beyond them,
// never read past it; tables are at most 256 entries, whatever the depth.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing/ddi_mapping.h"
#include "printing/driver/gdibridge/user_mode/drawing/output_entry.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge {
namespace {

// Sends an image to one or two logical pages through the renderer's RBStretchDIBits. When both
// pages exist, DDIStretchDIBits picks between them from what PSStretchDIBits reports, and lists
// its choices as Target records; a loop then scales and sends the image for each record. A
// white-out record comes before the colour record and blanks the image's place on the black page.
// Changes to the colour table go into a HeaderCopy, so the caller's header stays as it was, and
// the caller's mode is restored after each send.
constexpr std::int16_t kNothingSent = -1;  // 0xFFFF
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kPaletteKind = 3;
constexpr int kWhiteOutVariant = 3;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;
constexpr std::uint32_t kNotSourceCopy = 0x00330008;
constexpr std::uint32_t kBrushThroughMask1 = 0x00E20746;
constexpr std::uint32_t kBrushThroughMask2 = 0x00B8074A;

// A header with a full colour table after it, as the band renderer reads one.
struct HeaderCopy {
  BITMAPINFOHEADER header;
  std::uint8_t table[1024];
};
static_assert(offsetof(HeaderCopy, table) == 40);

// The entries the caller's table holds: its colour count, else 2 to the bit
// count; none above 8 bits.
std::uint32_t TableEntries(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  const std::uint32_t full = 1u << h.biBitCount;
  // A 4-bit image has 16 entries if biClrUsed is 0 or 20, and 10 if it is 10. The cap keeps the
  // copy within the 1024 bytes of HeaderCopy's table, 256 entries of 4 bytes.
  return h.biClrUsed != 0 ? std::min(h.biClrUsed, full) : full;
}

struct Scale {
  std::int32_t to, from;
  std::int16_t operator()(std::int32_t v) const {
    // Multiplies before dividing, in 64 bits, so that the fraction is lost just once. From 600 to
    // 300, 301 becomes 150 and -301 becomes -150, as the division truncates towards 0.
    return Safe32to16(static_cast<std::int32_t>(static_cast<std::int64_t>(v) * to / from));
  }
};

struct Target {
  RBPAGEHANDLE* recording;
  int pageKind;
  std::uint32_t colourKind;
  const std::int16_t* resolution;
  bool whiteOut;
};

}  // namespace

std::int16_t DDIPage::DDIStretchDIBits(DeviceContext* context, std::int32_t getFlag, std::int16_t x, std::int16_t y,
                                       std::int16_t width, std::int16_t height, std::int16_t sourceX,
                                       std::int16_t sourceY, std::int16_t sourceWidth, std::int16_t sourceHeight,
                                       const void* bits, const BITMAPINFOHEADER* header, std::uint32_t usage,
                                       std::uint32_t rop, GOPBRUSH* brush, DRAWMODE* mode, const QXRECT* clip,
                                       std::int32_t brushImage) {
  DRIVERDATA* data = context->driverData;
  if (header == nullptr || data == nullptr || data->rbProcs.RBStretchDIBits == nullptr) return kNothingSent;
  const bool blackBrushImage = brushImage && brush != nullptr && brush->logical.lbStyle == kBrushStyleSolid &&
                               (brush->logical.lbColor & kWhite) == 0;
  // A page counts as present when it has both a kind and a recorder. With one page present
  // everything goes there unscanned; with none the target list stays empty and kNothingSent is
  // returned.
  const bool hasBlack = kPageKind != -1 && kRecorder != nullptr;
  const bool hasColour = colorPageKind != -1 && colorRecorder != nullptr;
  bool toBlack = false, toColour = false, whiteOut = false;
  if (!hasBlack || !hasColour) {
    toBlack = hasBlack;
    toColour = hasColour;
  } else {
    PSObject area;
    PSStretchDIBits(context, getFlag, x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, bits, header,
                    usage, rop, brush, mode, clip, brushImage, &area);
    // No colour and no grey under the image means the black page. Otherwise a solid black brush
    // image, with modeFlag not 0, goes to the black page, or to the colour page if the scan set
    // usesDestination; other images go to the colour page.
    if (!area.hasColor && !area.hasGrey) {
      toBlack = true;
    } else if (blackBrushImage && pageData.modeFlag != 0) {
      (area.usesDestination ? toColour : toBlack) = true;
    } else {
      toColour = true;
      // Needs modeFlag to be exactly 1, whereas the black brush image case above accepts other
      // non-zero values too.
      whiteOut = area.blackBrushImage && pageData.modeFlag == 1;
    }
  }

  std::vector<Target> targets;
  if (toBlack) targets.push_back({kRecorder, kPageKind, data->kColorKind, pageData.kResolution, false});
  if (whiteOut) targets.push_back({kRecorder, kPageKind, data->kColorKind, pageData.kResolution, true});
  if (toColour)
    targets.push_back({colorRecorder, colorPageKind, data->colorColorKind, pageData.colorResolution, false});

  // For these two operations a black table entry is sent as 0x010000; for others black stays 0.
  const bool nearBlack = rop == kSourceCopy || rop == kNotSourceCopy;
  const int imaging = pageData.useImagingMode ? pageData.imagingMode : 0;
  std::int16_t result = kNothingSent;
  for (const Target& t : targets) {
    // Kept per target, because the white-out changes colours and Rop2 and the next target must
    // start from the caller's values.
    const DRAWMODE saved = mode != nullptr ? *mode : DRAWMODE{};
    // A page resolution of 0 is replaced by the target's own, which leaves the coordinates
    // unscaled. Source coordinates are never scaled, since they count pixels of the image.
    const Scale sx{t.resolution[0], pageData.pageResolution[0] != 0 ? pageData.pageResolution[0] : t.resolution[0]};
    const Scale sy{t.resolution[1], pageData.pageResolution[1] != 0 ? pageData.pageResolution[1] : t.resolution[1]};
    QXRECT scaledClip;
    if (clip != nullptr) scaledClip = {sx(clip->left), sy(clip->top), sx(clip->right), sy(clip->bottom)};
    const QXRECT* targetClip = clip != nullptr ? &scaledClip : nullptr;
    std::int16_t sent = kNothingSent;

    if (t.whiteOut) {
      // A one-bit image drawn with a brush through its mask is sent again with a white-out brush,
      // so that the white follows the mask's shape and not the whole rectangle.
      const bool throughMask = (rop == kBrushThroughMask1 || rop == kBrushThroughMask2) && brush != nullptr &&
                               header->biBitCount == 1 && header->biPlanes == 1;
      if (mode != nullptr) mode->TextColor = mode->bkColor = mode->LTextColor = mode->LbkColor = kWhite;
      if (throughMask) {
        RBPHYSBRUSH* object = CreateRBBrush(t.recording, context, t.pageKind, kWhiteOutVariant, brush);
        sent = data->rbProcs.RBStretchDIBits(
            t.recording, context, static_cast<std::int16_t>(getFlag), sx(x), sy(y), sx(width), sy(height), sourceX,
            sourceY, sourceWidth, sourceHeight, bits, header, nullptr, rop, object, mode, targetClip,
            context->largeMemory != nullptr ? context->largeMemory->GetAmountFree() : 0, context->resSynActive,
            static_cast<ResSynState*>(context->resSynState));
      } else if (data->rbProcs.RBOutput != nullptr) {
        // A white rectangle over the image's place, with the image's brush
        // or a white one realised for it.
        GOPBRUSH white;
        bool ownWhite = false;
        GOPBRUSH* fill = brush;
        if (fill == nullptr) {
          RBLOGBRUSH logical{};
          logical.logical.lbStyle = kBrushStyleSolid;
          logical.logical.lbColor = kWhite;
          // FlushDibCache does nothing while noCacheFlush is set, so a flush asked for through it
          // during this realisation cannot send a cached image in the middle of this one. The
          // earlier value is put back, not 0, in case it was already set.
          const std::uint32_t savedFlush = data->noCacheFlush;
          data->noCacheFlush = 1;
          ownWhite = RealizeObject(context, kObjBrush, &logical, &white, nullptr) != 0;
          data->noCacheFlush = savedFlush;
          fill = ownWhite ? &white : nullptr;
        }
        // Makes the rectangle replace what lies under it, whatever mix the caller had set; the
        // saved mode undoes this after the send.
        if (mode != nullptr) mode->Rop2 = kRop2CopyPen;
        RBPHYSBRUSH* object =
            fill != nullptr ? CreateRBBrush(t.recording, context, t.pageKind, kWhiteOutVariant, fill) : nullptr;
        // The far corner is scaled as a sum, not as scaled origin plus scaled width. From 600 to
        // 300 with x 1 and width 1 it gives 1, where adding the scaled parts would give 0. The sum
        // is formed in int, so it is clamped by the scale and does not wrap at 16 bits.
        const QXPOINT corners[2] = {{sx(x), sy(y)}, {sx(x + width), sy(y + height)}};
        sent = data->rbProcs.RBOutput(t.recording, context, kStyleRectangle, 2, corners, nullptr, object, mode,
                                      targetClip, nullptr, nullptr, nullptr);
        // Deleted after RBOutput has used it, and just when it was realised here; the caller's
        // brush is left alone.
        if (ownWhite) RealizeObject(context, kObjDeleteBrush, nullptr, &white, nullptr);
      }
    } else {
      HeaderCopy copy;
      const BITMAPINFOHEADER* sentHeader = header;
      if (header->biBitCount <= 8) {
        // The table is found by the caller's biSize, which may be larger than 40. The copy's
        // biSize is then set to 40, as its table follows directly at that offset.
        const auto* table = reinterpret_cast<const std::uint8_t*>(header) + header->biSize;
        const std::uint32_t entries = TableEntries(*header);
        copy.header = *header;
        copy.header.biSize = sizeof(BITMAPINFOHEADER);
        // 0 announces a full table, which is why the copy is zeroed first: an 8-bit image with 16
        // colours gets 16 copied entries and 240 black ones.
        copy.header.biClrUsed = 0;
        std::memset(copy.table, 0, sizeof copy.table);
        for (std::uint32_t i = 0; i < entries; ++i) {
          std::uint8_t* e = copy.table + 4 * i;
          std::memcpy(e, table + 4 * i, 4);
          const bool black = e[0] == 0 && e[1] == 0 && e[2] == 0;
          if (t.colourKind == kPaletteKind) {
            // Table entries lie as blue, green, red, while the palette lookup takes red in the low
            // byte: bytes 10 20 30 in hexadecimal become 0x102030.
            const std::uint32_t colour = nearBlack && black ? 0x010000u
                                                            : (static_cast<std::uint32_t>(e[2]) |
                                                               static_cast<std::uint32_t>(e[1]) << 8 |
                                                               static_cast<std::uint32_t>(e[0]) << 16);
            e[0] = e[1] = e[3] = 0;
            // The index goes into the red byte with the others cleared, so that the entry read as
            // a colour value is the index itself.
            e[2] = static_cast<std::uint8_t>(GetUsedPaletteIndex(context, colour));
          } else if (nearBlack && black) {
            e[0] = 1;  // 0x010000: blue 1
          }
        }
        sentHeader = &copy.header;
      }
      RBPHYSBRUSH* object = brush != nullptr ? CreateRBBrush(t.recording, context, t.pageKind, imaging, brush) : nullptr;
      sent = data->rbProcs.RBStretchDIBits(
          t.recording, context, static_cast<std::int16_t>(getFlag), sx(x), sy(y), sx(width), sy(height), sourceX,
          sourceY, sourceWidth, sourceHeight, bits, sentHeader, nullptr, rop, object, mode, targetClip,
          context->largeMemory != nullptr ? context->largeMemory->GetAmountFree() : 0, context->resSynActive,
          static_cast<ResSynState*>(context->resSynState));
    }
    // Undone before the next target, and also after the last, so the caller finds its mode
    // unchanged.
    if (mode != nullptr) *mode = saved;
    if (result != 0) result = sent;  // the first failure stands
  }
  return result;
}

}  // namespace gdibridge
