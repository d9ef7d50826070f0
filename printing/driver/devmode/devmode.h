// The devmode library: defaults, validation, version conversion, merge,
// resolution and the per-printer fetch and save of the driver's NTDEVMODE.
// Compiled into every carrier that edits or reads the record (the graphics
// driver, its user interface, the toolbox), each with its own copy.
//
// Every function takes a null devmode where it reads one: the validators
// answer false, DevModeVersion 0, SetDefaultDevModeH does nothing.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"
#include "printing/driver/devmode/nt_devmode.h"
#include "printing/printcore/paper_format.h"

// The 1352 bytes of defaults for the printer (name cut to 31 characters in the
// public part, 256 in the private part). The metric hint is not used: the
// user's country decides. Fax mode gives 216 dpi and the fax field set.
void SetDefaultDevModeH(NTDEVMODE* devmode, const char16_t* printerName, BOOL metricHint, BOOL faxMode);
// Decides the fax mode from the printer ("FaxMode", else the model's install
// key "Fax Name") and writes the defaults.
void SetDefaultDevMode(NTDEVMODE* devmode, const char16_t* printerName, BOOL metricHint);
// The model series a printer or model name belongs to: 0, 1 or 2 when the
// series designation "A", "B" or "C" (looked for in that order) stands in it
// as a word of its own, else kSeriesD; and the series' install key below
// HKEY_LOCAL_MACHINE, whose "Fax Name" names the product's fax printer.
inline constexpr int kSeriesD = 3;
int ModelSeriesOf(const char16_t* name);
const char* InstallKeyOfSeries(int series);
// The fax mode SetDefaultDevMode decides for the printer: 0 or 1.
BOOL FaxModeOfPrinter(const char16_t* printerName);

// 0x0320 for a dmSize of 188, 0x0400 for 212, 0x0401 for 220, else the
// record's dmSpecVersion; 0 for null.
WORD DevModeVersion(const DEVMODEW* devmode);
// Copies what both records hold, each within its own declared dmSize and
// dmDriverExtra: 1, or 0 when either has version 0 or declares a public part
// below 76 bytes or more than 64 KiB in all.
BOOL ConvertDevMode(DEVMODEW* target, const DEVMODEW* source);

BOOL ValidPublicDevMode(const DEVMODEW* devmode);
BOOL ValidPrivateDevMode(const DEVMODEW* devmode);
BOOL ValidDevMode(const DEVMODEW* devmode);
// The private geometry later code divides by or allocates from: nonzero
// resolutions, printable and paper sizes, the printable area (with its
// margins) inside the paper.
BOOL ValidPrivateGeometry(const NTDEVMODE* devmode);

// Merges a caller's devmode into the driver's: 1 (also when the source's
// public part is not valid and nothing is merged), 0 on failure.
BOOL MergeDevMode(NTDEVMODE* target, const DEVMODEW* source, HANDLE printer);
// 1 unless the user's country code is 1, 2, 50 to 59 or 500 to 599; 0 when
// the country cannot be read.
BOOL IsMetricCountry();

// The devmode conversion entry's worker, by mode: 1 to the current version,
// 2 to the old one, 4 the size of the driver's defaults. 1 converted, 2 the
// caller supplies the defaults (or another mode), 0 with the last error set
// (87, or 122 with the needed size in *size). driverSizes: [1] the current
// private size, [2] the old driver version, [3] the old private size.
BOOL CommonDrvConvertDevmode(const char16_t* printerName, const DEVMODEW* source, DEVMODEW* target, LONG* size,
                             DWORD mode, const WORD* driverSizes);

// The graphics resolution for the devmode's media and quality into
// dmPrintQuality, dmYResolution and the private resolutions: 0, or -1 when
// the capabilities cannot be read or the query fails (300 x 300 is used).
std::int32_t SetResolution(NTDEVMODE* devmode, HANDLE printer);

// The devmode's page fitted to the printer (its capability file): the
// resolution becomes the nearest one the printer lists (unless told to keep
// it), and the geometry words (paper size, margins, printable area in pixels
// and millimetres) become those of the devmode's paper, orientation and
// custom size at that resolution, never a booklet page, unless the devmode's
// own page lies within them at an unchanged resolution. 0, or -1 when the
// capabilities or the paper cannot be read (the geometry is then untouched).
std::int32_t FitDevModeToPrinter(NTDEVMODE* devmode, HANDLE printer, BOOL keepResolution);
// The geometry words from a paper format at the devmode's resolution.
void SetPageFields(NTDEVMODE* devmode, const PAPERFORMAT& format);

// Per-printer results (PerPrinterErr).
std::int32_t GetPrinterDriverData(std::uint16_t item, const char16_t* printerName, HANDLE printer, void* out);
std::int32_t GetDevMode(void* ignored, const char16_t* printerName, HANDLE printer, NTDEVMODE* out, void* ignored2,
                        DWORD* outSize);
std::int32_t SaveDevMode(const char16_t* portName, const char16_t* printerName, void* ignored, void* ignored2,
                         void* ignored3);

// Writes `name` into the document name area: cut to 255 characters, the rest
// of the area zero.
void SetDocumentName(NTDEVMODE* devmode, const char16_t* name);
