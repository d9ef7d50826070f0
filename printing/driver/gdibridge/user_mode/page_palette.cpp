// The page palette's look-ups: three recent results, the entry after the most
// recent one, then a binary search over the indices sorted by colour.
#include "printing/driver/gdibridge/user_mode/page_palette.h"

#include <algorithm>

namespace gdibridge {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint16_t kLastIndex = 255;

std::uint16_t IndexOf(std::uint32_t result) { return static_cast<std::uint16_t>(result & 0xFFFF); }

void MakeMostRecent(DRIVERDATA* data, std::uint32_t result) {
  data->recentIndex[2] = data->recentIndex[1];
  data->recentIndex[1] = data->recentIndex[0];
  data->recentIndex[0] = result;
}

// Step one of both look-ups: a recent result whose entry holds the colour,
// or the entry after the most recent index, which then becomes the most
// recent. The entry after index 255 lies outside the palette.
bool FindRecent(DRIVERDATA* data, const std::uint32_t* palette, std::uint32_t colour, std::uint32_t* result) {
  for (std::uint32_t recent : data->recentIndex) {
    if (palette[IndexOf(recent)] == colour) {
      *result = recent;
      return true;
    }
  }
  const std::uint16_t latest = IndexOf(data->recentIndex[0]);
  if (latest < kLastIndex && palette[latest + 1] == colour) {
    *result = data->recentIndex[0] + 1;
    MakeMostRecent(data, *result);
    return true;
  }
  return false;
}

// Position in sortedIndex of the first entry whose colour is not below
// `colour`.
std::uint16_t SortedPlace(const DRIVERDATA* data, const std::uint32_t* palette, std::uint32_t colour) {
  const std::uint16_t* begin = data->sortedIndex;
  const std::uint16_t* end = begin + std::min<std::uint16_t>(data->usedCount, 256);
  return static_cast<std::uint16_t>(
      std::lower_bound(begin, end, colour, [palette](std::uint16_t i, std::uint32_t c) { return palette[i] < c; }) -
      begin);
}

bool Usable(DeviceContext* context) {
  return context != nullptr && context->driverData != nullptr && context->pageData != nullptr;
}

}  // namespace

std::uint32_t GetPaletteIndex(DeviceContext* context, std::uint32_t argument) {
  const std::uint32_t c = argument & kWhite;
  if (c == 0 || c == kWhite) return c;
  if (!Usable(context)) return 0;
  DRIVERDATA* data = context->driverData;
  std::uint32_t* palette = context->pageData->palette;
  const bool mirrored = c > (c ^ kWhite);
  const std::uint32_t colour = mirrored ? c ^ kWhite : c;
  const auto answer = [mirrored](std::uint32_t result) {
    return mirrored ? kPaletteTag | (kLastIndex - IndexOf(result)) : result;
  };

  std::uint32_t result = 0;
  if (FindRecent(data, palette, colour, &result)) return answer(result);
  const std::uint16_t place = SortedPlace(data, palette, colour);
  std::uint16_t index = 0;
  if (place < data->usedCount && palette[data->sortedIndex[place]] == colour) {
    index = data->sortedIndex[place];
  } else {
    if (data->allocCount >= kPaletteFull) {
      data->trackColors = 0;
      return kPaletteOverflow;
    }
    ++data->allocCount;
    // Index 127 is the last whose complement has a place of its own (128).
    if (data->usedCount >= kPaletteFull - 1) return 0;
    index = static_cast<std::uint16_t>(data->usedCount + 1);
    palette[index] = colour;
    palette[kLastIndex - index] = colour ^ kWhite;
    std::copy_backward(data->sortedIndex + place, data->sortedIndex + data->usedCount,
                       data->sortedIndex + data->usedCount + 1);
    data->sortedIndex[place] = index;
    ++data->usedCount;
  }
  result = kPaletteTag | index;
  MakeMostRecent(data, result);
  return answer(result);
}

std::uint32_t GetUsedPaletteIndex(DeviceContext* context, std::uint32_t argument) {
  const std::uint32_t c = argument & kWhite;
  if (c == 0 || c == kWhite) return c;
  if (!Usable(context)) return 0;
  DRIVERDATA* data = context->driverData;
  const std::uint32_t* palette = context->pageData->palette;
  std::uint32_t result = 0;
  if (FindRecent(data, palette, c, &result)) return result;
  // The entries 1 to 127 hold the smaller of a colour and its complement,
  // the entries above them the larger, so a colour can lie only in the half
  // its value says: the search of the sorted index finds what trying every
  // index in turn would.
  const bool upper = c > (c ^ kWhite);
  const std::uint32_t lower = upper ? c ^ kWhite : c;
  const std::uint16_t place = SortedPlace(data, palette, lower);
  if (place >= data->usedCount || palette[data->sortedIndex[place]] != lower) return 0;
  const std::uint16_t index = data->sortedIndex[place];
  result = kPaletteTag | (upper ? kLastIndex - index : index);
  MakeMostRecent(data, result);
  return result;
}

void AnalyzeColor(std::uint32_t colour, std::uint8_t* black, std::uint8_t* grey, std::uint8_t* colourFlag) {
  const std::uint32_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  if (r != g || g != b) *colourFlag = 1;
  else if (r == 0 || r == 255) *black = 1;
  else *grey = 1;
}

void ResetPagePalette(DeviceContext* context) {
  if (!Usable(context)) return;
  DRIVERDATA* data = context->driverData;
  std::uint32_t* palette = context->pageData->palette;
  std::fill(palette, palette + 256, 0xFFFFFFFFu);
  palette[0] = 0;
  palette[kLastIndex] = kWhite;
  std::fill(std::begin(data->sortedIndex), std::end(data->sortedIndex), 0);
  data->usedCount = 0;
  data->allocCount = 1;
  std::fill(std::begin(data->recentIndex), std::end(data->recentIndex), 0);
  GetPaletteIndex(context, 0x010000);
  std::fill(std::begin(data->savedColorTable), std::end(data->savedColorTable), 0);
  data->savedBlack = data->savedGrey = data->savedColor = 0;
}

}  // namespace gdibridge
