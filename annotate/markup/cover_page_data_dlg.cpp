// What the Cover Page Data dialog decides: the templates listed, the fields
// of the one selected, the subject and message kept to them while typed and
// checked again at OK, and the default template saved.
#include "annotate/markup/cover_page_data_dlg.h"

#include <memory>
#include <new>

#include "annotate/markup/cover_sheet_settings.h"
#include "annotate/markup/csheet_dlg.h"
#include "annotate/markup/cover_strings.h"
#include "annotate/markup/markup_module.h"
#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox.h"

namespace markup {
namespace {

constexpr DWORD kHelpLink = 6008;
const tagNEBROLinkMapEntry kLinkMap[] = {{kTemplateCombo, 6100}, {kSaveDefaultButton, 6102},
                                         {kPreviewControl, 6104}, {kSubjectEdit, 6106},
                                         {kMessageEdit, 6108},    {0, 0}};
// The dialog's buffers for the folder and the templates' paths.
constexpr std::size_t kPathSize = 260;
constexpr char kBlankTemplate[] = "template.cvr";
// The edits' "no limit": what the callers' 16-bit sizes carry.
constexpr WPARAM kLongestText = kLongestCoverText;
// The two-button box's buttons and what pressing them answers.
constexpr DWORD kTwoLabelledButtons = 13;
constexpr int kEditPressed = kMsgResultFirstLabel;

std::string Loaded(UINT id) { return GetResStringEx(ResourceModule(), id, 0, kCoverMacroTable, kExpandMacros); }

// True when the person chooses to go on with texts that do not fit.
bool ContinueOverflow(HWND owner, bool subject_over, bool message_over) {
  const std::string text =
      Loaded(subject_over && message_over ? kStrBothTooLong : subject_over ? kStrSubjectTooLong : kStrMessageTooLong);
  const std::string headline = Loaded(kStrCoverDataHeadline);
  const std::string edit = Loaded(kStrEditButton), go_on = Loaded(kStrContinueButton);
  VORNEMSGBOXPARAMS params{};
  params.cbSize = kVorneMsgBoxParamsSize;
  params.hwndOwner = owner;
  params.dwType = kTwoLabelledButtons;
  params.hModule = ResourceModule();
  params.lpszText = text.c_str();
  params.lpszHeadline = headline.c_str();
  params.lpszButton[0] = edit.c_str();
  params.lpszButton[1] = go_on.c_str();
  return VorneMessageBoxIndirect(&params) != kEditPressed;
}

// A multi-line edit's soft line breaks, should any be in its text.
void RemoveSoftBreaks(std::string& text) {
  for (std::size_t at = text.find("\r\r\n"); at != std::string::npos; at = text.find("\r\r\n", at))
    text.erase(at, 3);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCoverPageDataDlg, CVorneDialog)
  ON_CONTROL(CBN_SELCHANGE, kTemplateCombo, OnSelChange)
  ON_CONTROL(EN_UPDATE, kSubjectEdit, OnSubjectUpdate)
  ON_CONTROL(EN_UPDATE, kMessageEdit, OnMessageUpdate)
  ON_COMMAND(kSaveDefaultButton, OnSaveDefault)
  ON_MESSAGE(WM_DRAWITEM, OnDrawItem)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CCoverPageDataDlg::CCoverPageDataDlg(CWnd* parent)
    : CVorneDialog(kCoverPageDataTemplate, 0, kHelpLink, 0, kLinkMap, parent, FALSE, FALSE) {}

BOOL CCoverPageDataDlg::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  m_strProdIni = ProductIniFile();
  ::SendDlgItemMessage(m_hWnd, kMessageEdit, EM_LIMITTEXT, kLongestText, 0);
  ::SendDlgItemMessage(m_hWnd, kSubjectEdit, EM_LIMITTEXT, kLongestText, 0);
  // No template is selected yet, so the presets are not checked as they go in.
  ::SetDlgItemText(m_hWnd, kSubjectEdit, m_strSubject.c_str());
  ::SetDlgItemText(m_hWnd, kMessageEdit, m_strMessage.c_str());
  ListTemplates();
  const int count = static_cast<int>(::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_GETCOUNT, 0, 0));
  if (count <= 0) return TRUE;
  int preset = 0;
  if (!m_strFileName.empty()) {
    for (int i = count - 1; i >= 0; --i) {
      auto* entry = reinterpret_cast<CoverTemplateEntry*>(
          ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
      if (entry != nullptr && lstrcmpi(entry->path.c_str(), m_strFileName.c_str()) == 0) {
        preset = i;
        break;
      }
    }
  }
  ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_SETCURSEL, static_cast<WPARAM>(preset), 0);
  OnSelChange();
  return FALSE;  // the selection change placed the focus
}

void CCoverPageDataDlg::ListTemplates() {
  const std::string directory = CoverPagesDirectory() + "\\";
  // A folder the dialog's buffer cannot hold is not listed at all, rather
  // than a shortened one.
  if (directory.size() >= kPathSize) return;
  m_strDirectory = directory;
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((directory + "*.cvr").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (lstrcmpi(name.c_str(), kBlankTemplate) == 0 || name.size() < 4) continue;
    std::unique_ptr<CoverTemplateEntry> entry(new (std::nothrow) CoverTemplateEntry(directory + name));
    if (!entry) break;
    const std::string shown = name.substr(0, name.size() - 4);
    const LRESULT index =
        ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    if (index < 0) continue;
    ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                         reinterpret_cast<LPARAM>(entry.release()));
  } while (FindNextFile(search, &found));
  FindClose(search);
}

CoverTemplateEntry* CCoverPageDataDlg::Selected() const {
  if (m_nCurSel < 0) return nullptr;
  const LRESULT data =
      ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_GETITEMDATA, static_cast<WPARAM>(m_nCurSel), 0);
  return data == CB_ERR ? nullptr : reinterpret_cast<CoverTemplateEntry*>(data);
}

std::string CCoverPageDataDlg::ItemText(int id) const {
  HWND item = ::GetDlgItem(m_hWnd, id);
  std::string text(static_cast<std::size_t>(::SendMessage(item, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
  const LRESULT n = ::SendMessage(item, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  return text;
}

void CCoverPageDataDlg::SelectOverflow(int id, std::size_t from) {
  HWND edit = ::GetDlgItem(m_hWnd, id);
  ::SetFocus(edit);
  ::SendMessage(edit, EM_SETSEL, from, -1);
  ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
}

void CCoverPageDataDlg::OnSelChange() {
  const int selection = static_cast<int>(::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_GETCURSEL, 0, 0));
  if (selection == m_nCurSel) return;
  m_nCurSel = selection;
  ::SendDlgItemMessage(m_hWnd, kSubjectEdit, EM_LIMITTEXT, kLongestText, 0);
  CoverTemplateEntry* entry = Selected();
  if (entry == nullptr) return;
  entry->ReadFields();
  if (!entry->preview) {
    HDC dc = ::GetDC(m_hWnd);
    entry->LoadPreview(dc);
    ::ReleaseDC(m_hWnd, dc);
  }
  ::EnableWindow(::GetDlgItem(m_hWnd, kSubjectEdit), entry->has_subject);
  ::EnableWindow(::GetDlgItem(m_hWnd, kMessageEdit), entry->has_note);
  std::size_t subject_fits = 0, message_fits = 0;
  const bool subject_ok = SubjectFits(entry, ItemText(kSubjectEdit), false, &subject_fits);
  const bool message_ok = MessageFits(entry, ItemText(kMessageEdit), &message_fits);
  if (entry->has_subject) {
    ::SetFocus(::GetDlgItem(m_hWnd, kSubjectEdit));
    if (!subject_ok) SelectOverflow(kSubjectEdit, subject_fits);
  } else if (entry->has_note) {
    ::SetFocus(::GetDlgItem(m_hWnd, kMessageEdit));
    if (!message_ok) SelectOverflow(kMessageEdit, message_fits);
  }
  ::InvalidateRect(::GetDlgItem(m_hWnd, kPreviewControl), nullptr, TRUE);
}

void CCoverPageDataDlg::OnSubjectUpdate() {
  const std::string subject = ItemText(kSubjectEdit);
  // The limit stops the next character when even the widest one would not fit.
  const bool room = SubjectFits(Selected(), subject, true, nullptr);
  ::SendDlgItemMessage(m_hWnd, kSubjectEdit, EM_LIMITTEXT, room ? kLongestText : subject.size(), 0);
}

void CCoverPageDataDlg::OnMessageUpdate() {
  if (m_bCheckingMessage) return;
  m_bCheckingMessage = true;
  // Takes back the character just typed; a paste loses only its last one.
  if (!MessageFits(Selected(), ItemText(kMessageEdit), nullptr))
    ::SendDlgItemMessage(m_hWnd, kMessageEdit, WM_CHAR, VK_BACK, 0);
  m_bCheckingMessage = false;
}

void CCoverPageDataDlg::OnOK() {
  if (CoverTemplateEntry* entry = Selected()) m_strFileName = entry->path;
  // The edit's own line breaks are no part of the message, nor of its measure.
  ::SendDlgItemMessage(m_hWnd, kMessageEdit, EM_FMTLINES, FALSE, 0);
  std::size_t subject_fits = 0, message_fits = 0;
  const bool subject_ok = SubjectFits(Selected(), ItemText(kSubjectEdit), false, &subject_fits);
  const bool message_ok = MessageFits(Selected(), ItemText(kMessageEdit), &message_fits);
  if (!(subject_ok && message_ok) && !ContinueOverflow(m_hWnd, !subject_ok, !message_ok)) {
    if (!subject_ok)
      SelectOverflow(kSubjectEdit, subject_fits);
    else
      SelectOverflow(kMessageEdit, message_fits);
    return;
  }
  m_strSubject = ItemText(kSubjectEdit);
  m_strMessage = ItemText(kMessageEdit);
  RemoveSoftBreaks(m_strMessage);
  EndDialog(IDOK);
}

void CCoverPageDataDlg::OnSaveDefault() {
  // Without a product INI there is nowhere the default would be read from.
  if (m_nCurSel < 0 || m_strProdIni.empty()) return;
  const int length = static_cast<int>(
      ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(m_nCurSel), 0));
  if (length < 0) return;
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_GETLBTEXT, static_cast<WPARAM>(m_nCurSel),
                       reinterpret_cast<LPARAM>(name.data()));
  name.resize(static_cast<std::size_t>(length));
  WritePrivateProfileString(kCoverPagesSection, kUserDefaultKey, name.c_str(), m_strProdIni.c_str());
}

void CCoverPageDataDlg::OnDestroy() {
  const int count = static_cast<int>(::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const LRESULT data = ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
    if (data != CB_ERR) delete reinterpret_cast<CoverTemplateEntry*>(data);
    ::SendDlgItemMessage(m_hWnd, kTemplateCombo, CB_SETITEMDATA, static_cast<WPARAM>(i), 0);
  }
  m_nCurSel = -1;
  CVorneDialog::OnDestroy();
}

}  // namespace markup
