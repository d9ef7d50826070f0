// The phone book window's life: its controls attached to their classes, the
// list's columns, the window lists of the two modes, the commands and
// notifications routed to their handlers, closing, and the child-window
// callback that finds a combo box's field.
#include "fax/addressbook/pb_dialog.h"

#include <cstring>

#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/pb_dialog_texts.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/pb_reports.h"

namespace dialcard {
namespace {

// Sets the window up, routes its messages and decides when it may close. OnInitDialog swaps in the
// speed-dial boxes, attaches the other controls, fills the list and only then brings in the
// device's entries. OnCommand and OnNotify pass user actions on to handlers, most of which belong
// to other parts of the class. m_bFilling is the flag they share: while it is set, changes the
// code itself makes to fields and selection are not taken for the user's. Leaving an entry or
// closing first goes through checks that can refuse.
constexpr COLORREF kYellow = 0x0000FFFF;  // RGB(255, 255, 0)
constexpr COLORREF kPurple = 0x007F007F;  // RGB(127, 0, 127)
constexpr int kBarHeight = 4;
constexpr UINT kPaletteBitmap = 3061;
constexpr UINT kTipsButtonBitmap = 5701;

// The pair of zeros ends the table.
const tagNEBROLinkMapEntry kEntryLinks[] = {
    {6023, 6210}, {6020, 6210}, {6022, 6212}, {6021, 6212}, {6026, 6214}, {6024, 6214}, {6111, 6216},
    {6195, 6216}, {6124, 6218}, {6196, 6218}, {6027, 6220}, {6025, 6220}, {6051, 6222}, {6028, 6222},
    {6046, 6242}, {6036, 6242}, {6096, 6224}, {6034, 6224}, {6115, 6244}, {6113, 6246}, {6156, 6248},
    {6131, 6250}, {6132, 6232}, {6100, 6254}, {6110, 6252}, {0, 0}};
}  // namespace

// Holds the pairs of kEntryLinks except the one for 6132, and adds eight of its own before the
// closing zeros.
const tagNEBROLinkMapEntry kPhoneBookGroupLinks[] = {
    {6023, 6210}, {6020, 6210}, {6022, 6212}, {6021, 6212}, {6026, 6214}, {6024, 6214}, {6111, 6216},
    {6195, 6216}, {6124, 6218}, {6196, 6218}, {6027, 6220}, {6025, 6220}, {6051, 6222}, {6028, 6222},
    {6046, 6242}, {6036, 6242}, {6096, 6224}, {6034, 6224}, {6115, 6244}, {6113, 6246}, {6156, 6248},
    {6131, 6250}, {6100, 6254}, {6110, 6252}, {6126, 6226}, {6011, 6228}, {6099, 6230}, {6013, 6234},
    {6159, 6234}, {6014, 6236}, {6116, 6240}, {6134, 6238}, {0, 0}};

namespace {

// Column headings 6100-6103: width in percent, the entries' column and
// alignment.
const tagCOLUMN_INFO kColumns[] = {{6100, 2, 30, LVCFMT_LEFT, 0},
                                   {6101, 2, 20, LVCFMT_LEFT, 2},
                                   {6102, 2, 35, LVCFMT_LEFT, 3},
                                   {6103, 2, 15, LVCFMT_CENTER, 4}};

// The limit is in characters and is sent to each control in OnInitDialog.
struct FieldLimit {
  UINT id;
  int limit;
};
constexpr FieldLimit kLimits[] = {{kIdTitle, 12},    {kIdFirst, 32}, {kIdLast, 32},   {kIdFax, 46},
                                  {kIdVoice, 46},    {kIdCompany, 64}, {kIdNotes, 128}, {kIdGroupName, 32}};

}  // namespace

BEGIN_MESSAGE_MAP(CPhoneBookDialog, CPBBaseDialog)
  ON_MESSAGE(WM_DESTROY, OnDestroyMessage)
  ON_MESSAGE(WM_CTLCOLORDLG, OnCtlColor)
  ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColor)
  ON_MESSAGE(WM_PB_DEVICE_TRAP, OnDeviceTrap)
  ON_MESSAGE(WM_PB_DEVICE_CONNECT, OnDeviceConnect)
  ON_MESSAGE(WM_PB_REPORT_STATUS, OnReportStatus)
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChangeMessage)
END_MESSAGE_MAP()

CPhoneBookDialog::CPhoneBookDialog(VdiClient client, DWORD device, DWORD start_option, CWnd* parent)
    : CPBBaseDialog(kPhoneBookTemplate, client, device, 6200, "PhoneBook Dialog", kPaletteBitmap, kEntryLinks,
                    parent),
      m_personSpeedDial(device, kSystemColor, kSystemColor, TRUE),
      m_groupSpeedDial(device, kSystemColor, kPurple, TRUE),
      m_groupName(kSystemColor, kPurple),
      m_dwStartOption(start_option) {
  // Zero means no speed-dial list on the device; SetUpDevice, ReleaseDevice and OnDeviceConnect
  // then leave reports and connection events alone.
  m_dwSpeedDialList = DeviceCalls().get_info(client, kInfoSpeedDialList);
}

CPhoneBookDialog::~CPhoneBookDialog() = default;

// TRUE keeps the enumeration going, FALSE ends it at the first child of class "edit". Without such
// a child the caller's handle stays as it was.
BOOL RecordComboBoxChildImpl(HWND window, LPARAM lparam) {
  char cls[33] = "";
  if (::GetClassName(window, cls, sizeof cls) <= 0) return TRUE;
  if (lumaro::CompareNoCase(cls, "edit") != 0) return TRUE;
  if (auto* found = reinterpret_cast<HWND*>(lparam)) *found = window;
  return FALSE;
}

// The template's box gives its rectangle (with the list's height), ID and
// place in the tab order to the owner-drawn speed-dial box.
void CPhoneBookDialog::ReplaceWithDialCodeBox(UINT id, DialCodeComboBox& box) {
  HWND held = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  if (!held) return;
  RECT r{};
  ::GetWindowRect(held, &r);
  // The rectangle is in screen coordinates, but a child window is created in those of its parent.
  POINT a{r.left, r.top};
  ::ScreenToClient(m_hWnd, &a);
  RECT list{};
  ::SendMessage(held, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
  // A combo box is created with the height of its opened list. If the template's box reports none
  // beyond its closed height, 120 is used: 21 closed and 21 dropped gives 120, while 21 and 200
  // gives 200.
  int height = list.bottom - list.top > r.bottom - r.top ? list.bottom - list.top : 120;
  DWORD style = static_cast<DWORD>(::GetWindowLong(held, GWL_STYLE));
  // The neighbour has to be found before the old box is destroyed. With none before it, the new
  // box goes to the top and so comes first in the tab order.
  HWND previous = ::GetWindow(held, GW_HWNDPREV);
  ::DestroyWindow(held);
  // Only visibility and the disabled state carry over from the template; the other styles are
  // fixed here.
  DWORD box_style = (style & (WS_VISIBLE | WS_DISABLED)) | WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
  if (!box.Create(box_style, RECT{a.x, a.y, a.x + (r.right - r.left), a.y + height}, this, id)) return;
  ::SendMessage(box.m_hWnd, WM_SETFONT, ::SendMessage(m_hWnd, WM_GETFONT, 0, 0), 0);
  ::SetWindowPos(box.m_hWnd, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CPhoneBookDialog::AttachSpeedDialEdit(DialCodeComboBox& box, CNumberEdit& edit) {
  HWND field = HWND();
  ::EnumChildWindows(box.m_hWnd, RecordComboBoxChild, reinterpret_cast<LPARAM>(&field));
  // The combo box owns its edit field, so the field is subclassed by handle and not by a dialog
  // ID.
  if (field) edit.SubclassWindow(field);
  // Two digits are enough for slots 0 to 99.
  box.LimitText(2);
}

BOOL CPhoneBookDialog::OnInitDialog() {
  // The boxes must be replaced before their edit fields are attached, or the fields would be those
  // of windows about to be destroyed.
  ReplaceWithDialCodeBox(kIdSpeedDial, m_personSpeedDial);
  ReplaceWithDialCodeBox(kIdGroupSpeedDial, m_groupSpeedDial);
  AttachSpeedDialEdit(m_personSpeedDial, m_personSpeedDialEdit);
  AttachSpeedDialEdit(m_groupSpeedDial, m_groupSpeedDialEdit);
  m_members.SubclassDlgItem(kIdMembers, this);
  m_personGroups.SubclassDlgItem(kIdGroups, this);
  m_groupName.SubclassDlgItem(kIdGroupName, this);
  m_fax.SubclassDlgItem(kIdFax, this);
  m_title.SubclassDlgItem(kIdTitle, this);
  m_tips = std::make_unique<CBitmapPaletteButton>(AfxGetResourceHandle(), kTipsButtonBitmap);
  m_tips->SubclassDlgItem(kIdGroupTips, this);

  CPBBaseDialog::OnInitDialog();

  AddColorBar(&m_list, kYellow, kBarHeight, 1);
  AddColorBar(GetDlgItem(kIdAdd), kYellow, kBarHeight, 1);
  AddColorBar(GetDlgItem(kIdRemove), kYellow, kBarHeight, 1);
  AddBitmapWnd(GetDlgItem(kIdAdd), 3058, 3077, 4, 0, 0);

  for (const FieldLimit& f : kLimits) ::SendDlgItemMessage(m_hWnd, static_cast<int>(f.id), EM_LIMITTEXT, f.limit, 0);
  // These two are combo boxes, which take their text limit by a message of their own, not by the
  // EM_LIMITTEXT sent in the loop.
  m_title.LimitText(12);
  m_groupName.LimitText(32);
  RECT name_box{};
  m_groupName.GetWindowRect(&name_box);
  // The opened list is half as wide again as the box: 120 pixels become 180.
  m_groupName.SendMessage(CB_SETDROPPEDWIDTH, static_cast<WPARAM>((name_box.right - name_box.left) * 3 / 2), 0);
  m_fax.ConfigureMercury(m_dwDialOption ? TRUE : FALSE);

  // The columns must exist before rows are filled in.
  m_list.InitColumns(4, kColumns, TRUE);
  m_list.FillPersons();
  m_list.FillGroups();

  m_personSpeedDial.SetRange(m_nPersonFirst, m_nPersonLast);
  FillTitleCombo(m_title);

  // Controls from the template are listed by ID. The bar and bitmap are created at run time, so
  // their handles are kept in m_entryModeExtras, and only if creation succeeded.
  m_entryModeWindows = {kIdModifyGroups};
  if (CColorBarStatic* bar = AddColorBar(GetDlgItem(kIdModifyGroups), kPurple, kBarHeight, 1))
    m_entryModeExtras.push_back(bar->m_hWnd);
  if (CWnd* bitmap = AddBitmapWnd(GetDlgItem(kIdGroupBox), 3047, 3067, 1, 0, -30))
    m_entryModeExtras.push_back(bitmap->m_hWnd);
  m_groupPanelWindows = {kIdCreateGroup,   kIdDeleteGroup, kIdAddTyped,    kIdAddSelected, kIdRemoveMember,
                         kIdGroupSpeedDial, kIdGroupName,  kIdMembers,     kIdGroupBox,    kIdGroupSpeedDialLabel,
                         kIdGroupNameLabel, kIdMembersLabel, kIdGroupTips};

  // The device comes after the list is filled, because its entries add and redraw rows. Passing
  // false keeps the slots the phone book already holds.
  SetUpDevice();
  ApplyDeviceSpeedDials(false);

  ClearEntryFields(0);
  GotoDlgCtrl(GetDlgItem(kIdFirst));
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // control.
  return FALSE;
}

// Windows are disabled as well as hidden, because a hidden control that is still enabled can be
// reached by its access key. IDs without a window are passed over.
void CPhoneBookDialog::ShowWindows(const std::vector<UINT>& ids, BOOL show) {
  for (UINT id : ids) {
    HWND w = ::GetDlgItem(m_hWnd, static_cast<int>(id));
    if (!w) continue;
    ::EnableWindow(w, show);
    ::ShowWindow(w, show ? SW_SHOW : SW_HIDE);
  }
}

std::string CPhoneBookDialog::Field(UINT id) {
  // Longer text is cut to 511 characters.
  char text[512] = "";
  ::GetDlgItemText(m_hWnd, static_cast<int>(id), text, sizeof text);
  return text;
}

void CPhoneBookDialog::SetField(UINT id, const std::string& text) {
  // Setting the text sends a change notification at once, which OnCommand ignores while the flag
  // is set. The old value is restored, not false, so a caller that is itself filling several
  // fields stays protected.
  bool filling = m_bFilling;
  m_bFilling = true;
  ::SetDlgItemText(m_hWnd, static_cast<int>(id), text.c_str());
  m_bFilling = filling;
}

BOOL CPhoneBookDialog::OnCommand(WPARAM wparam, LPARAM lparam) {
  UINT id = LOWORD(wparam);
  UINT code = HIWORD(wparam);
  // Menu commands have no control handle and a code of 0; the report commands are taken as one
  // unbroken range of IDs.
  if (lparam == 0 && code == 0 && id >= kCmdQuickReference && id <= kCmdSpeedDialSummary) {
    OnReportCommand(id);
    return TRUE;
  }
  // The buttons come last because they depend on the values and flags just taken.
  auto text_changed = [&](WORD flag) {
    if (m_bFilling) return;
    TakeFieldValues();
    SetModifiedFields(flag);
    UpdateEntryButtons();
  };
  switch (id) {
    // TRUE is returned for other codes as well, so the base class does not see notifications of
    // the controls handled here.
    case kIdAdd: if (code == BN_CLICKED) OnAdd(); return TRUE;
    case kIdApply: if (code == BN_CLICKED) OnApplyChanges(); return TRUE;
    case kIdRemove: if (code == BN_CLICKED) OnRemove(); return TRUE;
    case kIdClearEntry: if (code == BN_CLICKED) OnClearEntry(); return TRUE;
    case kIdPrintBook: if (code == BN_CLICKED) OnPrintBook(); return TRUE;
    case kIdModifyGroups: if (code == BN_CLICKED) OnModifyGroups(); return TRUE;
    case kIdCreateGroup: if (code == BN_CLICKED) OnCreateGroup(); return TRUE;
    case kIdDeleteGroup: if (code == BN_CLICKED) OnDeleteGroup(); return TRUE;
    case kIdAddTyped:
    case kIdAddSelected: if (code == BN_CLICKED) OnAddToGroup(); return TRUE;
    case kIdRemoveMember: if (code == BN_CLICKED) OnRemoveMembers(); return TRUE;
    case kIdGroupTips: if (code == BN_CLICKED) OnGroupTips(); return TRUE;
    case kIdFirst:
    case kIdLast: if (code == EN_CHANGE) text_changed(kModName); return TRUE;
    case kIdFax: if (code == EN_CHANGE) text_changed(kModFax); return TRUE;
    case kIdVoice: if (code == EN_CHANGE) text_changed(kModVoice); return TRUE;
    case kIdCompany: if (code == EN_CHANGE) text_changed(kModCompany); return TRUE;
    case kIdNotes: if (code == EN_CHANGE) text_changed(kModNotes); return TRUE;
    case kIdTitle:
      if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) text_changed(kModTitle);
      return TRUE;
    case kIdSpeedDial:
      if (code == CBN_SELCHANGE && !m_bFilling) OnPersonSpeedDialChosen();
      // Typing only marks the slot as changed, since a first digit may not be the whole number;
      // choosing from the list acts at once.
      if (code == CBN_EDITCHANGE && !m_bFilling) SetModifiedFields(kModSpeedDial);
      return TRUE;
    case kIdGroupSpeedDial:
      if (code == CBN_SELCHANGE && !m_bFilling) OnGroupSpeedDialChosen();
      if (code == CBN_EDITCHANGE && !m_bFilling) SetModifiedGroupFields(kModGroupSpeedDial);
      return TRUE;
    case kIdGroupName:
      if (m_bFilling) return TRUE;
      if (code == CBN_SELCHANGE) OnGroupSelected();
      if (code == CBN_EDITCHANGE) OnGroupNameTyped();
      // Committing can show a message and so take the focus away again; the flag keeps that second
      // loss of focus from starting another commit. The window now in focus is passed along.
      if (code == CBN_KILLFOCUS && !m_bCommittingRename) CommitGroupRename(::GetFocus());
      return TRUE;
    case kIdMembers:
      if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) {
        // With no groups, a selected member would have nothing to act on; -1 deselects all lines.
        if (m_groupName.GetCount() == 0) m_members.SetSel(-1, FALSE);
        UpdatePanelButtons();
      }
      return TRUE;
    default: break;
  }
  return CPBBaseDialog::OnCommand(wparam, lparam);
}

BOOL CPhoneBookDialog::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lparam);
  // The flag also lets OnSelectionChanged put the old selection back without calling itself.
  if (header && header->idFrom == kListPlaceholder && !m_bFilling) {
    if (header->code == kListSelChange) {
      OnSelectionChanged();
      return TRUE;
    }
    if (header->code == kListDeleteKey) {
      OnRemove();
      return TRUE;
    }
  }
  return CPBBaseDialog::OnNotify(wparam, lparam, result);
}

void CPhoneBookDialog::OnSelectionChanged() {
  TrimEntryFields();
  if (!ConfirmPendingEdit()) {
    // The entry stays: the list shows it selected again.
    m_bFilling = true;
    // Index -1 addresses all rows. m_nCurSel still names the old row here, because the base class
    // has not yet taken the new one.
    m_list.SetItemState(-1, 0, LVIS_SELECTED);
    if (CurrentEntry() && m_nCurSel >= 0) m_list.SetItemState(m_nCurSel, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_bFilling = false;
    return;
  }
  CPBBaseDialog::OnSelectionChanged();
}

void CPhoneBookDialog::OnOK() {
  TrimEntryFields();
  // A refusal keeps the window open with the edit in place.
  if (!ConfirmPendingEdit()) return;
  // List settings are saved on OK only, not on Cancel.
  m_list.SaveDlgSettings();
  EndDialog(IDOK);
}

void CPhoneBookDialog::OnCancel() {
  // A typed group name is still committed on Cancel, and a refusal keeps the window open. The
  // empty handle means that no other control is taking the focus.
  if (m_bGroupPanel && (m_wModifiedGroup & kModGroupName) && !CommitGroupRename(HWND())) return;
  for (DialCodeComboBox* box : {&m_personSpeedDial, &m_groupSpeedDial}) {
    // Only enabled boxes are checked, as a disabled one offers the user no way to correct the
    // number; -2 keeps the window open.
    if (box->m_hWnd && box->IsWindowEnabled() && box->ValidateText(TRUE) == -2) return;
  }
  EndDialog(IDCANCEL);
}

LRESULT CPhoneBookDialog::OnDestroyMessage(WPARAM, LPARAM) {
  // Done while the window handle still exists, so that reports and events stop before their target
  // is gone.
  ReleaseDevice();
  OnDestroy();
  return 0;
}

LRESULT CPhoneBookDialog::OnCtlColor(WPARAM wparam, LPARAM lparam) {
  // Default handling sets the text colour itself, so purple has to be set after it to last.
  LRESULT brush = Default();
  HWND control = HWND::FromValue(static_cast<std::uint32_t>(lparam));
  if (control == m_hWnd || ::GetDlgCtrlID(control) == static_cast<int>(kIdGroups))
    ::SetTextColor(HDC::FromValue(static_cast<std::uint32_t>(wparam)), kPurple);
  return brush;
}

// The three colour boxes take the new window colour, then the palette and
// bars follow as in every suite dialog.
LRESULT CPhoneBookDialog::OnSysColorChangeMessage(WPARAM, LPARAM) {
  for (CColorComboBox* box : {static_cast<CColorComboBox*>(&m_personSpeedDial),
                              static_cast<CColorComboBox*>(&m_groupSpeedDial), &m_groupName})
    box->SetBkColor(GetSysColor(COLOR_WINDOW));
  OnSysColorChange();
  return 0;
}

int CPhoneBookDialog::ShowMessage(DWORD style, const std::string& text, const char* caption) {
  // The line passed on is that of this wrapper, whichever handler asked.
  return ShowPBMessageText(m_hWnd, style, m_dwDeviceID, text, caption, kSourceName, __LINE__);
}

int CPhoneBookDialog::AskYesNo(DWORD style, const std::string& text, const char* caption) {
  return ShowPBQuestion(m_hWnd, style, m_dwDeviceID, text, caption, kButtonsYesNo, kSourceName, __LINE__);
}

}  // namespace dialcard

// EnumChildWindows needs a plain function as its callback; this one passes the call on into the
// namespace.
extern "C" BOOL RecordComboBoxChild(HWND window, LPARAM lparam) {
  return dialcard::RecordComboBoxChildImpl(window, lparam);
}
