// The page writer's table of formats: kit format, allowed depths, quality.
#include "viewer/docscope/document/page_writer.h"

#include <initializer_list>
#include <vector>

#include "platform/imagekit/imagekit.h"
#include "viewer/docscope/document/format_code.h"

namespace docscope {
namespace {

// One format's writing rules. The depths must be in ascending order and not empty, because
// ChooseDepth reads the first as the smallest and keeps the last one that fits.
struct Row {
  int kit_format;
  std::vector<int> depths;
  int quality;
};

bool In(int format, int first, int last) { return format >= first && format <= last; }

// The row for `format`; false when the format is not written.
bool RowOf(int format, bool grey_or_deep, Row* row) {
  // JPEG and FlashPix keep 8 bits only for grey or deeper pages.
  const std::vector<int> photo = grey_or_deep ? std::vector<int>{8, 24} : std::vector<int>{24};
  // Each row keeps the requested number as its kit format except DCX, which is written as PCX.
  if (format == 1 || format == 14 || format == 56) *row = {format, {1, 4, 8, 24}, 0};
  else if (format == kFormatDcx) *row = {kKitFormatPcx, {1, 4, 8, 24}, 0};
  else if (format == kKitFormatGif) *row = {kKitFormatGif, {8}, 0};
  else if (format == kKitFormatTiff) *row = {kKitFormatTiff, {1, 4, 8, 16, 24}, 0};
  else if (format == 4) *row = {4, {8, 16, 24, 32}, 0};
  else if (format == kKitFormatBmp) *row = {kKitFormatBmp, {1, 4, 8, 16, 24, 32}, 0};
  else if (format == kKitFormatJpeg) *row = {kKitFormatJpeg, photo, 25};
  else if (format == 11) *row = {11, {24}, 25};
  else if (format == 15) *row = {15, {8, 24}, 0};
  else if (format == 16) *row = {16, {8}, 0};
  else if (format == 17) *row = {17, {1, 8, 16, 24}, 0};
  else if (In(format, 20, 24)) *row = {format, {24}, 2};
  else if (In(format, 25, 29) || In(format, 50, 54)) *row = {format, {1}, 0};
  else if (format == 55) *row = {55, {1, 8, 16, 24, 32}, 0};
  else if (format == kKitFormatFlashPixFirst) *row = {kKitFormatFlashPixFirst, photo, 0};
  else return false;
  return true;
}

}  // namespace

// From 1, 4, 8, 24 a 16-bit image gets 8, the last entry not above 16; from 8, 24 a 1-bit image
// gets 8, the smallest.
int ChooseDepth(const int* allowed, int count, int depth) {
  // With no list to choose from, the image keeps its own depth.
  if (count <= 0) return depth;
  if (allowed[0] >= depth) return allowed[0];
  int chosen = allowed[0];
  for (int i = 0; i < count; ++i)
    if (allowed[i] <= depth) chosen = allowed[i];
  return chosen;
}

// On an unknown format the choice is left untouched, so the caller must check the result before
// reading it.
int ChoosePageWriter(int format, int depth, bool grey, PageWriterChoice* choice) {
  Row row;
  // Greyness matters only to the JPEG and FlashPix rows: an 8-bit grey page may stay at 8 bits,
  // while an 8-bit colour page has 24 as its only depth and is raised to it.
  if (!RowOf(format, grey || depth > 8, &row)) return kKitFormatUnknown;
  choice->kit_format = row.kit_format;
  choice->quality = row.quality;
  choice->to_eight_bits = format == kKitFormatGif;
  // A GIF page is judged as the 8-bit page it will be after conversion, whatever its present
  // depth.
  choice->depth = ChooseDepth(row.depths.data(), static_cast<int>(row.depths.size()), choice->to_eight_bits ? 8 : depth);
  // One-bit TIFF pages are written Group 4.
  if (row.kit_format == kKitFormatTiff && choice->depth == 1) choice->kit_format = kKitFormatTiffG4;
  return kKitSuccess;
}

}  // namespace docscope
