// NTDMToUIValues and NTDMFromUIValues, field by field.
#include "printing/ui/drvsheet/page_records.h"

namespace {
constexpr std::int16_t kPortrait = 1, kLandscape = 2;
constexpr std::int16_t kSimplex = 1, kDuplexTablet = 2, kDuplexBook = 3;
constexpr std::uint32_t kChoiceOfAutomatic = 2;  // ManualColorChoice's value the pages map to Choice 0
}  // namespace

bool IsSetupOnlyPrinter(std::uint32_t printerIndex) {
  return printerIndex == 31 || printerIndex == 33 || printerIndex == 36 || printerIndex == 38;
}

void NTDMToUIValues(const NTDEVMODE& devmode, SETUPUI* setup, PAPERUI* paper, COLORUI* color, CUSTOMUI* custom,
                    ZOOMUI* zoom, std::uint32_t printerIndex) {
  const DEVMODEW& pub = devmode.dmPublic;
  const BRENMARDEVMODE& p = devmode.dmPrivate;
  color->Mode = p.manualColor != 0 ? 1 : 0;
  color->Gray = p.grayscale == 1 ? 1 : 0;
  color->Choice = p.colorSettingB == kChoiceOfAutomatic ? 0 : 1;
  if (p.colorLevel <= 4) color->Level = p.colorLevel;
  color->Flag = p.colorSettingA == 0 ? 1 : 0;

  if (p.qualityType <= 2) setup->Quality = p.qualityType;
  setup->PaperSize = pub.dmPaperSize;
  setup->MediaType = p.mediaType;
  setup->PaperSource = p.paperSource;

  const bool setupOnly = IsSetupOnlyPrinter(printerIndex);
  if (pub.dmOrientation == kPortrait || pub.dmOrientation == kLandscape) {
    paper->Landscape = pub.dmOrientation == kLandscape ? 1 : 0;
    if (setupOnly) setup->Banner = paper->Landscape;
  }
  if (!setupOnly) setup->Banner = p.banner == 1 ? 1 : 0;

  paper->Copies = static_cast<std::uint32_t>(pub.dmCopies);
  paper->Ordered = p.reverseOrder != 0 ? 1 : 0;
  paper->Duplex = pub.dmDuplex == kDuplexTablet ? 2 : pub.dmDuplex == kDuplexBook ? 1 : 0;
  paper->Mirror = p.mirror == 1 ? 1 : 0;
  if (p.paperOption <= 1) paper->AuxOption = p.paperOption;
  paper->PagesPerSheet = p.pagesPerSheet;
  paper->PosterSize = p.posterTiles;
  paper->LayoutOption[0] = p.nUpOptions.leftToRight;
  paper->LayoutOption[1] = p.nUpOptions.topToBottom;
  paper->LayoutOption[2] = p.nUpOptions.acrossFirst;
  paper->LayoutOption[3] = p.nUpOptions.drawBorders;
  paper->LayoutOption[4] = p.layoutOption;
  paper->LayoutOption[5] = p.posterMarks;

  custom->Width = p.customWidth;
  custom->Length = p.customLength;
  custom->Units = static_cast<std::int16_t>(p.customInInches);

  zoom->On = p.viewGrow == 1 ? 1 : 0;
  zoom->Mode = p.viewGrowByPercent;
  zoom->Percent = p.viewGrowPercent;
  zoom->Target = static_cast<std::int16_t>(p.viewGrowPaper);
}

void NTDMFromUIValues(NTDEVMODE* devmode, const SETUPUI& setup, const PAPERUI& paper, const COLORUI& color,
                      const CUSTOMUI& custom, const ZOOMUI& zoom, std::uint32_t printerIndex) {
  DEVMODEW& pub = devmode->dmPublic;
  BRENMARDEVMODE& p = devmode->dmPrivate;
  if (color.Mode == 0) {
    p.manualColor = 0;
    p.colorSettingB = 0;
  } else if (color.Mode == 1) {
    p.manualColor = 1;
    p.colorSettingB = color.Choice == 0 ? kChoiceOfAutomatic : color.Choice == 1 ? 1 : 0;
  }
  p.colorSettingA = color.Flag == 1 ? 0 : 1;
  p.grayscale = color.Gray != 0 ? 1 : 0;
  if (color.Level <= 4) p.colorLevel = static_cast<std::uint16_t>(color.Level);

  if (setup.Quality <= 2) p.qualityType = static_cast<std::uint16_t>(setup.Quality);
  pub.dmPaperSize = static_cast<SHORT>(setup.PaperSize);
  p.mediaType = static_cast<std::uint16_t>(setup.MediaType);
  p.paperSource = static_cast<std::uint16_t>(setup.PaperSource);

  if (!IsSetupOnlyPrinter(printerIndex)) {
    if (paper.Landscape == 0) pub.dmOrientation = kPortrait;
    if (paper.Landscape == 1) pub.dmOrientation = kLandscape;
    p.banner = setup.Banner == 1 ? 1 : 0;
  } else {
    pub.dmOrientation = setup.Banner == 1 ? kLandscape : kPortrait;
    p.banner = 0;
  }

  pub.dmCopies = static_cast<SHORT>(paper.Copies);
  p.reverseOrder = paper.Ordered == 1 ? 1 : 0;
  p.paperOption = paper.AuxOption != 0 ? 1 : 0;
  pub.dmDuplex = paper.Duplex == 1 ? kDuplexBook : paper.Duplex == 2 ? kDuplexTablet : kSimplex;
  p.mirror = paper.Mirror != 0 ? 1 : 0;
  p.pagesPerSheet = paper.PagesPerSheet;
  p.posterTiles = paper.PosterSize;
  p.nUpOptions.leftToRight = paper.LayoutOption[0];
  p.nUpOptions.topToBottom = paper.LayoutOption[1];
  p.nUpOptions.acrossFirst = paper.LayoutOption[2];
  p.nUpOptions.drawBorders = paper.LayoutOption[3];
  p.layoutOption = paper.LayoutOption[4];
  p.posterMarks = paper.LayoutOption[5];

  p.customWidth = custom.Width;
  p.customLength = custom.Length;
  p.customInInches = static_cast<std::uint16_t>(custom.Units);
  pub.dmPaperWidth = static_cast<SHORT>(custom.Width * 254 / 300);
  pub.dmPaperLength = static_cast<SHORT>(custom.Length * 254 / 300);
  pub.dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;

  if (zoom.On != 0) {
    p.viewGrow = 1;
    p.viewGrowByPercent = zoom.Mode;
    p.viewGrowPercent = zoom.Percent;
    p.viewGrowPaper = static_cast<std::uint16_t>(zoom.Target);
  } else {
    p.viewGrow = 0;
  }
}
