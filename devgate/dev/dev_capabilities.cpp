#include "devgate/dev/dev_capabilities.h"

#include <cstring>
#include <string>

#include "devgate/dev/dev_capability_text.h"
#include "devgate/dev/dev_record.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

struct IntegerCustomization {
  const char* key;
  std::size_t offset;
  LONG default_value;
};

constexpr IntegerCustomization kCustomizations[] = {
    {"CountryDialog", kCustomCountryDialog, 0}, {"BusyRedial", kCustomBusyRedial, 1},
    {"ReadAssert", kCustomReadAssert, 0},       {"DevJPEGFmt", kCustomDevJPEGFmt, 0},
    {"DevJPEGHdr", kCustomDevJPEGHdr, 1},       {"PMLRes", kCustomPMLRes, 1},
    {"PMLCfg", kCustomPMLCfg, 0},               {"StrDownLoad", kCustomStrDownLoad, 1},
    {"NotSupportedFunc", kCustomNotSupportedFunc, 0}, {"ReadCapsFrFW", kCustomReadCapsFrFW, 0},
    {"D_Series", kCustomDSeries, 0},            {"ServiceID", kCustomServiceID, 1},
    {"ResizeNonJPEG", kCustomResizeNonJPEG, 0}, {"DualPathDevice", kCustomDualPathDevice, 0},
};

enum class Kind { kInteger, kQuality };

// Capability values read as one integer or one quality pair; width 2 or 4.
struct Capability {
  const char* key;
  std::size_t offset;
  int width;
  LONG default_value;
  Kind kind;
  bool from_device;  // read from the device instead when "ReadCapsFrFW" is set
};

constexpr Capability kCapabilities[] = {
    {"TimeQuantum", kCapTimeQuantum, 2, 3000, Kind::kInteger, false},
    {"MaxCfgParms", kCapMaxCfgParms, 2, 0, Kind::kInteger, false},
    {"Display", 432, 4, 0, Kind::kInteger, false},
    {"MaxDisplayStrs", 436, 2, 0, Kind::kInteger, false},
    {"MaxReportStrs", 438, 2, 0, Kind::kInteger, false},
    {"ConnectType", kDeviceConnectType, 4, 1, Kind::kInteger, false},
    {"FaxColorSupport", 610, 4, 0, Kind::kInteger, false},
    {"FaxOutOfBox", kCapFaxOutOfBox, 4, 0, Kind::kInteger, false},
    {"FaxPages", 626, 2, 0, Kind::kInteger, false},
    {"FaxBlocking", 630, 4, 0, Kind::kInteger, false},
    {"FaxForwarding", 634, 4, 0, Kind::kInteger, false},
    {"FaxDrvrQFactor", 638, 4, 50, Kind::kQuality, false},
    {"FaxSendStdClrQFactor", 642, 4, 0, Kind::kQuality, false},
    {"FaxSendFineClrQFactor", 646, 4, 0, Kind::kQuality, false},
    {"FaxRecvQFactor", 650, 4, 0, Kind::kQuality, false},
    {"FaxScanQFactor", 654, 4, 50, Kind::kQuality, false},
    {"FaxStdColorQFactor", 658, 2, 50, Kind::kInteger, false},
    {"FaxFineColorQFactor", 660, 2, 20, Kind::kInteger, false},
    {"ScanHWRes", 664, 2, 300, Kind::kInteger, false},
    {"ScanPixelMaxWidth", 666, 2, 2592, Kind::kInteger, false},
    {"ScanPixelMaxLength", 668, 2, 7200, Kind::kInteger, false},
    {"CopyColorSupport", 682, 4, 0, Kind::kInteger, false},
    {"CopyCopies", kCapCopyCopies, 2, 0, Kind::kInteger, true},
    {"CopyCollation", 692, 4, 0, Kind::kInteger, true},
    {"CopyLgl2Ltr", 696, 2, 74, Kind::kInteger, false},
    {"CopyA42Ltr", 698, 2, 89, Kind::kInteger, false},
    {"CopyLtr2A4", 700, 2, 93, Kind::kInteger, false},
    {"CopyFullPage", 702, 2, 95, Kind::kInteger, false},
    {"CopyQFactor", kCapCopyQFactor, 4, 10, Kind::kQuality, false},
};

void Store(std::uint8_t* record, std::size_t offset, int width, DWORD value) {
  if (width == 2) lumaro::StoreLE16(record + offset, static_cast<WORD>(value));
  else lumaro::StoreLE32(record + offset, value);
}

// The derivative's capability reader: its section, then the baselines.
class CapabilityReader {
 public:
  explicit CapabilityReader(WORD derivative) : derivative_(derivative) {
    if (!ProductInfoFile(ini_, sizeof ini_)) ini_[0] = '\0';
  }
  // The text of `key`; false when neither section has it.
  bool Text(const char* key, std::string& out) {
    char value[256];
    if (!ini_[0] || ReadProdDevCapStr(key, derivative_, value, sizeof value, ini_, LibraryInstance()) <= 0)
      return false;
    out = value;
    return true;
  }
  LONG Integer(const char* key, LONG default_value) {
    if (!ini_[0]) return default_value;
    return ReadProdDevCapInt(key, derivative_, default_value, ini_, LibraryInstance());
  }

 private:
  WORD derivative_;
  char ini_[MAX_PATH];
};

}  // namespace

bool ProductInfoFile(char* path, std::size_t size) {
  return GetProdInfoFileName(LibraryInstance(), nullptr, path, static_cast<SHORT>(size)) != FALSE;
}

LONG Customization(const std::uint8_t* record, std::size_t offset) {
  return static_cast<LONG>(lumaro::LoadLE32(record + offset));
}

void VdiReadCustomizations(std::uint8_t* record) {
  char ini[MAX_PATH] = "";
  ProductInfoFile(ini, sizeof ini);
  const char* section = "Product Customizations";
  for (const IntegerCustomization& c : kCustomizations)
    lumaro::StoreLE32(record + c.offset, static_cast<DWORD>(GetPrivateProfileInt(section, c.key, c.default_value, ini)));
  char pairs[256];
  GetPrivateProfileString(section, "CfgInit", "253, 3", pairs, sizeof pairs, ini);
  std::vector<long> numbers = NumberList(pairs);
  lumaro::StoreLE16(record + kCustomCfgInit, static_cast<WORD>(numbers.size() > 0 ? numbers[0] : 253));
  lumaro::StoreLE16(record + kCustomCfgInit + 2, static_cast<WORD>(numbers.size() > 1 ? numbers[1] : 3));
}

void VdiReadCapabilities(std::uint8_t* record, WORD derivative, LONG country) {
  std::memset(record + kDeviceReserved, 0, kDeviceFixedValue - kDeviceReserved);
  lumaro::StoreLE32(record + kDeviceFixedValue, kDeviceFixedCapability);
  bool from_device = Customization(record, kCustomReadCapsFrFW) != 0;
  CapabilityReader read(derivative);
  std::string text;

  lumaro::StoreLE16(record + kDeviceFunctions, read.Text("Functions", text) ? FunctionBits(text) : 0);
  for (const Capability& c : kCapabilities) {
    if (c.from_device && from_device) continue;
    DWORD value = static_cast<DWORD>(c.default_value);
    if (c.kind == Kind::kQuality) {
      if (read.Text(c.key, text)) value = QualityPair(text, value);
    } else {
      value = static_cast<DWORD>(read.Integer(c.key, c.default_value));
    }
    Store(record, c.offset, c.width, value);
  }
  // Values of their own forms, or with defaults that depend on others.
  lumaro::StoreLE16(record + 662, static_cast<WORD>(read.Integer("ScanSWRes", lumaro::LoadLE16(record + 664))));
  lumaro::StoreLE32(record + kCapScanBitDepth, read.Text("ScanBitDepth", text) ? BitList(text) : 0);
  lumaro::StoreLE32(record + 674, read.Text("ScanSpeedCalib", text) ? CountryValue(text, country, 0) : 0);
  lumaro::StoreLE32(record + kCapFixed, kDeviceFixedCapability);
  if (!from_device) {
    DWORD dials = SpeedDialField(read.Integer("FaxSpeedDials", 0));
    lumaro::StoreLE32(record + kCapFaxSpeedDials, dials);
    lumaro::StoreLE32(record + kCapFaxSpeedDials + 4, dials);
    long pages = static_cast<SHORT>(lumaro::LoadLE16(record + 626));
    lumaro::StoreLE16(record + kCapFaxMemory, read.Text("FaxMemory", text) ? FaxMemoryOf(text, pages) : 0);
    lumaro::StoreLE32(record + kCapCopyScaleRange, read.Text("CopyScaleRange", text) ? ScaleRange(text) : 0x00640064);
  }
  lumaro::StoreLE16(record + kDeviceCountryCode, static_cast<WORD>(country));
}

WORD VdiParamSetNumber(WORD model, bool d_series) {
  char model_string[50] = "";
  GetModelStrFromID(model, model_string, sizeof model_string);
  return ParamSetNumberOf(model_string, d_series);
}

}  // namespace devgate
