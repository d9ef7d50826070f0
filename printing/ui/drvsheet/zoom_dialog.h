// The VIEWGROW scaling dialog (template 2001): on (2016), paper to paper
// (2004: source 2002 to target 2003) or a percentage (2005: edit 2008 with
// spin 2009, 50 to 100), and a preview of the effect in 2011. The scaling
// record changes at destruction, and only after OK.
#pragma once

#include <cstdint>
#include <vector>

#include "printing/printcore/paper_format.h"
#include "printing/ui/drvsheet/page_records.h"
#include "printing/ui/drvsheet/sheet_dialog.h"

class VPCapabilities;

inline constexpr UINT kZoomTemplate = 2001;

class C_ZoomDialog : public CSheetDialog {
 public:
  C_ZoomDialog(ZOOMUI* record, VPCapabilities* caps, int currentPaper, CWnd* parent);
  ~C_ZoomDialog() override;

  BOOL OnInitDialog() override;
  // The picture the preview shows: 2103, 2104, 2150 to 2200, or 0 for none.
  int PreviewBitmap() const { return preview_; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  LRESULT OnDrawItem(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  void FillCombos();
  void OnOnOff();
  void ModeState();
  void OnSourceChange();
  void OnTargetChange();
  void OnPercentChange();
  void PaperPreview();
  void PercentPreview();
  void OnHelp();
  // The typed percentage, or -1 when the text is no number.
  int TypedPercent() const;
  const PaperSizeDescriptor* PaperOf(int paperId) const;

  int on_ = 0;
  int mode_ = 0;
  int source_ = 0;
  int target_ = 0;
  int sourceIndex_ = 0;
  int targetIndex_ = 0;
  int percent_ = 100;
  VPCapabilities* caps_;
  ZOOMUI* record_;
  int preview_ = 0;
  int accepted_ = 0;
  SupportedPaperSizes sizes_;
  std::uint32_t printerIndex_ = 0;
  std::vector<int> sourceIds_, targetIds_;  // the combo boxes' item data
};
