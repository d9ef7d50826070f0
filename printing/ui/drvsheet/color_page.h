// The colour page: automatic or manual colour and grayscale, with an
// Options button (manual mode only) that opens the grayscale or the colour
// options dialog and its five-step level. It edits the sheet's colour
// record: the page's fields on apply, the level when a dialog closes with OK.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/common_controls.h"
#include "printing/ui/drvsheet/page_records.h"
#include "printing/ui/drvsheet/prop_page.h"
#include "printing/ui/drvsheet/sheet_dialog.h"
#include "printing/ui/drvsheet/trans_bmp.h"

inline constexpr UINT kColorTemplate = 135;
inline constexpr UINT kGrayOptionsTemplate = 504;
inline constexpr UINT kColorOptionsTemplate = 136;

class C_ColorPage : public C_QXUIPropPage {
 public:
  C_ColorPage(DWORD mode, std::uint32_t printerIndex, COLORUI* color, const std::u16string& helpFile);

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const HelpLink* HelpTable() const override;
  LRESULT OnDrawPicture(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  void OnAutomatic();
  void OnManual();
  void OnOptions();
  void OnDefaults();
  void OnHelp();

  int gray_ = 0;
  int spareCheck_ = 0;
  int colorMode_ = 0;  // 0 automatic, 1 manual
  COLORUI* color_;
  std::uint32_t printerIndex_;
  CTransBmp colorPicture_;
};

// The options dialogs' common part: slider 517 (0 to 4) with the record's
// level, Defaults (the middle step), the page picture in 309; OK writes the
// level into the record.
class C_ColorLevelDialog : public CSheetDialog {
 public:
  C_ColorLevelDialog(UINT templateId, DWORD mode, std::uint32_t printerIndex, COLORUI* color,
                     const std::u16string& helpFile, CWnd* parent);
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  LRESULT OnDrawItem(WPARAM wparam, LPARAM lparam);
  void OnDefaults();
  void OnHelp();
  virtual std::uint32_t HelpLinkId() const = 0;
  virtual bool HidesHelpWithoutFile() const = 0;
  DECLARE_MESSAGE_MAP()

  std::u16string helpFile_;
  CTransBmp picture_;
  COLORUI* color_;
  std::uint32_t printerIndex_;
  DWORD mode_;
  CSliderCtrl slider_;
};

class C_GrayOptions : public C_ColorLevelDialog {
 public:
  C_GrayOptions(DWORD mode, std::uint32_t printerIndex, COLORUI* color, const std::u16string& helpFile, CWnd* parent)
      : C_ColorLevelDialog(kGrayOptionsTemplate, mode, printerIndex, color, helpFile, parent) {}

 protected:
  void OnOK() override;
  std::uint32_t HelpLinkId() const override { return 2114; }
  bool HidesHelpWithoutFile() const override { return false; }
};

class C_ColorOptions : public C_ColorLevelDialog {
 public:
  C_ColorOptions(DWORD mode, std::uint32_t printerIndex, COLORUI* color, const std::u16string& helpFile,
                 CWnd* parent)
      : C_ColorLevelDialog(kColorOptionsTemplate, mode, printerIndex, color, helpFile, parent) {}

 protected:
  std::uint32_t HelpLinkId() const override { return 2110; }
  bool HidesHelpWithoutFile() const override { return true; }
};
