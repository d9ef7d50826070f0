// The setup page: paper size (with the custom size and VIEWGROW scaling),
// paper type, print quality, paper source, cut sheet or banner and, for the
// setup-only printers, orientation. It edits the sheet's setup, custom
// paper and scaling records; the setup record changes only on apply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printing/printcore/paper_format.h"
#include "printing/ui/drvsheet/page_records.h"
#include "printing/ui/drvsheet/prop_page.h"

class VPCapabilities;

// What the setup page asks of the features page of the same sheet.
class FeaturesPageLink {
 public:
  virtual ~FeaturesPageLink() = default;
  virtual bool DuplexSelected() = 0;
  virtual bool PosterSelected() = 0;
  virtual int PagesPerSheet() = 0;
  virtual bool MirrorSelected() = 0;
  virtual void SetMirror(bool on) = 0;
};

inline constexpr UINT kSetupTemplate = 155;
inline constexpr UINT kSetupOnlyTemplate = 130;

// Printer groups by printer index.
bool IsGroupBPrinter(std::uint32_t index);     // 30, 32, 34, 35, 37
bool IsBannerPrinter(std::uint32_t index);     // 15, 20, 27, 28, 29
inline bool IsSourcePrinter(std::uint32_t index) { return index == 24; }

// 1 (letter) or 9 (A4) by the user's country code.
int GetDefaultPaperSizeFor(int country);

class C_SetupPage : public C_QXUIPropPage {
 public:
  C_SetupPage(DWORD mode, VPCapabilities* caps, SETUPUI* setup, CUSTOMUI* custom, ZOOMUI* zoom,
              const std::u16string& helpFile, UINT templateId);

  void SetFeaturesPage(FeaturesPageLink* features) { features_ = features; }
  BOOL OnInitDialog() override;
  BOOL OnApply() override;

  // The features page's queries; the first four read the controls when the
  // page window exists.
  bool OneSidedPaperSelected();
  bool OneSidedPaperTypeSelected();
  bool OneSidedPaperSizeSelected();
  bool PosterPaperSizeSelected();
  bool PPSPaperSizeSelected();
  bool BannerCapablePaperSizeSelected();
  bool BannerSelected() const { return banner_ == 1; }
  bool MirroredPaperSelected();
  bool IsViewGrowOn() const { return zoom_->On != 0; }
  int GetDefaultPaperSize() const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const HelpLink* HelpTable() const override;
  DECLARE_MESSAGE_MAP()

 private:
  // Paper sizes: the listed entries (named, not hidden) keep their paper
  // IDs, so a position counts listed entries only whatever the file's order.
  void ListPapers();
  int PositionOfPaper(int paperId) const;
  int PaperIdAt(int index) const;
  const PaperSizeDescriptor* PaperOf(int paperId) const;
  const PaperSizeDescriptor* SelectedPaper();
  const MediaDescriptor* MediaAt(int index) const;
  void FillPaperSizeList();
  void FillPaperType();
  std::string PaperName(int paperId) const;
  void PaperSizeChange(bool ask);
  bool PaperConflicts(const PaperSizeDescriptor* paper);
  void Refuse();
  void ReadControls();
  void Refresh() { UpdateData(FALSE); }
  // The printer's picture in a palette window over control 601.
  void AttachPrinterPicture();

  // The media, quality and banner rules.
  void MediaChange(int oldIndex);
  void ShowCurrentMedia();
  void UpdateQuality(bool reset);
  void UpdateBanner();
  void UpdateMirror(int oldIndex);

  void OnPaperSizeSelected() { PaperSizeChange(true); }
  void OnPaperTypeSelected();
  void OnBannerClicked();
  void OnCutSheetClicked() {}
  void OnMediaMenu();
  void OnMediaCommand(UINT id);
  void OnViewGrow();
  void OnDefaults();
  void OnHelp();

  FeaturesPageLink* features_ = nullptr;
  int banner_ = 0;
  int quality_ = 0;
  int paperSizeIndex_ = 0;
  int paperTypeIndex_ = 0;
  int paperSourceIndex_ = 0;
  SETUPUI* setup_;
  CUSTOMUI* custom_;
  ZOOMUI* zoom_;
  int currentPaper_ = 0;
  VPCapabilities* caps_;
  SupportedMedia media_;
  SupportedPaperSizes sizes_;
  SupportedPaperSrc sources_;
  std::vector<std::uint16_t> listed_;  // paper IDs of the listed entries, in list order
  int listBoxMode_ = 1;
  std::uint32_t printerIndex_ = 0;
};
