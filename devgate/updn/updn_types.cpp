// The table of transfer types: channel, direction, caption, objects, end
// delay, time-out, configuration block, packet buffer size, thumbnail key.
#include "devgate/updn/updn_types.h"

namespace devgate {
namespace {

constexpr BYTE kUp = 0, kDown = 1;
constexpr UpDnTypeInfo kTypes[kUpDnTypeCount] = {
    // channel dir title start delay status job tmo-obj tmo block buffer key name
    {8, kUp, 9858, 29, 500, 30, 75, 7, 30, 0, 20480, "FaxRecvThumbnail", "Fax Receive"},
    {7, kDown, 9859, 27, 0, 28, 72, 6, 90, 0, 4096, "FaxRecvThumbnail", "Fax Send"},
    {4, kUp, 9860, 87, 0, 88, 0, 7, 90, 0, 20480, "CopyScanThumbnail", "Copy Scan"},
    {11, kDown, 9863, 151, 0, 152, 0, 6, 90, 0, 8192, "CopyPrintThumbnail", "Copy Print"},
    {14, kUp, 0, 139, 0, 140, 0, 7, 200, 7, 2048, nullptr, "Cfg Get"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 200, 7, 2048, nullptr, "Cfg Set"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 200, 14, 2048, nullptr, "Default Cfg Set"},
    {12, kUp, 0, 147, 0, 148, 0, 7, 30, 0, 20480, nullptr, "HDS Up"},
    {13, kDown, 0, 143, 0, 144, 0, 6, 30, 0, 4096, nullptr, "HDS Down"},
    {14, kUp, 0, 139, 0, 140, 0, 7, 200, 5, 8192, nullptr, "Speed Dial Get"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 200, 5, 8192, nullptr, "Speed Dial Set"},
    {14, kUp, 0, 139, 0, 140, 0, 7, 30, 9, 1024, nullptr, "Junk Fax Get"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 30, 9, 1024, nullptr, "Junk Fax Set"},
    {4, kUp, 9857, 87, 0, 88, 0, 7, 200, 0, 20480, "ScanThumbnail", "Scan"},
    {8, kUp, 9858, 29, 500, 30, 73, 7, 30, 0, 20480, "FaxMemThumbnail", "Fax Memory"},
    {14, kUp, 0, 139, 0, 140, 0, 7, 30, 6, 3072, nullptr, "Fax Log"},
    {14, kUp, 0, 139, 0, 140, 0, 7, 30, 13, 2048, nullptr, "Counters"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 30, 8, 13312, nullptr, "LCD Strings"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 30, 10, 13312, nullptr, "Report Strings"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 30, 12, 4096, nullptr, "TTI Bitmap"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 30, 4, 4096, nullptr, "Demo Page"},
    {15, kDown, 0, 136, 0, 137, 0, 6, 250, 15, 3072, nullptr, "Scan Map Table"},
    {16, kDown, 0, 0, 0, 152, 0, 6, 30, 0, 61440, "CopyPrintThumbnail", "Color Copy Print"},
    {16, kDown, 9861, 0, 0, 152, 0, 6, 90, 0, 61440, "CopyPrintThumbnail", "Color Fax Print"},
    {4, kUp, 9857, 87, 0, 88, 0, 7, 90, 0, 20480, "ScanThumbnail", "Fax Scan"},
};

}  // namespace

const UpDnTypeInfo& UpDnType(WORD type) { return kTypes[type < kUpDnTypeCount ? type : 0]; }

VdiError UpDnMapDeviceError(DWORD value) {
  struct Range {
    DWORD low, high;
    LONG base;
  };
  static constexpr Range kRanges[] = {
      {101, 108, -1692}, {110, 115, -1691}, {120, 123, -1687}, {130, 131, -1682}, {140, 142, -1674},
      {150, 150, -1667}, {160, 160, -1658}, {170, 170, -1649}, {180, 181, -1640}, {190, 190, -1631},
      {201, 250, -1622}, {251, 299, -1587}, {300, 349, -1552}, {350, 399, -1510}, {701, 750, -1174},
      {900, 950, -997},
  };
  for (const Range& r : kRanges)
    if (value >= r.low && value <= r.high) return r.base - static_cast<LONG>(value);
  return static_cast<VdiError>(value);
}

}  // namespace devgate
