// The capabilities that depend on the units: the resolution (the session's
// list, which an application may narrow), the native resolution and the
// physical size.
#include <cmath>

#include "scan/scanport/twain_cap_common.h"

namespace scanport {
namespace {

constexpr double kInchesPerCentimetre = 0.39370078740157477;
constexpr double kDotsPerCentimetreAt300 = 118.11024;
constexpr TW_INT16 kDefaultDpi = 300;
constexpr double kDefaultWidthInches = 8.5, kDefaultHeightInches = 11.0;
constexpr double kSizeUnitsPerInch = 300.0;
// What the source scans at, whatever list an application narrowed it to.
constexpr TW_INT16 kSourceResolutions[kResolutionListSize] = {75, 100, 150, 200, 300, 600, 1200};

std::vector<TW_UINT32> SessionList(const TwainClient& s) {
  std::vector<TW_UINT32> list;
  for (DWORD i = 0; i < s.resolutionCount && i < kResolutionListSize; ++i) list.push_back(Fix32Bits(s.resolutionList[i]));
  return list;
}

bool OfferedBySource(TW_UINT32 bits) {
  for (TW_INT16 dpi : kSourceResolutions)
    if (Fix32Bits({dpi, 0}) == bits) return true;
  return false;
}

double ValueOf(TW_FIX32 f) { return f.Whole + f.Frac / 65536.0; }

TW_UINT32 DefaultFor(const TwainClient& s) {
  return s.units == TWUN_INCHES ? Fix32Bits({kDefaultDpi, 0}) : ToFix32(kDotsPerCentimetreAt300);
}

TW_UINT16 QueryList(CapCall& c) {
  std::vector<TW_UINT32> list = SessionList(c.s);
  // Where no entry is the resolution or 300 dpi, the first entry stands.
  TW_UINT32 current = FindItem(TWTY_FIX32, list, Fix32Bits(c.s.resolution));
  TW_UINT32 default_index = kNotFound;
  for (std::size_t i = 0; i < list.size() && default_index == kNotFound; ++i)
    if (Fix32Of(list[i]).Whole == kDefaultDpi) default_index = static_cast<TW_UINT32>(i);
  if (current == kNotFound) current = 0;
  if (default_index == kNotFound) default_index = 0;
  if (c.s.units == TWUN_CENTIMETERS)
    for (TW_UINT32& item : list) item = ToFix32(Fix32Of(item).Whole * kInchesPerCentimetre);
  return AnswerList(c, TWTY_FIX32, list, current, default_index);
}

// An application's list replaces the session's only when it fits the
// record's seven entries and holds nothing the source cannot scan at, so
// that a later one-value set cannot pick an unsupported resolution.
TW_UINT16 SetList(CapCall& c, const ContainerItems& asked) {
  if (asked.items.size() > kResolutionListSize) return TWCC_BADVALUE;
  for (TW_UINT32 item : asked.items)
    if (!OfferedBySource(item)) return TWCC_BADVALUE;
  std::vector<TW_UINT32> list = SessionList(c.s);
  TW_UINT32 current = asked.items[asked.current];
  if (FindItem(TWTY_FIX32, list, asked.items.back()) == kNotFound || FindItem(TWTY_FIX32, list, current) == kNotFound)
    return TWCC_BADVALUE;
  c.s.resolution = Fix32Of(current);
  for (std::size_t i = 0; i < asked.items.size(); ++i) c.s.resolutionList[i] = Fix32Of(asked.items[i]);
  c.s.resolutionCount = static_cast<DWORD>(asked.items.size());
  return TWCC_SUCCESS;
}

TW_UINT16 SetResolution(CapCall& c) {
  if (TW_UINT16 cc = SetState(c)) return cc;
  if (std::optional<ContainerItems> one = ReadOneValue(c.cap, TWTY_FIX32)) {
    if (FindItem(TWTY_FIX32, SessionList(c.s), one->items[0]) == kNotFound) return TWCC_BADVALUE;
    c.s.resolution = Fix32Of(one->items[0]);
    return TWCC_SUCCESS;
  }
  if (std::optional<ContainerItems> list = ReadEnumeration(c.cap, TWTY_FIX32)) return SetList(c, *list);
  return TWCC_BADVALUE;
}

// The size in inches: the application's override, else the device's scan
// area at its largest resolution, else a letter page.
double PhysicalInches(const TwainClient& s, bool width) {
  SHORT override = width ? s.physicalWidth : s.physicalHeight;
  if (override > 0) return override / kSizeUnitsPerInch;
  LONG largest = ScnGetDeviceMaxDPI(s.scanClient);
  if (largest != 0) {
    LONG size = width ? ScnGetDevicePhysicalWidth(s.scanClient) : ScnGetDevicePhysicalLength(s.scanClient);
    return static_cast<double>(size) / largest;
  }
  return width ? kDefaultWidthInches : kDefaultHeightInches;
}

TW_UINT16 PhysicalCap(CapCall& c, bool width) {
  if (c.message == MSG_SET) return TWCC_BADVALUE;
  if (!IsQuery(c.message)) return TWCC_BADPROTOCOL;
  double inches = PhysicalInches(c.s, width);
  double value;
  switch (c.s.units) {
    case TWUN_INCHES: value = inches; break;
    case TWUN_CENTIMETERS: value = inches * 2.54; break;
    case TWUN_PIXELS: {
      TW_INT16 dpi = c.s.resolution.Whole;
      if (dpi != 150 && dpi != 200 && dpi != 300) return TWCC_OPERATIONERROR;
      value = std::trunc(inches * dpi);
      break;
    }
    default: return TWCC_OPERATIONERROR;
  }
  return AnswerOne(c, TWTY_FIX32, ToFix32(value));
}

}  // namespace

TW_UINT16 ResolutionCap(CapCall& c) {
  switch (c.message) {
    case MSG_GET: return QueryList(c);
    case MSG_GETCURRENT: {
      TW_UINT32 current = c.s.units == TWUN_CENTIMETERS ? ToFix32(ValueOf(c.s.resolution) * kInchesPerCentimetre)
                                                        : Fix32Bits(c.s.resolution);
      return AnswerOne(c, TWTY_FIX32, current);
    }
    case MSG_GETDEFAULT: return AnswerOne(c, TWTY_FIX32, DefaultFor(c.s));
    case MSG_SET: return SetResolution(c);
    default:
      if (TW_UINT16 cc = SetState(c)) return cc;
      c.s.resolution = {kDefaultDpi, 0};
      return AnswerOne(c, TWTY_FIX32, c.s.units == TWUN_CENTIMETERS ? ToFix32(kDotsPerCentimetreAt300)
                                                                     : Fix32Bits({kDefaultDpi, 0}));
  }
}

TW_UINT16 NativeResolutionCap(CapCall& c) {
  if (!IsQuery(c.message)) return TWCC_BADPROTOCOL;
  return AnswerOne(c, TWTY_FIX32, c.s.units == TWUN_CENTIMETERS ? ToFix32(kDotsPerCentimetreAt300)
                                                                 : Fix32Bits({kDefaultDpi, 0}));
}

TW_UINT16 PhysicalWidthCap(CapCall& c) { return PhysicalCap(c, true); }
TW_UINT16 PhysicalHeightCap(CapCall& c) { return PhysicalCap(c, false); }

}  // namespace scanport
