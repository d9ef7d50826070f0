// The toolbox page of one printer at a time: the printer selector (924),
// the printer's name (954) in large or small type, the status picture (922)
// and the etched frame (951), and the status server's messages to the page
// on top. The plain status page is this class; the supply page derives from it.
#pragma once

#include <cstdint>

#include "printing/toolbox/carepanel/pages/button_page.h"

namespace carepanel {

class PrinterEntry;
struct PrinterStatusRecord;

inline constexpr int kCtlSelector = 924, kCtlPrinterName = 954, kCtlStatusPicture = 922, kCtlEtchedFrame = 951;
inline constexpr int kCtlStatusArea = 920;
inline constexpr int kCtlUsbHidden1 = 1504, kCtlUsbHidden2 = 1514;
inline constexpr std::size_t kLongNameLength = 25;  // longer names take the small font
inline constexpr std::size_t kPortFieldUnits = 130;  // each half of 1042's buffer

class CToolboxBasePage : public CToolboxButtonPage {
 public:
  using CToolboxButtonPage::CToolboxButtonPage;
  ~CToolboxBasePage() override;

  // Set by the sheet once the page is in it; until then activation leaves
  // the status server alone.
  void SetReady(bool ready) { ready_ = ready; }
  bool Ready() const { return ready_; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  void DrawOwnerItem(int id, DRAWITEMSTRUCT* draw) override;
  virtual void RefreshPage() {}

  // Called by the sheet.
  void PrinterListChanged();
  void Refresh();
  void EnableSelector(bool enable);
  // The buffer 1042 carries: the selected port, then the current port.
  const char16_t* SelectionBuffer() const { return selection_; }
  int SelectorEntries() const { return selectorEntries_; }
  HFONT NameFont() const;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  void InvalidateStatus();
  static PrinterEntry* Current();

 private:
  void FillSelector();
  void SelectCurrentPort();
  void SetPrinterName();
  void OnSelectorChange();
  LRESULT OnDuplexPrompt(WPARAM wparam);
  void OnAlert(bool warning, std::uint32_t code);
  HBRUSH ControlColour(HDC dc, HWND control);

  bool ready_ = false;
  bool pageActive_ = false;
  HFONT largeFont_, smallFont_;
  int selectorEntries_ = 0;
  char16_t selection_[2 * kPortFieldUnits] = {};
};

}  // namespace carepanel
