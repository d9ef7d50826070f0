// The send-fax dialog's life: construction from the caller's options (and a
// saved state), the controls attached to their classes, the list's columns,
// the decoration, "ActiveUI" while the window exists, and the commands and
// notifications routed to their handlers.
#include "fax/addressbook/send_fax_dialog.h"

#include "devgate/devgate_utils.h"
#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/speed_dial_dialogs.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/send_fax_texts.h"
#include "foundation/modelbase/modelbase.h"

namespace dialcard {
namespace {

// Runs a send-fax dialog over the shared phone book, with or without a window. Entry values live
// twice, in members and in controls: TakeFieldValues copies from the controls and ShowFieldValues
// writes back. While m_bFilling is set, change notifications are ignored, so text set by the code
// does not count as typing. Recipients are held as bare pointers; m_temporaries owns the persons
// that have left the phone book or were copied. The keeper registered in the constructor keeps
// those pointers valid when persons are deleted, and the destructor must withdraw it.
constexpr COLORREF kYellow = 0x0000FFFF;  // RGB(255, 255, 0)
constexpr COLORREF kGreen = 0x00007F00;   // RGB(0, 127, 0)
constexpr int kBarHeight = 4;
constexpr UINT kPaletteBitmap = 3048;
constexpr DWORD kHelpLink = 6000;
constexpr char kSection[] = "SendFax Dialog";
constexpr std::size_t kWizardFlagSize = 32;

// The table is passed on as a bare pointer without a count, so the {0, 0} pair has to stay last.
const tagNEBROLinkMapEntry kSingleLinks[] = {
    {6023, 6030}, {6020, 6030}, {6022, 6032}, {6021, 6032}, {6026, 6034}, {6024, 6034}, {6111, 6036},
    {6195, 6036}, {6124, 6038}, {6196, 6038}, {6027, 6040}, {6025, 6040}, {6113, 6044}, {6115, 6046},
    {6131, 6054}, {6139, 6042}, {6144, 6076}, {6141, 6078}, {6146, 6080}, {6147, 6070}, {6148, 6072},
    {6149, 6074}, {6238, 6082}, {0, 0}};
// Differs from kSingleLinks in leading 6139 to 6050 instead of 6042, and in the added entries for
// 6161, 6136 and 6138.
const tagNEBROLinkMapEntry kListLinks[] = {
    {6023, 6030}, {6020, 6030}, {6022, 6032}, {6021, 6032}, {6026, 6034}, {6024, 6034}, {6111, 6036},
    {6195, 6036}, {6124, 6038}, {6196, 6038}, {6027, 6040}, {6025, 6040}, {6113, 6044}, {6115, 6046},
    {6131, 6054}, {6139, 6050}, {6144, 6076}, {6141, 6078}, {6146, 6080}, {6147, 6070}, {6148, 6072},
    {6149, 6074}, {6238, 6082}, {6161, 6050}, {6136, 6052}, {6138, 6048}, {0, 0}};

// Column headings 6100-6102: width in percent and the entries' column.
const tagCOLUMN_INFO kColumns[] = {
    {6100, 2, 35, LVCFMT_LEFT, 0}, {6101, 2, 25, LVCFMT_LEFT, 2}, {6102, 2, 40, LVCFMT_LEFT, 3}};

struct FieldLimit {
  UINT id;
  int limit;
};
// Each limit is the size of the matching record field less its zero byte: 33 gives 32, 47 gives 46
// and 65 gives 64. Raising one here alone would let the user type text that PutText then cuts.
constexpr FieldLimit kLimits[] = {{kSfFirst, 32}, {kSfLast, 32}, {kSfFax, 46}, {kSfVoice, 46}, {kSfCompany, 64}};

// Modes that leave a check box usable.
bool ModeEnables(std::uint32_t mode) { return mode == 0 || mode == 2 || mode == 3 || mode == 4 || mode == 6; }
// Both modes also pass ModeEnables, so a box checked at the start can still be cleared by the
// user.
bool ModeStartsOn(std::uint32_t mode) { return mode == 3 || mode == 4; }

// The fax setup wizard runs first when the install left it pending.
void StartWizardWhenPending() {
  // Starts empty, so when no value is delivered the test below fails and no wizard is started.
  char flag[kWizardFlagSize] = "";
  GetRegStringEx(kRegInstall, 0, "RunSetupWizard", flag, sizeof flag, 0);
  if (flag[0] == '1') WinExecByKey("faxprimer", "", SW_SHOWNORMAL);
}

}  // namespace

BEGIN_MESSAGE_MAP(CSendFaxDialog, CPBBaseDialog)
  ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
  ON_MESSAGE(WM_CTLCOLORDLG, OnCtlColor)
END_MESSAGE_MAP()

CSendFaxDialog::CSendFaxDialog(const void* options, VdiClient client, DWORD device, DWORD value, LPCSTR state_path,
                               CWnd* parent, UINT template_id, const tagNEBROLinkMapEntry* links)
    : CPBBaseDialog(template_id, client, device, kHelpLink, kSection, kPaletteBitmap, links ? links : kSingleLinks,
                    parent),
      m_dwValue(value),
      m_singleLinks(links ? links : kSingleLinks),
      m_listLinks(kListLinks) {
  StartWizardWhenPending();
  m_bTallItems = TRUE;
  m_options = ReadSendFaxOptions(options);
  // DeleteOrHandOverPerson asks the keepers with take set until one accepts the object, and asks
  // the remaining ones without it. The lambda holds this, so the registration must not outlast the
  // dialog.
  m_nKeeper = AddPersonKeeper([this](PersonEntry& person, bool take) {
    if (!IsRecipient(&person)) return false;
    if (take) return KeepDeletedRecipient(person);
    // Another dialog took the object: this one keeps a copy in its place.
    auto copy = std::make_unique<PersonEntry>(person.Title(), person.First(), person.Last(), person.Fax(),
                                              person.Voice(), person.Company());
    // Only the pointers are exchanged; the number and order of the recipients stay the same.
    for (PersonEntry*& r : m_recipients)
      if (r == &person) r = copy.get();
    if (m_recipientList.m_hWnd) {
      // The row is still listed under the old object, so it is looked up by that address and not
      // by the copy's.
      int row = m_recipientList.FindEntry(0, &person);
      if (row >= 0) {
        m_recipientList.DeleteRow(row);
        m_recipientList.AddEntry(copy.get());
      }
    }
    // Moving the unique_ptr leaves the person at its address, so the pointers stored above stay
    // valid.
    m_temporaries.push_back(std::move(copy));
    return true;
  });
  if (state_path) LoadState(state_path);
  // Without this option a loaded state stays pending until OnInitDialog, when there are controls
  // to show it in.
  if (m_pendingState && m_options.restore_without_window) {
    RestoreState();
    FreeState();
  }
}

CSendFaxDialog::~CSendFaxDialog() {
  // Withdrawn first, so that no person deleted from here on is offered to a dialog that is being
  // taken apart.
  RemovePersonKeeper(m_nKeeper);
  m_coverSheet.reset();
  // The bare pointers go before m_temporaries frees the persons some of them point to.
  m_recipients.clear();
  m_temporaries.clear();
}

bool CSendFaxDialog::KeepDeletedRecipient(PersonEntry& person) {
  if (!IsRecipient(&person)) return false;
  // Detaching comes before taking ownership: once the maps, groups and speed-dial slot no longer
  // refer to the person, its life can end with this dialog. The true result then stops
  // DeleteOrHandOverPerson from deleting it.
  DetachFromPhoneBook(person);
  m_temporaries.emplace_back(&person);
  return true;
}

BOOL CSendFaxDialog::OnInitDialog() {
  m_sendNow = std::make_unique<CBitmapPaletteButton>(AfxGetResourceHandle(), 3054);
  m_sendLater = std::make_unique<CBitmapPaletteButton>(AfxGetResourceHandle(), 3044, 0, 3064);
  m_preview = std::make_unique<CBitmapPaletteButton>(AfxGetResourceHandle(), 3046);
  m_sendNow->SubclassDlgItem(kSfSendNow, this);
  m_sendLater->SubclassDlgItem(kSfSendLater, this);
  m_preview->SubclassDlgItem(kSfPreview, this);
  m_recipientList.SubclassDlgItem(kSfRecipients, this);
  m_fax.SubclassDlgItem(kSfFax, this);
  m_title.SubclassDlgItem(kSfTitle, this);

  CPBBaseDialog::OnInitDialog();

  for (const FieldLimit& f : kLimits) ::SendDlgItemMessage(m_hWnd, static_cast<int>(f.id), EM_LIMITTEXT, f.limit, 0);
  // The title is a combo box, which does not take EM_LIMITTEXT, so it is missing from kLimits. The
  // 12 is its 13-byte record field less the zero.
  m_title.LimitText(12);
  m_fax.ConfigureMercury(m_dwDialOption ? TRUE : FALSE);

  m_list.InitColumns(3, kColumns, TRUE);
  m_list.FillPersons();
  m_list.FillGroups();
  FillTitleCombo(m_title);

  AddColorBar(GetDlgItem(kSfAddToBook), kYellow, kBarHeight, 1);
  AddColorBar(&m_list, kYellow, kBarHeight, 1);
  AddColorBar(GetDlgItem(kSfCreateList), kGreen, kBarHeight, 1);
  AddBitmapWnd(GetDlgItem(kSfAddToBook), 3058, 3077, 4, 0, 0);
  AddBitmapWnd(GetDlgItem(kSfCover), 3050, 3072, 3, -7, 0);
  AddBitmapWnd(GetDlgItem(kSfCover), 3045, 3065, 2, 0, 0);
  AddBitmapWnd(GetDlgItem(kSfPaper), 3057, 3076, 3, -7, 0);
  AddBitmapWnd(GetDlgItem(kSfPaper), 3051, 3073, 2, 0, 0);
  if (CWnd* list_picture = AddBitmapWnd(GetDlgItem(kSfRecipientBox), 3047, 3067, 1, 0, 0))
    m_listModeWindows.push_back(list_picture->m_hWnd);

  ClearEntryFields(0);
  GotoDlgCtrl(GetDlgItem(kSfFirst));
  UpdateDefaultButtons();

  // OnDestroyMessage clears the same bits with the same window handle; the two calls have to stay
  // matched.
  if (m_activeUI.Register("ActiveUI", m_dwDeviceID)) m_activeUI.SetBits(kActiveUISendFax, m_hWnd);
  m_activeTask.Register("ActiveTask", m_dwDeviceID);

  // Noted before the state is freed, because the defaults further down depend on it. A restored
  // dialog whose cover box was off stays off even in mode 3, while a new one starts with it on.
  const bool restored = m_pendingState.has_value();
  if (restored) {
    RestoreState();
    FreeState();
  }

  bool cover = ModeEnables(m_options.cover_mode);
  Enable(kSfCover, cover);
  Enable(kSfCoverEdit, cover);
  Enable(kSfPaper, ModeEnables(m_options.paper_mode));
  if (!restored && !m_bCover && ModeStartsOn(m_options.cover_mode)) {
    m_bCover = TRUE;
    CoverSheetReady();
  }
  if (!restored && !m_bPaper && ModeStartsOn(m_options.paper_mode)) m_bPaper = TRUE;
  SetCheck(kSfCover, m_bCover);
  SetCheck(kSfPaper, m_bPaper);

  // Posted rather than sent, so the command is handled after this function has returned, by the
  // same OnCommand branch as a real click.
  if (m_options.cover_edit_at_start == 1) PostMessage(WM_COMMAND, MAKELONG(kSfCoverEdit, BN_CLICKED), 0);
  // FALSE keeps the focus that was set here; with TRUE the dialog manager would choose the control
  // itself.
  return FALSE;
}

// An id listed here returns TRUE even for a code that nothing is done with, so the base class sees
// only ids that are not listed.
BOOL CSendFaxDialog::OnCommand(WPARAM wparam, LPARAM lparam) {
  UINT id = LOWORD(wparam);
  UINT code = HIWORD(wparam);
  bool clicked = code == BN_CLICKED;
  switch (id) {
    case kSfAddToBook: if (clicked) OnAddToPhoneBook(); return TRUE;
    case kSfClearEntry: if (clicked) OnClearEntry(); return TRUE;
    case kSfCreateList: if (clicked) OnCreateList(); return TRUE;
    case kSfAddToList: if (clicked) OnAddToList(); return TRUE;
    case kSfRemoveName: if (clicked) OnRemoveNames(); return TRUE;
    // The second of two quick clicks can arrive as a double-click code instead of BN_CLICKED; a
    // check box that ignored it would miss one change.
    case kSfCover: if (clicked || code == kButtonDoubleClicked) OnCoverClicked(); return TRUE;
    case kSfCoverEdit: if (clicked) OnCoverEdit(); return TRUE;
    case kSfPaper: if (clicked || code == kButtonDoubleClicked) OnPaperClicked(); return TRUE;
    case kSfSendNow: if (clicked) OnSendNow(); return TRUE;
    case kSfSendLater: if (clicked) OnSendLater(); return TRUE;
    case kSfPreview: if (clicked) OnPreview(); return TRUE;
    case kSfRecipients:
      if (code == LBN_SELCHANGE) OnRecipientSelection();
      if (code == LBN_SELCANCEL) OnRecipientSelectionCancelled();
      return TRUE;
    case kSfFirst:
    case kSfLast: if (code == EN_CHANGE) OnTextChanged(kSfModName); return TRUE;
    case kSfFax: if (code == EN_CHANGE) OnTextChanged(kSfModFax); return TRUE;
    case kSfVoice: if (code == EN_CHANGE) OnTextChanged(kSfModVoice); return TRUE;
    case kSfCompany: if (code == EN_CHANGE) OnTextChanged(kSfModCompany); return TRUE;
    case kSfTitle:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) OnTextChanged(kSfModTitle);
      return TRUE;
    default: break;
  }
  return CPBBaseDialog::OnCommand(wparam, lparam);
}

BOOL CSendFaxDialog::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  if (header && header->idFrom == kListPlaceholder && !m_bFilling) {
    if (header->code == kListSelChange) {
      // Index -1 deselects all rows of a multiple-selection list box, so picking in the phone book
      // list drops the selection among the recipients. A selection set by message sends no
      // LBN_SELCHANGE, so OnRecipientSelection does not run in turn.
      m_recipientList.SetSel(-1, FALSE);
      OnSelectionChanged();
      return TRUE;
    }
    // A double click on the phone book list does what "Create List" /
    // "Add to List" does.
    if (header->code == NM_DBLCLK) {
      OnCreateList();
      return TRUE;
    }
  }
  return CPBBaseDialog::OnNotify(wparam, lparam, result);
}

// One change refreshes all members, not just the field named by flag, which serves only to mark
// what was modified.
void CSendFaxDialog::OnTextChanged(WORD flag) {
  if (m_bFilling) return;
  TakeFieldValues();
  SetModifiedFields(flag);
  UpdateDefaultButtons();
}

void CSendFaxDialog::OnCancel() {
  // Read while the controls still exist, so the values outlast the window.
  TakeFieldValues();
  EndDialog(IDCANCEL);
}

LRESULT CSendFaxDialog::OnDestroyMessage(WPARAM, LPARAM) {
  // The bits are cleared before Release gives up the registration they were set through. OnDestroy
  // is called by hand because the message map sends WM_DESTROY here.
  m_activeUI.ClearBits(kActiveUISendFax, m_hWnd);
  m_activeUI.Release();
  m_activeTask.Release();
  OnDestroy();
  return 0;
}

LRESULT CSendFaxDialog::OnCtlColor(WPARAM wparam, LPARAM lparam) {
  // The default handling runs first, since it may set colours in the device context itself; the
  // green set afterwards then stays in force.
  LRESULT brush = Default();
  HWND control = HWND::FromValue(static_cast<std::uint32_t>(lparam));
  if (control == m_hWnd) ::SetTextColor(HDC::FromValue(static_cast<std::uint32_t>(wparam)), kGreen);
  return brush;
}

// Fields and controls.

std::string CSendFaxDialog::Field(UINT id) const {
  char text[512] = "";
  ::GetDlgItemText(m_hWnd, static_cast<int>(id), text, sizeof text);
  return text;
}

void CSendFaxDialog::SetField(UINT id, const std::string& text) {
  // The former value is put back instead of false, so a call made during a larger fill does not
  // end that fill early. An edit control sends EN_CHANGE before SetDlgItemText returns, while the
  // flag is still set.
  bool filling = m_bFilling;
  m_bFilling = true;
  ::SetDlgItemText(m_hWnd, static_cast<int>(id), text.c_str());
  m_bFilling = filling;
}

void CSendFaxDialog::SetCheck(UINT id, bool on) {
  ::SendDlgItemMessage(m_hWnd, static_cast<int>(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool CSendFaxDialog::Checked(UINT id) const {
  return ::SendDlgItemMessage(m_hWnd, static_cast<int>(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CSendFaxDialog::Enable(UINT id, bool on) { EnableControl(GetDlgItem(id), on ? TRUE : FALSE); }

void CSendFaxDialog::SetDefaultButton(UINT id) { SendMessage(DM_SETDEFID, id, 0); }

void CSendFaxDialog::TakeFieldValues() {
  // Without a window the members are the only copy of the values and must not be overwritten with
  // empty text.
  if (!m_hWnd) return;
  m_strTitle = Field(kSfTitle);
  m_strFirst = Field(kSfFirst);
  m_strLast = Field(kSfLast);
  m_strFax = Field(kSfFax);
  m_strVoice = Field(kSfVoice);
  m_strCompany = Field(kSfCompany);
  m_bCover = Checked(kSfCover);
  m_bPaper = Checked(kSfPaper);
}

void CSendFaxDialog::ShowFieldValues() {
  if (!m_hWnd) return;
  SetField(kSfTitle, m_strTitle);
  SetField(kSfFirst, m_strFirst);
  SetField(kSfLast, m_strLast);
  SetField(kSfFax, m_strFax);
  SetField(kSfVoice, m_strVoice);
  SetField(kSfCompany, m_strCompany);
  SetCheck(kSfCover, m_bCover);
  SetCheck(kSfPaper, m_bPaper);
}

// Trims the members only; the controls show the untrimmed text until the values are written back
// to them.
void CSendFaxDialog::TrimEntryFields() {
  TakeFieldValues();
  for (std::string* s : {&m_strTitle, &m_strFirst, &m_strLast, &m_strFax, &m_strVoice, &m_strCompany})
    *s = TrimBlanks(*s);
}

void CSendFaxDialog::ClearEntryFields(int) {
  m_strTitle.clear();
  m_strFirst.clear();
  m_strLast.clear();
  m_strFax.clear();
  m_strVoice.clear();
  m_strCompany.clear();
  // With 0 here, a later change to the person shown before no longer refills the fields.
  m_nShownXref = 0;
  if (!m_hWnd) return;
  for (UINT id : {kSfTitle, kSfFirst, kSfLast, kSfFax, kSfVoice, kSfCompany}) SetField(id, "");
  SetModifiedFields(0);
}

void CSendFaxDialog::ShowEntryFields(PersonEntry* person, void*) {
  if (!person) return;
  m_strTitle = person->Title();
  m_strFirst = person->First();
  m_strLast = person->Last();
  m_strFax = person->Fax();
  m_strVoice = person->Voice();
  m_strCompany = person->Company();
  // Links the fields to the phone book entry: OnPersonChanged compares this number to decide
  // whether to refresh them.
  m_nShownXref = person->CrossRef();
  SetField(kSfTitle, m_strTitle);
  SetField(kSfFirst, m_strFirst);
  SetField(kSfLast, m_strLast);
  SetField(kSfFax, m_strFax);
  SetField(kSfVoice, m_strVoice);
  SetField(kSfCompany, m_strCompany);
}

// The argument works in reverse to the name: TRUE greys the six fields, and FALSE, as OnClearEntry
// passes it, makes them usable.
void CSendFaxDialog::EnableEntryFields(BOOL disable) {
  for (UINT id : {kSfTitle, kSfFirst, kSfLast, kSfFax, kSfVoice, kSfCompany}) Enable(id, !disable);
}

// Builds from the members, not the controls, so TakeFieldValues or TrimEntryFields has to run
// first. The caller owns the result and must test it for null, which nothrow returns when there is
// no memory for the object.
PersonEntry* CSendFaxDialog::CreatePersonFromFields() {
  return new (std::nothrow) PersonEntry(m_strTitle, m_strFirst, m_strLast, m_strFax, m_strVoice, m_strCompany);
}

void CSendFaxDialog::OnSelectionCount(int) {
  if (!m_hWnd) return;
  UpdateDefaultButtons();
}

void CSendFaxDialog::OnClearEntry() {
  // Index -1 applies the change to every row of the list.
  m_list.SetItemState(-1, 0, LVIS_SELECTED);
  m_nCurSel = -1;
  ClearEntryFields(0);
  EnableEntryFields(FALSE);
  GotoDlgCtrl(GetDlgItem(kSfFirst));
  UpdateDefaultButtons();
}

void CSendFaxDialog::OnAddToPhoneBook() {
  TakeFieldValues();
  AddPersonFromFields(FALSE, TRUE);
  ShowFieldValues();
  // The focus moves on before the button is disabled, because a disabled control that keeps the
  // focus leaves the keyboard without a working target.
  GotoDlgCtrl(GetDlgItem(kSfCreateList));
  Enable(kSfAddToBook, false);
}

// Database notifications, after the base has updated its maps and list.

void CSendFaxDialog::OnGroupAdded(std::uint32_t, GroupEntry*) {
  // An added row can shift the list, so the selected one is brought back into view; -1 means that
  // none is selected.
  if (m_nCurSel >= 0) m_list.EnsureVisible(m_nCurSel, FALSE);
}

void CSendFaxDialog::OnPersonAdded(std::uint32_t, PersonEntry*) {
  if (m_nCurSel >= 0) m_list.EnsureVisible(m_nCurSel, FALSE);
}

void CSendFaxDialog::OnPersonChanged(std::uint32_t number, PersonEntry* person) {
  if (!person) return;
  // A shown number of 0 means that no phone book entry is displayed, so a person numbered 0 must
  // not match it.
  if (number != 0 && number == m_nShownXref) ShowEntryFields(person, nullptr);
  int row = m_recipientList.m_hWnd ? m_recipientList.FindEntry(0, person) : -1;
  if (row >= 0) {
    // Asked before the row goes, as the selection is lost with it. GetSel gives a negative value
    // on error, which also counts as not selected.
    bool selected = m_recipientList.GetSel(row) > 0;
    m_recipientList.DeleteRow(row);
    // The entry may come back at another position, so the selection is restored at the returned
    // index and not at the old row.
    int again = m_recipientList.AddEntry(person);
    if (selected && again >= 0) m_recipientList.SetSel(again, TRUE);
  }
}

// The keeper of deleted persons (constructor) has taken a recipient out of
// the phone book before the base deletes it; nothing is left to do here.
void CSendFaxDialog::OnPersonDeleted(std::uint32_t number, PersonEntry*) {
  // The texts stay in the fields and only the link is dropped, so a later person given the same
  // number does not overwrite them.
  if (number == m_nShownXref) m_nShownXref = 0;
}

}  // namespace dialcard
