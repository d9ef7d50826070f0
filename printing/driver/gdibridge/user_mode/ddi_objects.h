// The records the user-mode side makes of a call's sub-blocks: surfaces,
// clip regions, paths, brushes and line attributes, and the unpackers that
// read them at the packet cursor.
//
// Clip and path records point at their pieces in the gathered blocks, which
// stay until the call completes; a surface unpacked by reference points at
// its bits there too. The palette is always a copy of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ddi/winddi.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

struct OURSURFOBJ {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint32_t bitsSize = 0;
  std::uint8_t* bits = nullptr;
  std::int32_t stride = 0;  // made positive
  std::uint32_t uniq = 0;
  std::uint32_t format = 0;  // BMF_* 1 to 8
  std::uint16_t layout = 0;  // of a 16-bit surface
  std::uint16_t flags = 0;   // bit 0: the first row in memory is the top row
  std::uint32_t swap = 0;    // red and blue must be exchanged
  std::uint16_t paletteCount = 0;
  std::uint32_t* palette = nullptr;
  // Where the records own their memory (a copy's bits, every palette).
  std::unique_ptr<std::uint8_t[]> ownBits;
  std::unique_ptr<std::uint32_t[]> ownPalette;
};

struct OURCLIPOBJ {
  std::uint32_t rectCount = 0;               // over all pieces
  std::vector<const std::uint8_t*> pieces;   // each a count (u32) and its RECTLs, little-endian
  // Rectangle `index` over all pieces; false past the end.
  bool Rect(std::uint32_t index, RECTL* rect) const;
};

struct OURPATHOBJ {
  std::uint32_t lineCount = 0;               // clipped-line records over all pieces
  std::vector<const std::uint8_t*> pieces;   // each a whole path sub-block
};

// Brush kinds of OURBRUSHOBJ.
inline constexpr std::uint32_t kBrushSolid = 1;
inline constexpr std::uint32_t kBrushHatch = 2;
inline constexpr std::uint32_t kBrushPattern = 3;
inline constexpr std::uint32_t kPatternHatchFrom = 6;  // hatch styles from 6 on are patterns

struct OURBRUSHOBJ {
  std::uint32_t solidColor = 0;
  std::uint32_t kind = kBrushSolid;
  std::uint32_t hatch = 0;
  std::uint32_t color1 = 0;
  std::uint32_t color2 = 0;
  OURSURFOBJ* pattern = nullptr;  // owned by the record (a copy)
  OURSURFOBJ* mask = nullptr;
};
void FreeBrushRecord(OURBRUSHOBJ* brush);

// Line attributes as the packet carries them.
struct LA_INFO {
  std::uint32_t flags = 0;       // bit 2: the style begins with a gap
  std::int32_t styleCount = 0;
  std::uint32_t styleState = 0;
  const std::uint8_t* style = nullptr;  // styleCount little-endian 32-bit entries
};

// 1 with the record when the next sub-block is of the kind (all consecutive
// sub-blocks of the kind are taken); 0 when it is another kind (nothing
// consumed) or on failure (reported).
std::int32_t UnpackClipObj(DeviceContext* context, std::unique_ptr<OURCLIPOBJ>* clip);
std::int32_t UnpackPathObj(DeviceContext* context, std::unique_ptr<OURPATHOBJ>* path);
// copyBits: the bits into a block of the record's own, else it points at
// them in the gathered blocks.
std::int32_t UnpackSurfObj(DeviceContext* context, std::unique_ptr<OURSURFOBJ>* surface, BOOL copyBits);

}  // namespace gdibridge
