// The features page: orientation, copies, ordered printing, mirror, check
// box 353 and, for printer 37, two-sided printing (book or tablet),
// posters of 2 x 2 to 4 x 4 sheets and 2 or 4 pages per sheet, with icons
// that show each choice. It edits the sheet's paper-handling record on
// apply, keeps its options consistent with each other and with the setup
// page's paper, media, banner and VIEWGROW, and answers the setup page's
// questions (FeaturesPageLink).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/ddi/winddiui.h"
#include "printing/ui/drvsheet/page_records.h"
#include "printing/ui/drvsheet/prop_page.h"
#include "printing/ui/drvsheet/setup_page.h"

class CSPerPrinter;

// 1 when two-sided printing can be offered: the printer prints directly,
// or is not restricted to raw data, or its level-2 information cannot be
// read; and it is neither networked nor printing to a file. Else 0.
int DuplexAllowedFor(HANDLE printer, CSPerPrinter* perPrinter);

class C_Features : public C_QXUIPropPage, public FeaturesPageLink {
 public:
  C_Features(const DOCUMENTPROPERTYHEADER* header, std::uint32_t printerIndex, PAPERUI* paper,
             const std::u16string& helpFile, UINT templateId, int bidiCable, CSPerPrinter* printer);
  ~C_Features() override;

  void SetSetupPage(C_SetupPage* setup) { setup_ = setup; }
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;

  // The setup page's questions; they read the controls when the page
  // window exists.
  bool DuplexSelected() override;
  bool PPSSelected();
  bool PosterSelected() override;
  bool MirrorSelected() override;
  int PagesPerSheet() override;
  void SetMirror(bool on) override;
  // TRUE when the setup page's paper allows posters (pages per sheet),
  // banner is off and VIEWGROW is off; otherwise refused with the conflict
  // message and FALSE.
  bool PosterAllowed();
  bool PPSAllowed();
  bool DuplexAllowed() const { return duplexAllowed_ != 0; }
  // The icon shown in `control`, as loaded by the page.
  HICON Icon(int id) const;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  const HelpLink* HelpTable() const override;
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

 private:
  void ReadControls() { UpdateData(TRUE); }
  // Writes the fields into the controls; the edits' notifications of it are
  // the page's own, not a person's typing.
  void Refresh();
  void Post(unsigned message) { PostMessage(message, 0, 0); }
  void ShowIcon(int control, int icon);
  void ShowDuplexIcon();
  void ShowOrientationIcon(bool landscape);
  void ShowPosterIcon();
  void ShowPagesIcon();
  void Conflict(HWND owner);
  bool PagesAboveOne() const { return pagesText_.Str() != "1" && !pagesText_.IsEmpty(); }

  // The enable rules (features_rules.cpp).
  void SetEnableState();
  void OnDuplexNone();
  void OnDuplexChosen();
  void OnPosterNone();
  void OnPosterChosen();
  void OnMirror();
  void OnOrdered();

  void OnPortrait();
  void OnLandscape();
  void OnCopiesUpdate();
  void OnPagesStep(int delta);
  void OnPagesChange();
  void OnDefaults();
  void OnHelp();
  LRESULT OnUpdatePagesIcon(WPARAM, LPARAM);
  LRESULT OnUpdateOrientationIcon(WPARAM, LPARAM);
  LRESULT OnUpdateEnableState(WPARAM, LPARAM);

  int orientation_ = 0;
  std::uint32_t copies_ = 1;
  CString copiesText_;
  int ordered_ = 0;
  int duplex_ = 0;
  int duplexAllowed_ = 0;
  int mirror_ = 0;
  int auxOption_ = 0;
  CString pagesText_ = "1";
  int pagesPerSheet_ = 1;
  int layoutOption4_ = 1;
  int posterIndex_ = 0;
  int bidiCable_ = 0;
  C_SetupPage* setup_ = nullptr;
  PAPERUI* paper_;
  std::uint32_t printerIndex_;
  std::map<int, HICON> icons_;  // by icon ID, destroyed with the page
  bool quiet_ = false;          // the page itself is writing its controls
};
