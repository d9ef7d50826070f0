// The document types' presets and the texts and pictures of a choice.
#include "scan/scanface/scan_choice.h"

#include "scan/scanface/scanface_ids.h"

namespace scanface {
namespace {

// Turns a document type or a stored record into a full set of scan settings, and a set of settings
// into the picture and texts that describe it. Photo, text and mixed have fixed presets and fixed
// texts, while other types are treated as custom and described from their single fields. Values
// outside their range are replaced by a default, not moved to the nearest end: a brightness of 7
// in the range 0 to 4 becomes 2.
LONG InRange(LONG value, LONG low, LONG high, LONG fallback) { return value < low || value > high ? fallback : value; }

}  // namespace

void ApplyPreset(LONG document_type, bool colour, ScanChoice& choice) {
  LONG colour_or_grey = colour ? kColour : kGrey;
  switch (document_type) {
    // The values follow the field order of ScanChoice: image type, resolution, document type,
    // brightness, compression, crop. All are LONG, so a swapped pair would still compile.
    case kPhoto: choice = {colour_or_grey, kRes150, kPhoto, kNormalBrightness, kCompressLow, kCropPhoto}; break;
    case kText: choice = {kBlackWhite, kRes300, kText, kNormalBrightness, kCompressMedium, kNoCrop}; break;
    case kMixed: choice = {colour_or_grey, kRes300, kMixed, kNormalBrightness, kCompressMedium, kNoCrop}; break;
    // Only the document type changes, so the settings already in `choice` carry over into custom.
    default: choice.documentType = kCustom; break;
  }
}

ScanChoice CustomOf(const ScanUIParameters& record, bool colour) {
  ScanChoice c;
  c.brightness = InRange(record.brightness, 0, 4, kNormalBrightness);
  c.imageType = InRange(record.imageType, kBlackWhite, kColour, kColour);
  // Must follow the range check, whose default is colour: an image type of 9 becomes colour first
  // and then grey on a device without colour.
  if (c.imageType == kColour && !colour) c.imageType = kGrey;
  c.resolution = InRange(record.resolution, kRes75, kRes1200, kRes150);
  // No compression (-1) lies outside this range too and becomes medium.
  c.compression = InRange(record.compression, kCompressHigh, kCompressLow, kCompressMedium);
  c.crop = InRange(record.crop, kCropPhoto, kNoCrop, kNoCrop);
  c.documentType = kCustom;
  return c;
}

UINT TypePicture(LONG document_type, bool colour) {
  switch (document_type) {
    case kPhoto: return colour ? kBmpPhoto : kBmpGreyPhoto;
    case kText: return kBmpText;
    case kMixed: return colour ? kBmpMixed : kBmpGreyMixed;
    default: return colour ? kBmpCustom : kBmpGreyCustom;
  }
}

UINT SizeString(LONG document_type, bool colour) {
  switch (document_type) {
    case kPhoto: return colour ? kStrPhotoSize : kStrGreyPhotoSize;
    case kText: return kStrTextSize;
    case kMixed: return colour ? kStrMixedSize : kStrGreyMixedSize;
    default: return 0;
  }
}

std::string Description(const ScanChoice& choice, bool colour, StringLoader load) {
  switch (choice.documentType) {
    case kPhoto: return load(colour ? kStrPhotoDescription : kStrGreyPhotoDescription);
    case kText: return load(kStrTextDescription);
    case kMixed: return load(colour ? kStrMixedDescription : kStrGreyMixedDescription);
    // Custom and unknown types go on to the text assembled below.
    default: break;
  }
  // Every name is looked up by an index kept in its table's range.
  LONG resolution = InRange(choice.resolution, kRes75, kRes1200, kRes150);
  LONG type = InRange(choice.imageType, kBlackWhite, kColour, kColour);
  // The resource script keeps no trailing blank: "Current settings : ".
  std::string text = load(kStrCustomDescription) + "\r\n" + load(kStrCurrentSettings) + " ";
  text += load(kStrResolutionNames + static_cast<UINT>(resolution)) + " " + load(kStrDotsPerInch);
  text += ", " + load(kStrImageTypeNames + static_cast<UINT>(type));
  // Black and white names no compression, and a value outside 0 to 2 is left out instead of being
  // used as a string index.
  if (type != kBlackWhite && choice.compression >= kCompressHigh && choice.compression <= kCompressLow)
    text += ", " + load(kStrCompressionNames + static_cast<UINT>(choice.compression));
  if (choice.crop != kNoCrop) text += ". " + load(kStrCropped);
  return text;
}

}  // namespace scanface
