// The library-wide colour flag of the scan-to-e-mail sheet.
#include "props/propdeck/scan_color_flag.h"

namespace propdeck {
namespace {

constexpr WORD kInfoScanCapabilities = 25;
constexpr DWORD kColorScanBit = 0x800000;

bool color_scan_device = false;

}  // namespace

bool ColorScanDevice() { return color_scan_device; }

bool RecordColorScanDevice(VdiClient client) {
  color_scan_device = client && (vdiDevGetInfo(client, kInfoScanCapabilities) & kColorScanBit) != 0;
  return color_scan_device;
}

}  // namespace propdeck
