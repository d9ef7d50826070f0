// The five records the document sheet's pages edit instead of the devmode,
// and the two conversions between them and the NTDEVMODE. These records stay
// inside the process: native structs, zero-filled when a sheet starts.
#pragma once

#include <cstdint>

#include "printing/driver/devmode/nt_devmode.h"

struct COLORUI {
  std::uint32_t Mode;        // 0 automatic colour, 1 manual colour
  std::uint32_t Gray;        // 1 = grayscale
  std::uint32_t SpareCheck;  // a check box the colour page hides; not in the devmode
  std::uint32_t Choice;      // manual colour choice 0 or 1
  std::uint32_t Flag;        // manual colour flag 0 or 1
  std::uint32_t Level;       // colour level 0 to 4
};

struct SETUPUI {
  std::uint32_t Quality;      // 0, 1 or 2
  std::int32_t PaperSize;     // DMPAPER values and the capability file's own ids
  std::uint32_t MediaType;
  std::uint32_t PaperSource;
  std::uint32_t Banner;       // 1 = banner; for the setup-only printers 1 = landscape
};

struct CUSTOMUI {
  std::uint16_t Width;   // 300-dpi pixels
  std::uint16_t Length;
  std::int16_t Units;    // 1 inches, 0 millimetres
};

struct PAPERUI {
  std::uint32_t Landscape;
  std::uint32_t Copies;
  std::uint32_t Ordered;
  std::uint32_t Duplex;  // 0 none, 1 book, 2 tablet
  std::uint32_t Mirror;
  std::uint32_t AuxOption;
  std::uint16_t PagesPerSheet;
  std::uint16_t PosterSize;
  std::uint32_t LayoutOption[6];
};

struct ZOOMUI {
  std::uint32_t On;
  std::uint32_t Mode;     // 0 paper to paper, 1 by percentage
  std::uint16_t Percent;
  std::int16_t Target;    // paper size id scaled to
  std::uint32_t Source;   // the paper laid out for; set by the scaling dialog, not kept
};

// The printer indexes whose only page is the setup page, where Banner
// carries landscape.
bool IsSetupOnlyPrinter(std::uint32_t printerIndex);

// Each sheet passes the printer index it was made for: two sheets of two
// models in one process each map their own orientation and Banner.
void NTDMToUIValues(const NTDEVMODE& devmode, SETUPUI* setup, PAPERUI* paper, COLORUI* color, CUSTOMUI* custom,
                    ZOOMUI* zoom, std::uint32_t printerIndex);
void NTDMFromUIValues(NTDEVMODE* devmode, const SETUPUI& setup, const PAPERUI& paper, const COLORUI& color,
                      const CUSTOMUI& custom, const ZOOMUI& zoom, std::uint32_t printerIndex);
