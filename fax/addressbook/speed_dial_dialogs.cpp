// The phone book window's small group and speed-dial dialogs.
#include "fax/addressbook/speed_dial_dialogs.h"

#include <cstdio>

#include "fax/addressbook/pb_icons.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/phonebook_state.h"

namespace dialcard {
namespace {

constexpr int kGroupsList = 6158;
constexpr int kAssignList = 6157;
constexpr int kMemberLabel = 6198;
constexpr int kGroupNameEdit = 6101;
constexpr UINT kStrIncompleteCaption = 6314;
constexpr UINT kStrNoGroupName = 6315;
constexpr DWORD kStyleNoGroupName = 0xB1011838;
constexpr int kDefaultPercent = 20;

RECT ChildRect(HWND dialog, int id) {
  RECT r{};
  ::GetWindowRect(::GetDlgItem(dialog, id), &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ::ScreenToClient(dialog, &a);
  ::ScreenToClient(dialog, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

}  // namespace

std::string TrimBlanks(const std::string& text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

std::vector<std::pair<std::int16_t, PersonEntry*>> ProposeSpeedDials(const std::vector<PersonEntry*>& members,
                                                                     std::int16_t first, std::int16_t last,
                                                                     std::int16_t excluded) {
  const SpeedDialTable& table = ThePhoneBook().speed_dial;
  auto held = [&](int s) {
    return s == excluded || (s >= 0 && s < kSpeedDialSlots && table[static_cast<std::size_t>(s)] != nullptr);
  };
  std::vector<std::pair<std::int16_t, PersonEntry*>> proposals;
  int s = last;
  for (PersonEntry* member : members) {
    if (s < first) break;
    while (s >= first && held(s)) --s;
    if (s < first) break;
    proposals.emplace_back(static_cast<std::int16_t>(s), member);
    --s;
  }
  return proposals;
}

int AssignTabStop(int label_left, int list_left, int list_width, int client_width, int pixels_per_4_units) {
  int percent = list_width < 1 ? kDefaultPercent : (label_left - list_left) * 100 / list_width;
  if (pixels_per_4_units < 1) pixels_per_4_units = 1;
  return percent * (client_width + 1) / 100 * 4 / pixels_per_4_units;
}

SpeedDialGroupsDialog::SpeedDialGroupsDialog(std::vector<GroupEntry*> groups, DWORD device, CWnd* parent)
    : CVorneDialog(kSpeedDialGroupsTemplate, device, kPhoneBookHelpLink, 0, nullptr, parent, TRUE, TRUE),
      groups_(std::move(groups)) {}

BOOL SpeedDialGroupsDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  SetBigIcon(m_hWnd);
  for (GroupEntry* group : groups_)
    ::SendDlgItemMessage(m_hWnd, kGroupsList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(group->Name().c_str()));
  return TRUE;
}

SpeedDialAssignDialog::SpeedDialAssignDialog(std::vector<PersonEntry*> members, std::int16_t first,
                                             std::int16_t last, std::int16_t excluded, DWORD device, CWnd* parent)
    : CVorneDialog(kSpeedDialAssignTemplate, device, kPhoneBookHelpLink, 0, nullptr, parent, TRUE, TRUE),
      members_(std::move(members)),
      first_(first),
      last_(last),
      excluded_(excluded) {}

BOOL SpeedDialAssignDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  SetBigIcon(m_hWnd);
  HWND list = ::GetDlgItem(m_hWnd, kAssignList);
  RECT list_rect = ChildRect(m_hWnd, kAssignList), label = ChildRect(m_hWnd, kMemberLabel);
  RECT client{};
  ::GetClientRect(list, &client);
  RECT four{0, 0, 4, 0};
  ::MapDialogRect(m_hWnd, &four);
  tab_stop_ = AssignTabStop(label.left, list_rect.left, list_rect.right - list_rect.left, client.right, four.right);
  ::SendMessage(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab_stop_));
  for (const auto& [slot, member] : ProposeSpeedDials(members_, first_, last_, excluded_)) {
    char line[160];
    std::snprintf(line, sizeof line, "%02d\t%s", static_cast<int>(slot), member->DisplayName().c_str());
    ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  return TRUE;
}

NewGroupDialog::NewGroupDialog(DWORD device, CWnd* parent, std::string preset)
    : CVorneDialog(kNewGroupTemplate, device, kPhoneBookHelpLink, 0, nullptr, parent, TRUE, TRUE),
      name_(std::move(preset)) {}

BOOL NewGroupDialog::OnInitDialog() {
  CVorneDialog::OnInitDialog();
  SetBigIcon(m_hWnd);
  HWND edit = ::GetDlgItem(m_hWnd, kGroupNameEdit);
  ::SendMessage(edit, EM_LIMITTEXT, kGroupNameLength, 0);
  ::SetWindowText(edit, name_.c_str());
  auto end = static_cast<WPARAM>(::GetWindowTextLength(edit));
  ::SendMessage(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
  ::SendMessage(edit, EM_SCROLLCARET, 0, 0);
  ::SetFocus(edit);
  return FALSE;
}

void NewGroupDialog::OnOK() {
  char text[kGroupNameLength + 2] = "";
  ::GetDlgItemText(m_hWnd, kGroupNameEdit, text, sizeof text);
  std::string name = TrimBlanks(text);
  if (name.empty()) {
    ShowPBMessage(m_hWnd, kStyleNoGroupName, m_dwDeviceID, kStrNoGroupName, kStrIncompleteCaption, __FILE__,
                  __LINE__);
    ::SetFocus(::GetDlgItem(m_hWnd, kGroupNameEdit));
    return;
  }
  name_ = name;
  CVorneDialog::OnOK();
}

}  // namespace dialcard
