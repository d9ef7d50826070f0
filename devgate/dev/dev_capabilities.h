// What the product INI says of the device: the product customizations
// ([Product Customizations], offsets 12 to 71 of the record) and the
// capability values of its derivative (offsets 72, 88, 428 to 441 and 610
// to 707), and the parameter set number of its model.
#pragma once

#include <cstdint>

#include "platform/windows.h"

namespace devgate {

// Record offsets of the product customizations (i32 each, but "CfgInit":
// two u16, parameter and value).
inline constexpr std::size_t kCustomCountryDialog = 12;
inline constexpr std::size_t kCustomCfgInit = 16;
inline constexpr std::size_t kCustomBusyRedial = 20;
inline constexpr std::size_t kCustomReadAssert = 24;
inline constexpr std::size_t kCustomDevJPEGFmt = 28;
inline constexpr std::size_t kCustomDevJPEGHdr = 32;
inline constexpr std::size_t kCustomPMLRes = 36;
inline constexpr std::size_t kCustomPMLCfg = 40;
inline constexpr std::size_t kCustomStrDownLoad = 44;
inline constexpr std::size_t kCustomNotSupportedFunc = 48;
inline constexpr std::size_t kCustomReadCapsFrFW = 52;
inline constexpr std::size_t kCustomDSeries = 56;
inline constexpr std::size_t kCustomServiceID = 60;
inline constexpr std::size_t kCustomResizeNonJPEG = 64;
inline constexpr std::size_t kCustomDualPathDevice = 68;

// Record offsets of the capability values other modules read by name.
inline constexpr std::size_t kCapTimeQuantum = 428;
inline constexpr std::size_t kCapMaxCfgParms = 430;
inline constexpr std::size_t kCapFaxOutOfBox = 614;
inline constexpr std::size_t kCapFaxSpeedDials = 618;
inline constexpr std::size_t kCapFaxMemory = 628;
inline constexpr std::size_t kCapScanBitDepth = 670;
inline constexpr std::size_t kCapFixed = 678;
inline constexpr std::size_t kCapCopyScaleRange = 686;
inline constexpr std::size_t kCapCopyCopies = 690;
inline constexpr std::size_t kCapCopyQFactor = 704;

// The product INI beside the library (or named by its indirection file).
bool ProductInfoFile(char* path, std::size_t size);

void VdiReadCustomizations(std::uint8_t* record);
// `derivative` names the section ("Model %u") the values are read from;
// `country` becomes the record's country code.
void VdiReadCapabilities(std::uint8_t* record, WORD derivative, LONG country);
WORD VdiParamSetNumber(WORD model, bool d_series);

// A 32-bit customization of the record (the 60 bytes at offset 12).
LONG Customization(const std::uint8_t* record, std::size_t offset);

}  // namespace devgate
