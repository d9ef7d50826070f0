// The wizard's pages, one class a page, in the order of the chain.
#pragma once

#include "fax/control/faxprimer/resource_ids.h"
#include "fax/control/faxprimer/wizard_page.h"
#include "uikit/widgetlib/valid_edit.h"

namespace faxprimer {

// The chain starts here: kEndOfWizard in the back position means no page comes before it. The
// arguments are template, picture, next page, back page, help link and shared state, the order
// that the parameter names of CNumberPage spell out.
class CIntroPage : public CWizardPage {
 public:
  explicit CIntroPage(WizardShared* s) : CWizardPage(kPageIntro, kPictureDevice, kPageName, kEndOfWizard, 6400, s) {}
};

class CNamePage : public CWizardPage {
 public:
  explicit CNamePage(WizardShared* s);
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CFaxHeaderEdit name_edit_, company_edit_;
  CString name_, company_;
};

class COutsideLinePage : public CYesNoPage {
 public:
  explicit COutsideLinePage(WizardShared* s)
      : CYesNoPage(kPageOutsideLine, kPictureLine, kPageLine, kPageName, 0, s, kOutsideLineYes) {}

 protected:
  // Returns a reference into the shared data and not a copy, so a value written through it is what
  // other pages then read from Data().
  BOOL& Answer() override { return Data().m_bOutsideLine; }
};

// Answers into m_bSeparateLine, the same field CMatchPage uses, so the two questions share one
// answer and must agree on what TRUE means.
class CLinePage : public CYesNoPage {
 public:
  explicit CLinePage(WizardShared* s);

 protected:
  BOOL& Answer() override { return Data().m_bSeparateLine; }
  BOOL StoreAnswers(BOOL leaving_by_next) override;
};

// A page of one number edit (CFaxTTIEdit, at most 20 characters).
class CNumberPage : public CWizardPage {
 public:
  // Number() is still pure virtual while this constructor runs, so work that needs the derived
  // page's string has to wait for OnInitDialog or later.
  CNumberPage(UINT template_id, UINT picture_id, UINT next_id, UINT back_id, UINT help_link, WizardShared* s,
              int edit_id);
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  virtual CString& Number() = 0;
  // The blank number box and the focus back in the edit.
  void WarnBlank(UINT text_id, UINT caption_id);
  // Protected so that a derived StoreAnswers can reach the text, while the edit control itself
  // stays private to this class.
  CString m_strText;

 private:
  CFaxTTIEdit edit_;
  int edit_id_;
};

class CFaxNumberPage : public CNumberPage {
 public:
  explicit CFaxNumberPage(WizardShared* s)
      : CNumberPage(kPageFaxNumber, kPictureNumber, kPagePhoneNumber, kPageLine, 6430, s, kFaxNumberEdit) {}

 protected:
  CString& Number() override { return Data().m_strFaxNumber; }
  BOOL StoreAnswers(BOOL leaving_by_next) override;
};

class CPhoneNumberPage : public CNumberPage {
 public:
  explicit CPhoneNumberPage(WizardShared* s)
      : CNumberPage(kPagePhoneNumber, kPicturePhone, kPageModem, kPageFaxNumber, 6435, s, kPhoneNumberEdit) {}

 protected:
  CString& Number() override { return Data().m_strVoiceNumber; }
  BOOL StoreAnswers(BOOL leaving_by_next) override;
};

// Edits m_strFaxNumber just as CFaxNumberPage does, but on the other branch: this page goes on to
// kPageAnswering, that one to kPagePhoneNumber. If both are visited, the page that stores last
// decides the number.
class CSharedNumberPage : public CNumberPage {
 public:
  explicit CSharedNumberPage(WizardShared* s)
      : CNumberPage(kPageSharedNumber, kPictureNumber, kPageAnswering, kPageLine, 6440, s, kSharedNumberEdit) {}

 protected:
  CString& Number() override { return Data().m_strFaxNumber; }
  BOOL StoreAnswers(BOOL leaving_by_next) override;
};

class CAnsweringPage : public CYesNoPage {
 public:
  explicit CAnsweringPage(WizardShared* s)
      : CYesNoPage(kPageAnswering, kPicturePhone, kPageModem, kPageSharedNumber, 6450, s, kAnsweringYes) {}
  BOOL OnInitDialog() override;

 protected:
  BOOL& Answer() override { return Data().m_bAnsweringMachine; }
  // Has the raw WPARAM and LPARAM form of an ON_MESSAGE handler, not the UINT and CPoint of
  // ON_WM_LBUTTONDOWN, so the map entry has to be of the matching kind.
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point);
  DECLARE_MESSAGE_MAP()
};

class CModemPage : public CYesNoPage {
 public:
  explicit CModemPage(WizardShared* s)
      : CYesNoPage(kPageModem, kPictureModem, kPageTestPage, kPageAnswering, 6460, s, kModemYes) {}

 protected:
  BOOL& Answer() override { return Data().m_bPCModem; }
  BOOL StoreAnswers(BOOL leaving_by_next) override;
};

class CTestPagePage : public CWizardPage {
 public:
  explicit CTestPagePage(WizardShared* s)
      : CWizardPage(kPageTestPage, kPictureTestPage, kPageFinish, kPageModem, 6470, s) {}
  BOOL OnInitDialog() override;
  void OnCancel() override;

 protected:
  void OnPrintTestPage();
  void OnViewReadMe();
  DECLARE_MESSAGE_MAP()
};

// A second starting point, with kEndOfWizard as its back page like CIntroPage. It leads straight
// to kPageFaxNumber, past the name, outside line and line questions.
class CMatchPage : public CYesNoPage {
 public:
  explicit CMatchPage(WizardShared* s)
      : CYesNoPage(kPageMatch, kPictureLine, kPageFaxNumber, kEndOfWizard, 0, s, kMatchSeparate) {}

 protected:
  BOOL& Answer() override { return Data().m_bSeparateLine; }
  BOOL StoreAnswers(BOOL leaving_by_next) override;
};

// Closes the chain: kEndOfWizard is the next page here, so StoreAnswers is the last one to run on
// the way forward.
class CFinishPage : public CWizardPage {
 public:
  explicit CFinishPage(WizardShared* s)
      : CWizardPage(kPageFinish, kPictureDevice, kEndOfWizard, kPageTestPage, 6470, s) {}

 protected:
  BOOL StoreAnswers(BOOL leaving_by_next) override;
  void OnViewSummary();
  DECLARE_MESSAGE_MAP()
};

}  // namespace faxprimer
