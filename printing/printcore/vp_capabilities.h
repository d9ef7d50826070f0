// The printer's capabilities, read from its capability file.
#pragma once

#include <cstdint>

#include "printing/printcore/bfd_qxc_file.h"
#include "printing/printcore/paper_format.h"
#include "printing/printcore/print_mode.h"
#include "printing/printcore/printcore_api.h"

// Results of the capability calls.
inline constexpr std::int32_t kCapFileInvalid = -601;   // the file is missing or not a capability file
inline constexpr std::int32_t kCapRecordMissing = -602;  // a record is missing or short
inline constexpr std::int32_t kCapNoPrintMode = -603;    // no print mode answers the query
inline constexpr std::int32_t kCapBadArgument = -604;

// The escape table: 55 numbered command strings.
struct EscapeEntry {
  std::uint16_t length;  // 0 to 38
  std::uint8_t bytes[38];
};
struct EscapeStruct {
  std::uint32_t head;
  EscapeEntry entries[55];
  std::uint32_t tail;
};

struct BASICINFO {
  std::uint16_t noDuplex;      // 1 for printers without two-sided printing
  std::uint16_t pens;
  std::uint32_t penCheckKind;  // 2 query the pen, 4 photo pen on mono page prompt
  std::uint16_t customRange[4];  // min width, max width, min length, max length; 1/300 inch
  std::uint16_t flags;         // bit 0: the printer keeps device values
};

// Ten values of the capability file's encapsulator record.
struct EncapsulatorData {
  std::uint32_t flagsA;            // kFlagsA* bits
  std::uint32_t flagsB;            // kFlagsB* bits
  std::uint32_t compressionMethods;  // kCompress* bits: the raster compressions the printer reads
  std::uint32_t rasterFlags;       // kRaster* bits
  std::uint32_t pageFlags;         // kPage* bits
  std::uint32_t value5;
  std::uint32_t value6;
  std::uint32_t encapsulatorType;  // 1: jobwrap
  std::uint32_t value8;
  std::uint32_t value9;
};

// flagsA: the pick sequence writes the dye entry (52 with colour dyes, else 53).
inline constexpr std::uint32_t kFlagsADyeEntry = 0x08;
// flagsB: the printer has a management-language binder.
inline constexpr std::uint32_t kFlagsBBinder = 0x02;

// compressionMethods, in the order the encapsulator prefers them.
inline constexpr std::uint32_t kCompressMethod9 = 0x10;   // replacement delta row
inline constexpr std::uint32_t kCompressMethod3 = 0x08;   // delta row
inline constexpr std::uint32_t kCompressMethod2 = 0x04;   // run length (PackBits)
inline constexpr std::uint32_t kCompressNone = 0x01;      // uncompressed (method 0)

// rasterFlags.
inline constexpr std::uint32_t kRasterVerticalSkips = 0x01;     // blank rows as vertical moves
inline constexpr std::uint32_t kRasterRotation = 0x02;          // rotation entries are written
inline constexpr std::uint32_t kRasterCombined = 0x04;          // "\033*b" stays open between rows
inline constexpr std::uint32_t kRasterNegativeSkips = 0x08;     // vertical moves may go up
inline constexpr std::uint32_t kRasterCursorMoves = 0x10;       // cursor positioning
inline constexpr std::uint32_t kRasterAlwaysConfigure = 0x20;   // always the configure raster data command
inline constexpr std::uint32_t kRasterConfigureFormat1 = 0x40;  // configure raster data format 1
inline constexpr std::uint32_t kRasterPaper273Offsets = 0x80;   // cursor offsets for paper size 273

// pageFlags.
inline constexpr std::uint32_t kPageContentCommand = 0x01;  // "\033*o5W" page content at quality 1
inline constexpr std::uint32_t kPageDateStamp = 0x10;       // the job carries a date stamp
inline constexpr std::uint32_t kPageNoColourWidth = 0x20;   // no raster width for colour formats
inline constexpr std::uint32_t kPageBlackAreas = 0x40;      // black-only stretches of a page
inline constexpr std::uint32_t kPageEarlyPick = 0x80;       // pick as soon as the page's scan is complete

struct Res_2d {
  std::uint16_t x;
  std::uint16_t y;
};

struct GPDPARAMS {
  std::uint16_t section;
  std::uint32_t size;     // the section's size when present
  std::uint32_t value2;   // left as it was
  std::uint32_t present;  // 1 when the file has the section
};

class PRINTCORE_API VPCapabilities {
 public:
  // Opens the capability file (a BFDQXCFile name). Error 0 or -601.
  VPCapabilities(const char16_t* capabilityFile, std::int32_t* error);
  VPCapabilities(const std::uint8_t* bytes, std::uint32_t size, std::int32_t* error);
  virtual ~VPCapabilities();

  std::int32_t FillEscapeTable(EscapeStruct* table);
  std::int32_t GetBasicInfo(BASICINFO* info);
  std::int32_t GetCustomPaperRange(PAPERRANGE* range, std::uint16_t xResolution, std::uint16_t yResolution);
  // A custom size (1/300 inch) held to the printer's custom range; the custom
  // paper's own size when the printer names no usable range.
  void HoldCustomPaperSize(const PaperSizeDescriptor& custom, std::uint16_t* width, std::uint16_t* length);
  std::int32_t GetGDIRes(Res_2d* resolution, std::int16_t mediaType, std::int16_t qualityType);
  std::int32_t GetModelName(char16_t* buffer);   // 40 units
  std::int32_t GetDeviceID(char16_t* buffer);    // 40 units
  std::int32_t GetHelpFileName(char16_t* buffer);  // 22 units
  std::int32_t GetPrinterIndex(std::uint32_t* index);
  std::int32_t GetPrintMode(PrintMode* mode, const GetPrintModeParams& query);
  std::int32_t GetQXCPrinterDataStats(GPDPARAMS* params);
  std::int32_t GetSupportedMedia(SupportedMedia& list);
  std::int32_t GetSupportedPaperSizes(SupportedPaperSizes& list);
  std::int32_t GetSupportedPaperSrc(SupportedPaperSrc& list);
  std::int32_t GetEncapsulatorData(EncapsulatorData* data);

  const BFDQXCFile& File() const { return file_; }

 private:
  std::int32_t ReadWhole(std::uint16_t record, std::uint8_t* buffer, std::uint32_t size) const;
  std::int32_t ReadWide(std::uint16_t record, std::uint32_t offset, char16_t* buffer, std::uint32_t units) const;

  BFDQXCFile file_;
};
