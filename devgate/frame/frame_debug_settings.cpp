#include "devgate/frame/frame_debug_settings.h"

#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_product_ini.h"
#include <cstring>

#include "platform/base/byte_order.h"

namespace devgate {
namespace {

struct DebugKey {
  const char* key;
  std::size_t offset;
  int width;       // bytes stored: 2 or 4
  bool cut_to_16;  // a 32-bit field holding a 16-bit value
  DWORD initial;
};

constexpr DebugKey kDebugKeys[] = {
    {"bYieldSelectively", 0, 4, false, 0},   {"SpawnTimeOut", 4, 4, false, 60},
    {"dwDebugPrintMask", 8, 4, false, 0x8000}, {"dwCfgStatus", 12, 4, false, 0},
    {"wDerivative", 16, 2, false, 0},        {"wCfgStatusLoc", 18, 2, false, 546},
    {"wCfgStatusDelay", 20, 2, false, 0},    {"bCfgStatusKeep", 24, 4, false, 0},
    {"bFailCommTest", 28, 4, false, 0},      {"bInitSRAM", 32, 4, false, 0},
    {"bNoTimeUpdate", 36, 4, false, 0},      {"bNoGDTermFlag", 40, 4, false, 0},
    {"dwCounterInterval", 44, 4, false, 43200}, {"wUploadTimeOut", 48, 2, false, 0xFFFF},
    {"wDownloadTimeOut", 50, 2, false, 0xFFFF}, {"bRetainFactoryMode", 52, 2, false, 0},
    {"bRetainCopyFile", 56, 4, true, 0},     {"wShutdownDelay", 60, 2, false, 1},
    {"bDspBusyTimeout", 64, 4, true, 0},     {"bWaitForDevIdle", 68, 4, true, 1},
    {"bSaveFaxRawData", 72, 4, true, 0},
};

constexpr DWORD kMinSpawnTimeOut = 60;
constexpr DWORD kAlwaysPrintMask = 0x8000;

DWORD Load(const std::uint8_t* record, const DebugKey& k) {
  return k.width == 2 ? lumaro::LoadLE16(record + k.offset) : lumaro::LoadLE32(record + k.offset);
}

void Store(std::uint8_t* record, const DebugKey& k, DWORD value) {
  if (k.cut_to_16) value &= 0xFFFF;
  if (k.width == 2) {
    lumaro::StoreLE16(record + k.offset, static_cast<std::uint16_t>(value));
  } else {
    lumaro::StoreLE32(record + k.offset, value);
  }
}

}  // namespace

void WriteDefaultDebugSettings(std::uint8_t* record) {
  for (const DebugKey& k : kDebugKeys) Store(record, k, k.initial);
}

void ReadDebugSettings(std::uint8_t* record, const std::string& ini) {
  for (const DebugKey& k : kDebugKeys) {
    DWORD current = Load(record, k);
    DWORD value = GetPrivateProfileInt("Debug", k.key, static_cast<INT>(current), ini.c_str());
    Store(record, k, value);
  }
  if (lumaro::LoadLE32(record + 4) < kMinSpawnTimeOut) lumaro::StoreLE32(record + 4, kMinSpawnTimeOut);
  lumaro::StoreLE32(record + 8, lumaro::LoadLE32(record + 8) | kAlwaysPrintMask);
}

VdiDebugSettings DecodeDebugSettings(const std::uint8_t* r) {
  VdiDebugSettings s{};
  s.bYieldSelectively = lumaro::LoadLE32(r + 0);
  s.SpawnTimeOut = lumaro::LoadLE32(r + 4);
  s.dwDebugPrintMask = lumaro::LoadLE32(r + 8);
  s.dwCfgStatus = lumaro::LoadLE32(r + 12);
  s.wDerivative = lumaro::LoadLE16(r + 16);
  s.wCfgStatusLoc = lumaro::LoadLE16(r + 18);
  s.wCfgStatusDelay = lumaro::LoadLE16(r + 20);
  s.bCfgStatusKeep = lumaro::LoadLE32(r + 24);
  s.bFailCommTest = lumaro::LoadLE32(r + 28);
  s.bInitSRAM = lumaro::LoadLE32(r + 32);
  s.bNoTimeUpdate = lumaro::LoadLE32(r + 36);
  s.bNoGDTermFlag = lumaro::LoadLE32(r + 40);
  s.dwCounterInterval = lumaro::LoadLE32(r + 44);
  s.wUploadTimeOut = lumaro::LoadLE16(r + 48);
  s.wDownloadTimeOut = lumaro::LoadLE16(r + 50);
  s.bRetainFactoryMode = lumaro::LoadLE16(r + 52);
  s.bRetainCopyFile = lumaro::LoadLE32(r + 56);
  s.wShutdownDelay = lumaro::LoadLE16(r + 60);
  s.bDspBusyTimeout = lumaro::LoadLE32(r + 64);
  s.bWaitForDevIdle = lumaro::LoadLE32(r + 68);
  s.bSaveFaxRawData = lumaro::LoadLE32(r + 72);
  return s;
}

VdiDebugSettings CurrentDebugSettings() {
  GlobalBlock g;
  if (g.bytes()) return DecodeDebugSettings(g.bytes() + kGlobalDebugSettings);
  std::uint8_t defaults[kDebugSettingsSize] = {};
  WriteDefaultDebugSettings(defaults);
  return DecodeDebugSettings(defaults);
}

void LoadDebugSettingsForModel(WORD model) {
  GlobalBlock g;
  std::string ini = ProductIniOfModel(model);
  if (!g.bytes() || ini.empty()) return;
  // A process reads into its own copy and writes the record back whole.
  std::uint8_t record[kDebugSettingsSize];
  std::memcpy(record, g.bytes() + kGlobalDebugSettings, sizeof record);
  ReadDebugSettings(record, ini);
  std::memcpy(g.bytes() + kGlobalDebugSettings, record, sizeof record);
}

}  // namespace devgate
