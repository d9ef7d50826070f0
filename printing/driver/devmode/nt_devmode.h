// The driver's devmode, NTDEVMODE: the 220-byte public DEVMODEW followed by
// the 1132-byte private part BRENMARDEVMODE. The spooler stores it per printer
// and per job and it travels whole in the start-of-document packet, so its
// 1352 bytes are a stored layout: little-endian, byte-packed, no pointers.
//
// Offsets below count from the start of the whole record (the private part
// starts at 220). A "word" is 16 bits, a "dword" 32.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/gdi/printing.h"

static_assert(std::endian::native == std::endian::little, "the stored devmode is laid out little-endian");

inline constexpr std::uint32_t kDevmodeSignature = 0x02123859;  // at 220 and at 1348
inline constexpr std::uint16_t kDriverVersion = 0x4006;           // dmDriverVersion
inline constexpr std::uint16_t kPublicSize = 220;                 // dmSize
inline constexpr std::uint16_t kPrivateSize = 1132;               // dmDriverExtra
inline constexpr std::size_t kNtDevmodeSize = kPublicSize + kPrivateSize;
inline constexpr std::size_t kDocumentNameChars = 256;  // 255 characters and a terminator
inline constexpr std::size_t kPrinterNameChars = 257;   // 256 characters and a terminator

#pragma pack(push, 1)
struct NUPOPTIONS {
  std::uint32_t leftToRight;  // 804
  std::uint32_t topToBottom;  // 808
  std::uint32_t acrossFirst;  // 812
  std::uint32_t drawBorders;  // 816
};

struct BRENMARDEVMODE {
  std::uint32_t signature;                      // 220
  char16_t printerName[kPrinterNameChars];      // 224
  std::uint16_t customInInches;                 // 738: unit the user interface shows custom sizes in
  std::uint16_t qualityType;                    // 740: print quality choice 0, 1 or 2
  std::uint16_t mediaType;                      // 742
  std::uint16_t manualColor;                    // 744: 1 = the three colour settings apply
  std::uint16_t colorSettingA;                  // 746
  std::uint16_t grayscale;                      // 748
  std::uint16_t colorLevel;                     // 750: manual colour slider 0 to 4
  std::uint16_t paperSource;                    // 752
  std::uint32_t colorSettingB;                  // 754
  std::uint32_t reverseOrder;                   // 758
  std::uint32_t mirror;                         // 762
  std::uint16_t banner;                         // 766
  std::uint16_t paperOption;                    // 768
  std::uint16_t xResolution;                    // 770: kept equal to dmPrintQuality
  std::uint16_t yResolution;                    // 772: kept equal to dmYResolution
  std::uint16_t printableWidthMm;               // 774
  std::uint16_t printableLengthMm;              // 776
  std::uint16_t printableWidth;                 // 778: device pixels
  std::uint16_t printableLength;                // 780
  std::uint16_t customWidth;                    // 782: 300-dpi pixels
  std::uint16_t customLength;                   // 784
  std::uint16_t leftMargin;                     // 786: device pixels, not scaled with the resolution
  std::uint16_t topMargin;                      // 788
  std::uint16_t paperWidth;                     // 790: device pixels
  std::uint16_t paperLength;                    // 792
  std::uint32_t userModeText;                   // 794: 0 sends every string as engine-rendered text
  std::uint16_t pagesPerSheet;                  // 798
  std::uint16_t posterTiles;                    // 800
  std::uint16_t viewGrow;                       // 802
  NUPOPTIONS nUpOptions;                        // 804
  std::uint32_t layoutOption;                   // 820
  std::uint32_t posterMarks;                    // 824
  std::uint32_t viewGrowByPercent;              // 828
  std::uint16_t viewGrowPercent;                // 832
  std::uint16_t viewGrowPaper;                  // 834
  char16_t documentName[kDocumentNameChars];    // 836: the job's document name
  std::uint32_t endSignature;                   // 1348
};
#pragma pack(pop)

struct NTDEVMODE {
  DEVMODEW dmPublic;
  BRENMARDEVMODE dmPrivate;
};

static_assert(sizeof(BRENMARDEVMODE) == kPrivateSize && sizeof(NTDEVMODE) == kNtDevmodeSize);
static_assert(offsetof(NTDEVMODE, dmPrivate) == 220);
static_assert(kPublicSize + offsetof(BRENMARDEVMODE, customInInches) == 738);
static_assert(kPublicSize + offsetof(BRENMARDEVMODE, colorSettingB) == 754);
static_assert(kPublicSize + offsetof(BRENMARDEVMODE, xResolution) == 770);
static_assert(kPublicSize + offsetof(BRENMARDEVMODE, userModeText) == 794);
static_assert(kPublicSize + offsetof(BRENMARDEVMODE, nUpOptions) == 804);
static_assert(kPublicSize + offsetof(BRENMARDEVMODE, viewGrowPaper) == 834);
static_assert(kPublicSize + offsetof(BRENMARDEVMODE, documentName) == 836);
static_assert(kPublicSize + offsetof(BRENMARDEVMODE, endSignature) == 1348);

// dmFields bits the driver reads and writes beyond those of printing.h.
inline constexpr DWORD DM_PAPERLENGTH = 0x00000004;
inline constexpr DWORD DM_PAPERWIDTH = 0x00000008;
inline constexpr DWORD DM_SCALE = 0x00000010;
inline constexpr DWORD DM_DEFAULTSOURCE = 0x00000200;
inline constexpr DWORD DM_FORMNAME = 0x00010000;
inline constexpr DWORD DM_ICMMETHOD = 0x00800000;
inline constexpr DWORD DM_ICMINTENT = 0x01000000;
inline constexpr DWORD DM_MEDIATYPE = 0x02000000;
inline constexpr DWORD DM_DITHERTYPE = 0x04000000;

inline constexpr std::int16_t kPaperLetter = 1;
inline constexpr std::int16_t kPaperA4 = 9;
inline constexpr std::int16_t kPaperCustom = 274;
