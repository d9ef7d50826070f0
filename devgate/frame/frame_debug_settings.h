// The debug settings (VdiDebugSettings): section "Debug" of the product INI
// of the current device's model, kept in the global block (offset 24, 76
// bytes, little-endian, each field at its natural alignment):
//    0 u32 bYieldSelectively    4 u32 SpawnTimeOut (at least 60 s)
//    8 u32 dwDebugPrintMask    12 u32 dwCfgStatus
//   16 u16 wDerivative         18 u16 wCfgStatusLoc      20 u16 wCfgStatusDelay
//   24 u32 bCfgStatusKeep      28 u32 bFailCommTest      32 u32 bInitSRAM
//   36 u32 bNoTimeUpdate       40 u32 bNoGDTermFlag      44 u32 dwCounterInterval
//   48 u16 wUploadTimeOut      50 u16 wDownloadTimeOut   52 u16 bRetainFactoryMode
//   56 u32 bRetainCopyFile     60 u16 wShutdownDelay
//   64 u32 bDspBusyTimeout     68 u32 bWaitForDevIdle    72 u32 bSaveFaxRawData
// The last four 32-bit fields and bRetainCopyFile hold values cut to 16 bits.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace devgate {

inline constexpr std::size_t kDebugSettingsSize = 76;

struct VdiDebugSettings {
  DWORD bYieldSelectively;
  DWORD SpawnTimeOut;
  DWORD dwDebugPrintMask;
  DWORD dwCfgStatus;
  WORD wDerivative;
  WORD wCfgStatusLoc;
  WORD wCfgStatusDelay;
  DWORD bCfgStatusKeep;
  DWORD bFailCommTest;
  DWORD bInitSRAM;
  DWORD bNoTimeUpdate;
  DWORD bNoGDTermFlag;
  DWORD dwCounterInterval;
  WORD wUploadTimeOut;
  WORD wDownloadTimeOut;
  WORD bRetainFactoryMode;
  DWORD bRetainCopyFile;
  WORD wShutdownDelay;
  DWORD bDspBusyTimeout;
  DWORD bWaitForDevIdle;
  DWORD bSaveFaxRawData;
};

// Writes the defaults into a record of kDebugSettingsSize bytes.
void WriteDefaultDebugSettings(std::uint8_t* record);
// Reads each key of section "Debug" of `ini` with the record's current value
// as its default, into the record.
void ReadDebugSettings(std::uint8_t* record, const std::string& ini);
VdiDebugSettings DecodeDebugSettings(const std::uint8_t* record);

// The settings of the global block (the defaults before attach).
VdiDebugSettings CurrentDebugSettings();
// Reads the settings of the product INI of `model` into the global block.
void LoadDebugSettingsForModel(WORD model);

}  // namespace devgate
