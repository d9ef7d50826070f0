// CWizardPage: one modal page of the wizard. Each page opens where the first
// one was placed, draws its picture into the frame 5545 with the wizard
// palette, and ends with Next (5544), Back (5543) or IDCANCEL once the
// cancel question 2820 is answered Yes.
#pragma once

#include "fax/control/faxprimer/fax_setup_data.h"
#include "platform/framework/afxwin.h"

namespace faxprimer {

// What the pages share for one run of the wizard.
struct WizardShared {
  CFaxSetupData* data = nullptr;
  HMODULE resources{};
  HPALETTE palette{};
  bool placed = false;  // the first page has been placed
  POINT position{0, 0};
};

class CWizardPage : public CDialog {
 public:
  CWizardPage(UINT template_id, UINT picture_id, UINT next_id, UINT back_id, UINT help_link, WizardShared* shared);

  UINT m_nTemplateID;
  UINT m_nPictureID;
  UINT m_nNextID;
  UINT m_nBackID;  // 0 ends the wizard
  UINT m_nHelpLink;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Runs the cancel question; TRUE when answered Yes.
  static BOOL AskCancel(CWnd* owner);

 protected:
  // The page's answers into the record, on Next and on Back; Next checks
  // them first (`leaving_by_next`), and FALSE keeps the page open.
  virtual BOOL StoreAnswers(BOOL leaving_by_next);
  CFaxSetupData& Data() const { return *shared_->data; }
  WizardShared& Shared() const { return *shared_; }
  // Text of the wizard's resources.
  CString Text(UINT id) const;
  void OnNext();
  void OnBack();
  void OnHelp();
  void OnPaint();
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* focus_window);
  DECLARE_MESSAGE_MAP()

 private:
  void RememberPosition();
  void Place();
  WizardShared* shared_;
};

// A page of two radio buttons: the first, the yes answer, starts selected
// when the stored answer is true.
class CYesNoPage : public CWizardPage {
 public:
  CYesNoPage(UINT template_id, UINT picture_id, UINT next_id, UINT back_id, UINT help_link, WizardShared* shared,
             int first_radio);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  virtual BOOL& Answer() = 0;
  int m_nChoice = 0;  // 0 the first button

 private:
  int first_radio_;
};

}  // namespace faxprimer
