// The scan dialog's saved settings in section [SCAN] of the device INI and
// how a dialog choice becomes the client's ScanParameters.
//
// [SCAN] keys (decimal text unless stated): "ScanDocType" (text
// "ScanDocTypePhoto|Text|Mixed|Custom", anything else photo), "ScanOcr"
// (text "ScanOcrOn", anything else off), the custom choice
// "CustomContrast", "CustomBitdepth", "CustomRes", "CustomCompress",
// "CustomCropStraight", the tips "CustomNoEnlgDYK", "CustomNoOcrDYK",
// "CustomNo300DYK", "CustomNo600DYK", "CustomNo1200DYK", and the device's
// compression values "CompressHi", "CompressMed", "CompressLo" (read only).
#pragma once

#include <string>

#include "scan/scanface/scanface.h"
#include "scan/scanport/scanport.h"

namespace scanport {

enum class DialogKind {
  kSuite,       // the suite's scan dialog
  kTwain,       // the TWAIN dialog, modeless
  kTwainModal,  // the TWAIN dialog, modal
};

// The record a dialog opens on. `ini` empty (no device INI name): every
// field at its default. A value outside its field's range counts as missing.
ScanUIParameters SeedScanSettings(const std::string& ini, DialogKind kind);

// The keys a closed dialog's choice writes; nothing without an INI name.
void WriteScanSettings(const std::string& ini, const ScanUIParameters& choice, DialogKind kind);

// The device compression values of the three indexes (defaults 39, 4, 1),
// each cut to the 16 bits the scan parameter record carries.
struct DeviceCompression {
  LONG high = 39, medium = 4, low = 1;
};
DeviceCompression ReadDeviceCompression(const std::string& ini);

// Fills `out` from the choice. The modal TWAIN dialog gives 150 dpi for
// black and white at indexes 0 and 1, one bit for an image type outside
// 0-2, and leaves the document type as it was.
void ApplyScanChoice(const ScanUIParameters& choice, const DeviceCompression& compression, DialogKind kind,
                     ScanParameters& out);

}  // namespace scanport
