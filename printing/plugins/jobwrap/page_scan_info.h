// Page scan information: for one page, which kinds of content (black and white,
// colour, grey, ...) landed where, on a grid of square cells of 8 pixels (16
// when the 8-pixel tables do not fit). The graphics driver fills it while it
// scans a page; the encapsulator asks it for the page's black-only stretches.
// The same code is compiled into both, each with its own copy; the object
// passes between them through the page description.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>


// One drawing operation's area (page pixels, edges included) and content.
struct PSObject {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  std::int32_t hasBlack = 0;
  std::int32_t hasColor = 0;
  std::int32_t hasGrey = 0;
  std::int32_t isDrawn = 0;
  std::int32_t blackBrushImage = 0;
  std::int32_t usesDestination = 0;
};

// The printable page the tables cover: width and height in pixels and whether
// the page runs across (landscape: black-only stretches are columns).
struct PageScanGeometry {
  std::int32_t printableWidth = 0;
  std::int32_t printableHeight = 0;
  bool landscape = false;
};

inline constexpr std::int32_t kPageScanNoMemory = -1700;
inline constexpr std::int32_t kPageScanBadArgument = -4;
inline constexpr std::uint16_t kNoKArea = 0xFFFF;

class PageScanInfo {
 public:
  static constexpr int kTableCount = 6;

  // Builds the tables with 8-pixel cells, else 16-pixel cells; *result is 0 or
  // -1700.
  PageScanInfo(const PageScanGeometry& page, std::int32_t* result);

  std::int32_t BuildTables(const PageScanGeometry& page);
  std::int32_t DestroyTables();

  std::int32_t RegisterObject(PSObject& object, const PageScanGeometry& page);
  std::int32_t GetAreaInfo(PSObject& object, const PageScanGeometry& page);
  std::int32_t GetNextKArea(const PageScanGeometry& page, std::uint16_t startRow, std::uint16_t* areaStart,
                            std::uint16_t* areaEnd);
  bool IsColorOnPage() const { return colorOnPage != 0; }
  bool IsMonochromePage() const { return monochromePage != 0; }

  std::int32_t GetTableCells(std::int32_t x1, std::int32_t x2, std::int32_t y1, std::int32_t y2);
  void SetPageScanTables(std::int32_t byteIndex, std::uint8_t mask, const PSObject& object);
  void CheckPageScanTables(PSObject& object, std::int32_t byteIndex, std::uint8_t mask) const;

  // The spooled form: cellShift (2 bytes), colorOnPage (4), monochromePage (4),
  // then the six tables; little-endian.
  std::vector<std::uint8_t> SpooledForm() const;
  // Reads the spooled form back, rebuilding the tables when the stored cell
  // side differs. 0, -1700, or -4 for a short or malformed record.
  std::int32_t ReadSpooledForm(std::span<const std::uint8_t> bytes, const PageScanGeometry& page);
  std::size_t SpooledSize() const { return 10 + kTableCount * static_cast<std::size_t>(tableSize); }

  std::int16_t cellShift = 3;
  std::int16_t cellLeft = 0;
  std::int16_t cellRight = 0;
  std::int16_t cellTop = 0;
  std::int16_t cellBottom = 0;
  std::int16_t bytesPerRow = 0;
  std::int16_t cellRows = 0;
  std::int16_t tableSize = 0;
  std::int32_t colorOnPage = 0;
  std::int32_t monochromePage = 1;

 private:
  template <class Visit>
  void ForEachMaskedByte(Visit visit) const;
  std::int32_t StripKind(const PageScanGeometry& page, std::int32_t position);

  std::array<std::unique_ptr<std::uint8_t[]>, kTableCount> tables_;
};

