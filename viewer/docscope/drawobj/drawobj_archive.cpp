// The objects' archive form, little-endian, field by field:
//   object part (48 bytes): left, top, right, bottom (4 x int32); pen on
//     (uint16); pen style, width x, width y, colour (4 x 32 bits); brush on
//     (uint16); brush style, colour, hatch (3 x 32 bits; the hatch always 32)
//   CDrawRect, CDrawCVField: object part, kind (uint16), corner extent (2 x int32)
//   CDrawBitmap, CDrawText: the object part only
//   CDrawPoly: object part, point count (uint16), capacity (uint16), then
//     count points of two int32 each
// Words read back are zero-extended. A short read leaves the archive's
// object part ends the read with CArchiveTruncated, which the caller catches.
#include <algorithm>
#include <cstdint>

#include "viewer/docscope/drawobj/drawobj.h"

namespace {

void Store16(CArchive& ar, std::uint32_t v) {
  std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
  ar.Write(b, 2);
}

void Store32(CArchive& ar, std::uint32_t v) {
  std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
                       static_cast<std::uint8_t>(v >> 24)};
  ar.Write(b, 4);
}

// A value read from the archive; a short read throws the archive's end.
std::uint32_t Load(CArchive& ar, UINT bytes) {
  std::uint8_t b[4] = {};
  if (ar.Read(b, bytes) != bytes) throw CArchiveTruncated();
  return bytes == 2 ? static_cast<std::uint32_t>(b[0] | (b[1] << 8))
                    : static_cast<std::uint32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
}

LONG LoadLong(CArchive& ar) { return static_cast<LONG>(static_cast<std::int32_t>(Load(ar, 4))); }

}  // namespace

void CDrawObj::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    for (LONG v : {m_position.left, m_position.top, m_position.right, m_position.bottom}) Store32(ar, static_cast<std::uint32_t>(v));
    Store16(ar, static_cast<std::uint32_t>(m_bPen));
    Store32(ar, m_logpen.lopnStyle);
    Store32(ar, static_cast<std::uint32_t>(m_logpen.lopnWidth.x));
    Store32(ar, static_cast<std::uint32_t>(m_logpen.lopnWidth.y));
    Store32(ar, m_logpen.lopnColor);
    Store16(ar, static_cast<std::uint32_t>(m_bBrush));
    Store32(ar, m_logbrush.lbStyle);
    Store32(ar, m_logbrush.lbColor);
    Store32(ar, static_cast<std::uint32_t>(m_logbrush.lbHatch));
    return;
  }
  m_pDocument = nullptr;
  m_position.left = LoadLong(ar);
  m_position.top = LoadLong(ar);
  m_position.right = LoadLong(ar);
  m_position.bottom = LoadLong(ar);
  m_bPen = static_cast<BOOL>(Load(ar, 2));
  m_logpen.lopnStyle = Load(ar, 4);
  m_logpen.lopnWidth.x = LoadLong(ar);
  m_logpen.lopnWidth.y = LoadLong(ar);
  m_logpen.lopnColor = Load(ar, 4);
  m_bBrush = static_cast<BOOL>(Load(ar, 2));
  m_logbrush.lbStyle = Load(ar, 4);
  m_logbrush.lbColor = Load(ar, 4);
  m_logbrush.lbHatch = static_cast<decltype(m_logbrush.lbHatch)>(Load(ar, 4));
}

void CDrawRect::Serialize(CArchive& ar) {
  CDrawObj::Serialize(ar);
  if (ar.IsStoring()) {
    Store16(ar, static_cast<std::uint32_t>(m_nShape));
    Store32(ar, static_cast<std::uint32_t>(m_roundness.x));
    Store32(ar, static_cast<std::uint32_t>(m_roundness.y));
    return;
  }
  m_nShape = static_cast<int>(Load(ar, 2));
  m_roundness.x = LoadLong(ar);
  m_roundness.y = LoadLong(ar);
}

void CDrawBitmap::Serialize(CArchive& ar) { CDrawObj::Serialize(ar); }

void CDrawText::Serialize(CArchive& ar) { CDrawObj::Serialize(ar); }

void CDrawCVField::Serialize(CArchive& ar) { CDrawRect::Serialize(ar); }

void CDrawPoly::Serialize(CArchive& ar) {
  CDrawObj::Serialize(ar);
  if (ar.IsStoring()) {
    Store16(ar, static_cast<std::uint32_t>(m_nPoints));
    Store16(ar, static_cast<std::uint32_t>(m_nAllocPoints));
    for (int i = 0; i < m_nPoints; ++i) {
      Store32(ar, static_cast<std::uint32_t>(m_points[static_cast<size_t>(i)].x));
      Store32(ar, static_cast<std::uint32_t>(m_points[static_cast<size_t>(i)].y));
    }
    return;
  }
  const int count = static_cast<int>(Load(ar, 2));
  // A stored capacity below the count is raised to it, so every point read has room.
  const int capacity = std::max(count, static_cast<int>(Load(ar, 2)));
  std::vector<POINT> points(static_cast<size_t>(capacity));
  for (int i = 0; i < count; ++i) {
    points[static_cast<size_t>(i)].x = LoadLong(ar);
    points[static_cast<size_t>(i)].y = LoadLong(ar);
  }
  m_points = std::move(points);
  m_nPoints = count;
  m_nAllocPoints = capacity;
}
