// DAT_CAPABILITY: the handler of each capability the source supports, and
// the dispatch on the capability.
#include "scan/scanport/scan_client_record.h"
#include "scan/scanport/shared_bits.h"
#include "scan/scanport/twain_cap_common.h"
#include "scan/scanport/twain_handlers.h"

namespace scanport {
namespace {

constexpr TW_UINT16 kRefused = TWCC_BADPROTOCOL;
constexpr LONG kFeederPaper = 2, kFeederPaperToo = 3;

// The supported lists: items and default index.
const std::vector<TW_UINT32> kMechanisms = {TWSX_NATIVE, TWSX_MEMORY};
const std::vector<TW_UINT32> kUnits = {TWUN_INCHES, TWUN_CENTIMETERS, TWUN_PIXELS};
const std::vector<TW_UINT32> kPixelTypes = {TWPT_BW, TWPT_GRAY, TWPT_RGB};
const std::vector<TW_UINT32> kFlavors = {TWPF_CHOCOLATE, TWPF_VANILLA};
constexpr TW_UINT32 kDefaultPixelType = 2;

const std::vector<TW_UINT32>& BrightnessSteps() {
  static const std::vector<TW_UINT32> steps = {ToFix32(-50.0), ToFix32(-38.0), ToFix32(0.0), ToFix32(38.0),
                                               ToFix32(50.0)};
  return steps;
}
constexpr WORD kNeutralBrightness = 50;
constexpr WORD kNeutralStep = 2;

// CAP_SUPPORTEDCAPS, which does not list itself (nor CAP_CLEARPAGE).
const std::vector<TW_UINT32> kSupportedCaps = {
    CAP_AUTOFEED,        CAP_FEEDERENABLED,   CAP_DEVICEONLINE,      CAP_FEEDERLOADED,      CAP_INDICATORS,
    CAP_UICONTROLLABLE,  CAP_XFERCOUNT,       ICAP_BITDEPTH,         ICAP_BITORDER,         ICAP_COMPRESSION,
    ICAP_CONTRAST,       ICAP_BRIGHTNESS,     ICAP_PHYSICALHEIGHT,   ICAP_PHYSICALWIDTH,    ICAP_PIXELFLAVOR,
    ICAP_PIXELTYPE,      ICAP_PLANARCHUNKY,   ICAP_UNITS,            ICAP_XFERMECH,         ICAP_XNATIVERESOLUTION,
    ICAP_XRESOLUTION,    ICAP_YNATIVERESOLUTION, ICAP_YRESOLUTION,   ICAP_BITDEPTHREDUCTION};

// A set of one of the supported list's values: stores value and index.
TW_UINT16 SetFromList(CapCall& c, const std::vector<TW_UINT32>& list, WORD& value, WORD& index, bool enumeration_too) {
  std::optional<TW_UINT32> v = SetValue(c.cap, TWTY_UINT16, enumeration_too);
  if (!v) return TWCC_BADVALUE;
  TW_UINT32 found = FindItem(TWTY_UINT16, list, *v);
  if (found == kNotFound) return TWCC_BADVALUE;
  value = static_cast<WORD>(*v);
  index = static_cast<WORD>(found);
  return TWCC_SUCCESS;
}

// A capability negotiated from a supported list of TWTY_UINT16 values.
TW_UINT16 ListCap(CapCall& c, const std::vector<TW_UINT32>& list, TW_UINT32 default_index, WORD& value, WORD& index,
                  bool enumeration_too) {
  switch (c.message) {
    case MSG_GET: return AnswerList(c, TWTY_UINT16, list, index, default_index);
    case MSG_GETCURRENT: return AnswerOne(c, TWTY_UINT16, value);
    case MSG_GETDEFAULT: return AnswerOne(c, TWTY_UINT16, list[default_index]);
    case MSG_SET:
      if (TW_UINT16 cc = SetState(c)) return cc;
      return SetFromList(c, list, value, index, enumeration_too);
    default:  // MSG_RESET
      if (TW_UINT16 cc = SetState(c)) return cc;
      value = static_cast<WORD>(list[default_index]);
      index = static_cast<WORD>(default_index);
      return AnswerOne(c, TWTY_UINT16, value);
  }
}

// A value the source does not let change: queries answer it, a set or
// reset answers as given (kRefused when the capability takes none).
TW_UINT16 FixedCap(CapCall& c, TW_UINT16 type, TW_UINT32 value, TW_UINT16 on_set, TW_UINT16 on_reset) {
  if (IsQuery(c.message)) return AnswerOne(c, type, value);
  return c.message == MSG_SET ? on_set : on_reset;
}

// A value whose only accepted set is the value it has (nothing is stored).
TW_UINT16 OnlyValueCap(CapCall& c, TW_UINT32 value, bool reset_answers) {
  if (IsQuery(c.message)) return AnswerOne(c, TWTY_UINT16, value);
  if (c.message == MSG_RESET && !reset_answers) return kRefused;
  if (TW_UINT16 cc = SetState(c)) return cc;
  if (c.message == MSG_RESET) return AnswerOne(c, TWTY_UINT16, value);
  std::optional<TW_UINT32> v = SetValue(c.cap, TWTY_UINT16);
  return v && *v == value ? TWCC_SUCCESS : TWCC_BADVALUE;
}

TW_UINT16 TransferCountCap(CapCall& c) {
  switch (c.message) {
    case MSG_GET:
    case MSG_GETCURRENT: return AnswerOne(c, TWTY_INT16, static_cast<TW_UINT32>(c.s.transferCount));
    case MSG_GETDEFAULT: return AnswerOne(c, TWTY_INT16, static_cast<TW_UINT32>(-1));
    case MSG_SET: {
      if (TW_UINT16 cc = SetState(c)) return cc;
      std::optional<TW_UINT32> v = SetValue(c.cap, TWTY_INT16, false);
      if (!v || static_cast<TW_INT16>(*v) < -1) return TWCC_BADVALUE;
      c.s.transferCount = static_cast<SHORT>(*v);
      return TWCC_SUCCESS;
    }
    default:
      if (TW_UINT16 cc = SetState(c)) return cc;
      c.s.transferCount = -1;
      return AnswerOne(c, TWTY_INT16, static_cast<TW_UINT32>(-1));
  }
}

TW_UINT16 CompressionCap(CapCall& c) { return OnlyValueCap(c, TWCP_NONE, true); }
TW_UINT16 BitDepthReductionCap(CapCall& c) { return OnlyValueCap(c, TWBR_THRESHOLD, false); }

TW_UINT16 PixelTypeCap(CapCall& c) {
  TW_UINT16 cc = ListCap(c, kPixelTypes, kDefaultPixelType, c.s.pixelType, c.s.pixelTypeIndex, true);
  if (cc || IsQuery(c.message)) return cc;
  if (c.message == MSG_SET) c.s.pixelTypeSet = 1;
  c.s.bitDepth = c.s.pixelType == TWPT_BW ? 1 : c.s.pixelType == TWPT_GRAY ? 8 : 24;
  return cc;
}

TW_UINT16 UnitsCap(CapCall& c) { return ListCap(c, kUnits, 0, c.s.units, c.s.unitsIndex, true); }
TW_UINT16 TransferMechanismCap(CapCall& c) {
  return ListCap(c, kMechanisms, 0, c.s.transferMechanism, c.s.transferMechanismIndex, true);
}
TW_UINT16 PixelFlavorCap(CapCall& c) { return ListCap(c, kFlavors, 0, c.s.pixelFlavor, c.s.pixelFlavorIndex, false); }

TW_UINT16 BitDepthCap(CapCall& c) { return FixedCap(c, TWTY_UINT16, c.s.bitDepth, kRefused, kRefused); }

TW_UINT16 BitOrderCap(CapCall& c) {
  if (IsQuery(c.message)) return AnswerOne(c, TWTY_UINT16, TWBO_MSBFIRST);
  if (TW_UINT16 cc = SetState(c)) return cc;
  return c.message == MSG_SET ? TWCC_BADCAP : AnswerOne(c, TWTY_UINT16, TWBO_MSBFIRST);
}

TW_UINT16 PlanarChunkyCap(CapCall& c) {
  if (IsQuery(c.message)) return AnswerOne(c, TWTY_UINT16, TWPC_CHUNKY);
  if (c.message == MSG_RESET) return kRefused;
  if (TW_UINT16 cc = SetState(c)) return cc;
  return TWCC_BADVALUE;
}

// Brightness and contrast are one value: 0 to 100 kept, -50.0 to 50.0 told.
TW_UINT16 BrightnessCap(CapCall& c) {
  switch (c.message) {
    case MSG_GET: return AnswerList(c, TWTY_FIX32, BrightnessSteps(), c.s.brightnessIndex, kNeutralStep);
    case MSG_GETCURRENT: return AnswerOne(c, TWTY_FIX32, ToFix32(static_cast<double>(c.s.brightness) - 50.0));
    case MSG_GETDEFAULT: return AnswerOne(c, TWTY_FIX32, ToFix32(0.0));
    case MSG_SET: {
      if (TW_UINT16 cc = SetState(c)) return cc;
      std::optional<TW_UINT32> v = SetValue(c.cap, TWTY_FIX32, false);
      if (!v) return TWCC_BADVALUE;
      TW_UINT32 found = FindItem(TWTY_FIX32, BrightnessSteps(), *v);
      if (found == kNotFound) return TWCC_BADVALUE;
      c.s.brightness = static_cast<WORD>(Fix32Of(*v).Whole + 50);
      c.s.brightnessIndex = static_cast<WORD>(found);
      return TWCC_SUCCESS;
    }
    default:
      if (TW_UINT16 cc = SetState(c)) return cc;
      c.s.brightness = kNeutralBrightness;
      c.s.brightnessIndex = kNeutralStep;
      return AnswerOne(c, TWTY_FIX32, ToFix32(0.0));
  }
}

// A TRUE the application may confirm but not change. `other_container` is
// the answer to a set with a container that is no TW_BOOL one value.
TW_UINT16 TrueCap(CapCall& c, TW_UINT16 other_container, bool reset_succeeds) {
  if (IsQuery(c.message)) return AnswerOne(c, TWTY_BOOL, TRUE);
  if (c.message == MSG_RESET && !reset_succeeds) return kRefused;
  if (TW_UINT16 cc = SetState(c)) return cc;
  if (c.message == MSG_RESET) return TWCC_SUCCESS;  // no container
  std::optional<TW_UINT32> v = SetValue(c.cap, TWTY_BOOL, false);
  if (!v) return other_container;
  return *v == TRUE ? TWCC_SUCCESS : TWCC_BADVALUE;
}

TW_UINT16 FeederEnabledCap(CapCall& c) { return TrueCap(c, kRefused, false); }
TW_UINT16 AutoFeedCap(CapCall& c) { return TrueCap(c, TWCC_SEQERROR, true); }

TW_UINT16 FeederLoadedCap(CapCall& c) {
  LONG state = 0;
  {
    LockedClient scan(c.s.scanClient);
    if (scan) state = ReadFeederState(*scan);
  }
  bool loaded = state == kFeederPaper || state == kFeederPaperToo;
  return FixedCap(c, TWTY_BOOL, loaded ? TRUE : FALSE, kRefused, kRefused);
}

TW_UINT16 DeviceOnlineCap(CapCall& c) {
  if (IsQuery(c.message))
    return AnswerOne(c, TWTY_BOOL, static_cast<TW_UINT32>(ScnGetDeviceOnline(c.s.scanClient)) & 0xFFFF);
  if (c.message == MSG_RESET) return kRefused;
  if (TW_UINT16 cc = SetState(c)) return cc;
  return TWCC_BADVALUE;
}

TW_UINT16 IndicatorsCap(CapCall& c) {
  if (IsQuery(c.message)) return AnswerOne(c, TWTY_BOOL, c.s.acquisitionMode);
  if (c.message == MSG_RESET) return kRefused;
  if (TW_UINT16 cc = SetState(c)) return cc;
  std::optional<TW_UINT32> v = SetValue(c.cap, TWTY_BOOL, false);
  if (!v) return TWCC_BADVALUE;
  c.s.acquisitionMode = static_cast<WORD>(*v);
  return TWCC_SUCCESS;
}

TW_UINT16 UiControllableCap(CapCall& c) { return FixedCap(c, TWTY_BOOL, TRUE, kRefused, kRefused); }

TW_UINT16 SupportedCapsCap(CapCall& c) {
  if (IsQuery(c.message)) return MakeArray(c.cap, TWTY_UINT16, kSupportedCaps) ? TWCC_SUCCESS : TWCC_LOWMEMORY;
  return c.message == MSG_SET ? TWCC_BADVALUE : kRefused;
}

struct CapRoute {
  TW_UINT16 cap;
  CapHandler handler;
};

constexpr CapRoute kCapabilities[] = {
    {CAP_XFERCOUNT, TransferCountCap},
    {ICAP_COMPRESSION, CompressionCap},
    {ICAP_PIXELTYPE, PixelTypeCap},
    {ICAP_UNITS, UnitsCap},
    {ICAP_XFERMECH, TransferMechanismCap},
    {ICAP_BITDEPTH, BitDepthCap},
    {ICAP_BITDEPTHREDUCTION, BitDepthReductionCap},
    {ICAP_BITORDER, BitOrderCap},
    {ICAP_PLANARCHUNKY, PlanarChunkyCap},
    {ICAP_PIXELFLAVOR, PixelFlavorCap},
    {ICAP_BRIGHTNESS, BrightnessCap},
    {ICAP_CONTRAST, BrightnessCap},
    {ICAP_XRESOLUTION, ResolutionCap},
    {ICAP_YRESOLUTION, ResolutionCap},
    {ICAP_XNATIVERESOLUTION, NativeResolutionCap},
    {ICAP_YNATIVERESOLUTION, NativeResolutionCap},
    {ICAP_PHYSICALWIDTH, PhysicalWidthCap},
    {ICAP_PHYSICALHEIGHT, PhysicalHeightCap},
    {CAP_FEEDERENABLED, FeederEnabledCap},
    {CAP_AUTOFEED, AutoFeedCap},
    {CAP_CLEARPAGE, AutoFeedCap},
    {CAP_FEEDERLOADED, FeederLoadedCap},
    {CAP_DEVICEONLINE, DeviceOnlineCap},
    {CAP_INDICATORS, IndicatorsCap},
    {CAP_UICONTROLLABLE, UiControllableCap},
    {CAP_SUPPORTEDCAPS, SupportedCapsCap},
};

}  // namespace

TW_UINT16 CapabilityTriplet(const Triplet& t, TwainSessionHandle session) {
  if (!t.data) return FailWith(session, TWCC_BADVALUE);
  bool known_message = IsQuery(t.message) || t.message == MSG_SET || t.message == MSG_RESET;
  auto& cap = *static_cast<TW_CAPABILITY*>(t.data);
  const CapRoute* route = nullptr;
  for (const CapRoute& r : kCapabilities)
    if (r.cap == cap.Cap) route = &r;
  if (!route) return FailWith(session, TWCC_BADCAP);
  if (!known_message) return FailWith(session, TWCC_BADPROTOCOL);
  TW_UINT16 condition;
  {
    LockedSession s(session);
    if (!s) return FailWith(session, TWCC_OPERATIONERROR);
    CapCall call{*s, t.message, cap};
    // A set leaves the application's container where it was.
    TW_CAPABILITY asked = cap;
    condition = route->handler(call);
    if (condition != TWCC_SUCCESS || t.message == MSG_SET) {
      cap.ConType = asked.ConType;
      cap.hContainer = asked.hContainer;
    }
  }
  return condition == TWCC_SUCCESS ? TWRC_SUCCESS : FailWith(session, condition);
}

}  // namespace scanport
