/*
 * Gives the wizard's pages their fields, checks and routes. The line page splits the way into
 * separate fax and phone numbers or one shared number, and the modem page picks the way back that
 * fits the branch taken. Numbers that match send the user to a page that settles whether the lines
 * are separate after all. Routes are worked out from the setup record, so a page stores its answer
 * before it picks a neighbour. The last pages write the summary, print a test page and stop the
 * automatic start.
 */
#include "fax/control/faxprimer/wizard_pages.h"

#include "fax/control/faxprimer/launches.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace faxprimer {
namespace {

constexpr int kNameMax = 25, kCompanyMax = 255, kNumberMax = 20;
constexpr int kParmTestPageMode = 183;
constexpr DWORD kObjInternalPage = 10, kSelfTestPage = 4;

CString Trimmed(CString text) {
  text.Trim();
  return text;
}

// Finish and Cancel on the test page end the automatic start of the wizard.
void StopAutomaticStart() { SetRegString(kRegInstall, 0, "RunSetupWizard", "0"); }

}  // namespace

CNamePage::CNamePage(WizardShared* s) : CWizardPage(kPageName, kPictureName, kPageLine, kPageIntro, 6410, s) {}

// The members are filled before the base call, whose data exchange copies them into the edits. The
// limits come after it, because that exchange is also what attaches name_edit_ and company_edit_
// to their controls.
BOOL CNamePage::OnInitDialog() {
  if (Data().m_bOutsideLineOffered) m_nNextID = kPageOutsideLine;
  name_ = Data().m_strName;
  company_ = Data().m_strCompany;
  CWizardPage::OnInitDialog();
  name_edit_.SetLimitText(kNameMax);
  company_edit_.SetLimitText(kCompanyMax);
  return TRUE;
}

void CNamePage::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, kNameEdit, name_edit_);
  DDX_Control(dx, kCompanyEdit, company_edit_);
  DDX_Text(dx, kNameEdit, name_);
  DDX_Text(dx, kCompanyEdit, company_);
  // Saving here, within UpdateData, covers Next and Back alike, so this page needs no
  // StoreAnswers. Blank fields are accepted.
  if (dx->m_bSaveAndValidate) {
    Data().m_strName = Trimmed(name_);
    Data().m_strCompany = Trimmed(company_);
  }
}

CLinePage::CLinePage(WizardShared* s)
    : CYesNoPage(kPageLine, kPictureLine, kPageFaxNumber, kPageName, 6420, s, kSeparateLineYes) {
  // Mirrors the choice in CNamePage::OnInitDialog, so that Back retraces the way forward.
  if (s->data->m_bOutsideLineOffered) m_nBackID = kPageOutsideLine;
}

BOOL CLinePage::StoreAnswers(BOOL) {
  m_nNextID = Data().m_bSeparateLine ? kPageFaxNumber : kPageSharedNumber;
  return TRUE;
}

CNumberPage::CNumberPage(UINT template_id, UINT picture_id, UINT next_id, UINT back_id, UINT help_link,
                         WizardShared* s, int edit_id)
    : CWizardPage(template_id, picture_id, next_id, back_id, help_link, s), edit_id_(edit_id) {}

BOOL CNumberPage::OnInitDialog() {
  m_strText = Number();
  CWizardPage::OnInitDialog();
  edit_.SetLimitText(kNumberMax);
  return TRUE;
}

// Only m_strText is exchanged, not the record: the derived pages decide in StoreAnswers whether
// the text may be stored.
void CNumberPage::DoDataExchange(CDataExchange* dx) {
  DDX_Control(dx, edit_id_, edit_);
  DDX_Text(dx, edit_id_, m_strText);
}

// Tells the user and returns the focus to the edit; the caller keeps the page open by returning
// FALSE.
void CNumberPage::WarnBlank(UINT text_id, UINT caption_id) {
  MessageBox(m_hWnd, Text(text_id), Text(caption_id), MB_ICONEXCLAMATION);
  ::SetFocus(edit_.m_hWnd);
}

BOOL CFaxNumberPage::StoreAnswers(BOOL leaving_by_next) {
  if (leaving_by_next) {
    // " 555-1234 " is stored as "555-1234", while a field of spaces alone is refused.
    CString number = Trimmed(m_strText);
    if (number.IsEmpty()) {
      WarnBlank(kStrBlankFax, kStrBlankFaxCaption);
      return FALSE;
    }
    Number() = number;
    return TRUE;
  }
  // Back keeps the text as typed, even blank. It is stored first because NumbersMatch judges the
  // numbers in the record.
  Number() = m_strText;
  m_nBackID = Data().NumbersMatch() ? kPageMatch : kPageLine;
  return TRUE;
}

// Unlike the fax number, this one may stay blank. With "555-1234" as the fax number, "(555) 1234"
// leads to the match page and "555-9876" on to the modem page.
BOOL CPhoneNumberPage::StoreAnswers(BOOL leaving_by_next) {
  Number() = m_strText;
  if (leaving_by_next) m_nNextID = Data().NumbersMatch() ? kPageMatch : kPageModem;
  return TRUE;
}

BOOL CSharedNumberPage::StoreAnswers(BOOL leaving_by_next) {
  CString number = leaving_by_next ? Trimmed(m_strText) : m_strText;
  if (leaving_by_next && number.IsEmpty()) {
    WarnBlank(kStrBlankShared, kStrBlankSharedCaption);
    return FALSE;
  }
  // One line serves both uses, so both fields get the same number and no match check follows.
  Data().m_strFaxNumber = number;
  Data().m_strVoiceNumber = number;
  return TRUE;
}

BEGIN_MESSAGE_MAP(CAnsweringPage, CYesNoPage)
  ON_MESSAGE(WM_LBUTTONDOWN, OnLButtonDown)
END_MESSAGE_MAP()

BOOL CAnsweringPage::OnInitDialog() {
  CYesNoPage::OnInitDialog();
  CString number = Data().m_strFaxNumber.IsEmpty() ? Text(kStrNotSpecified) : Data().m_strFaxNumber;
  CString question, yes;
  question.Format(Text(kStrAnsweringQuestion), static_cast<LPCSTR>(number));
  yes.Format(Text(kStrAnsweringYes), static_cast<LPCSTR>(number));
  SetDlgItemText(m_hWnd, kAnsweringQuestion, question);
  SetDlgItemText(m_hWnd, kAnsweringYesText, yes);
  return TRUE;
}

// The answer's text stands beside its empty radio button: a click on it
// chooses that button.
LRESULT CAnsweringPage::OnLButtonDown(WPARAM, LPARAM point) {
  // The casts to short keep the sign: a low word of 0xFFFF is -1, not 65535.
  POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  RECT text{};
  ::GetWindowRect(::GetDlgItem(m_hWnd, kAnsweringYesText), &text);
  POINT corners[2] = {{text.left, text.top}, {text.right, text.bottom}};
  ::ScreenToClient(m_hWnd, &corners[0]);
  ::ScreenToClient(m_hWnd, &corners[1]);
  // The right and bottom edges are exclusive, as in a RECT.
  if (at.x >= corners[0].x && at.x < corners[1].x && at.y >= corners[0].y && at.y < corners[1].y) {
    // This changes the buttons alone; the record follows at the next UpdateData.
    CheckRadioButton(m_hWnd, kAnsweringYes, 5520, kAnsweringYes);
    ::SetFocus(::GetDlgItem(m_hWnd, kAnsweringYes));
  }
  return 0;
}

BOOL CModemPage::StoreAnswers(BOOL leaving_by_next) {
  // Separate lines or distinctive ringing came through the phone number page, a plain shared line
  // through the answering page.
  if (!leaving_by_next)
    m_nBackID = Data().m_bSeparateLine || Data().m_bDistinctiveRing ? kPagePhoneNumber : kPageAnswering;
  return TRUE;
}

BEGIN_MESSAGE_MAP(CTestPagePage, CWizardPage)
  ON_COMMAND(kPrintTestPage, OnPrintTestPage)
  ON_COMMAND(kViewReadMe, OnViewReadMe)
END_MESSAGE_MAP()

BOOL CTestPagePage::OnInitDialog() {
  CWizardPage::OnInitDialog();
  // Written at each opening of the page, so answers changed after going back are taken in.
  Data().WriteSummary(Shared().resources);
  return TRUE;
}

void CTestPagePage::OnPrintTestPage() {
  CFaxSetupData& d = Data();
  if (!d.m_client || !d.m_registration) return;
  vdiParmSetInt(d.m_client, kParmTestPageMode, 0);
  BYTE request[4];
  // The byte order is fixed whatever the host's: 4 becomes 04 00 00 00.
  lumaro::StoreLE32(request, kSelfTestPage);
  vdiPMLSetObjectValue(d.m_client, kObjInternalPage, request, kPmlValueEnumeration, 2, nullptr, 0, nullptr);
}

void CTestPagePage::OnViewReadMe() {
  char root[261] = "";
  GetRegString(kRegModelEnv, 0, "RootDir", root, 260);
  ShowInNotepad((CString(root) + "\\HELP\\README.TXT"));
}

void CTestPagePage::OnCancel() {
  BOOL yes = AskCancel(this);
  // Runs whichever way the question was answered; only the closing of the page depends on Yes.
  StopAutomaticStart();
  if (yes) EndDialog(IDCANCEL);
}

BOOL CMatchPage::StoreAnswers(BOOL) {
  if (Data().m_bSeparateLine) {
    m_nNextID = kPageFaxNumber;
  } else {
    // The fax number is kept and the voice number dropped; the shared number page then sets both
    // to one number.
    Data().m_strVoiceNumber.Empty();
    m_nNextID = kPageSharedNumber;
  }
  return TRUE;
}

BEGIN_MESSAGE_MAP(CFinishPage, CWizardPage)
  ON_COMMAND(kViewSummary, OnViewSummary)
END_MESSAGE_MAP()

void CFinishPage::OnViewSummary() { ShowInNotepad(Data().m_strDataDir + "\\summary.txt"); }

BOOL CFinishPage::StoreAnswers(BOOL leaving_by_next) {
  if (leaving_by_next) {
    // This runs while the page is still open, so before RunPages sends the answers to the device.
    // Back does neither step.
    RunProductCd(Shared().resources);
    StopAutomaticStart();
  }
  return TRUE;
}

}  // namespace faxprimer
