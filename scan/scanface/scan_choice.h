// What the scan dialog decides, apart from how it looks: the current
// settings, each document type's preset, and which picture and texts show
// for a choice.
#pragma once

#include <string>

#include "platform/windows.h"
#include "scan/scanface/scanface.h"

namespace scanface {

inline constexpr LONG kPhoto = 0, kText = 1, kMixed = 2, kCustom = 3;
inline constexpr LONG kBlackWhite = 0, kGrey = 1, kColour = 2;
inline constexpr LONG kRes75 = 0, kRes100 = 1, kRes150 = 2, kRes200 = 3, kRes300 = 4, kRes600 = 5, kRes1200 = 6;
inline constexpr LONG kCompressHigh = 0, kCompressMedium = 1, kCompressLow = 2, kNoCompression = -1;
inline constexpr LONG kCropPhoto = 0, kCropMixed = 1, kNoCrop = 2;
inline constexpr LONG kNormalBrightness = 2;

struct ScanChoice {
  LONG imageType = kColour;
  LONG resolution = kRes150;
  LONG documentType = kPhoto;
  LONG brightness = kNormalBrightness;
  LONG compression = kCompressMedium;
  LONG crop = kNoCrop;
};

// The preset of a photo, text or mixed document (custom leaves `choice`).
void ApplyPreset(LONG document_type, bool colour, ScanChoice& choice);
// The custom fields of the record (1, 2, 3, 5, 11), each kept in its range;
// colour becomes grey on a device without colour.
ScanChoice CustomOf(const ScanUIParameters& record, bool colour);

UINT TypePicture(LONG document_type, bool colour);
// The size text's string, 0 for custom (empty).
UINT SizeString(LONG document_type, bool colour);

// Loads string `id` of the module; "" when missing.
using StringLoader = std::string (*)(UINT id);
std::string Description(const ScanChoice& choice, bool colour, StringLoader load);

}  // namespace scanface
