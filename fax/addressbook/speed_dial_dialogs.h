// The small modal dialogs of the phone book window's groups and speed dials:
// the speed-dial groups a person is about to leave (3027), the speed dials
// proposed for a group's members (3026), and the name of a new group (3007).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fax/addressbook/phonebook_entry.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace dialcard {

inline constexpr UINT kSpeedDialGroupsTemplate = 3027;
inline constexpr UINT kSpeedDialAssignTemplate = 3026;
inline constexpr UINT kNewGroupTemplate = 3007;
inline constexpr DWORD kPhoneBookHelpLink = 6200;
inline constexpr std::size_t kGroupNameLength = 32;

// The proposals of "Speed Dial Assignments Needed": from the top of the
// range down, past every slot the speed-dial table holds and the excluded
// one; members for which no slot is left get none. Each is (slot, member).
std::vector<std::pair<std::int16_t, PersonEntry*>> ProposeSpeedDials(const std::vector<PersonEntry*>& members,
                                                                     std::int16_t first, std::int16_t last,
                                                                     std::int16_t excluded);
// The list box's tab stop in dialog units: where the label stands across the
// list, in percent, applied to the list's client width and turned into
// dialog units with the dialog's horizontal base (pixels per 4 units).
int AssignTabStop(int label_left, int list_left, int list_width, int client_width, int pixels_per_4_units);

class SpeedDialGroupsDialog : public CVorneDialog {
 public:
  SpeedDialGroupsDialog(std::vector<GroupEntry*> groups, DWORD device, CWnd* parent);
  BOOL OnInitDialog() override;

 private:
  std::vector<GroupEntry*> groups_;
};

class SpeedDialAssignDialog : public CVorneDialog {
 public:
  SpeedDialAssignDialog(std::vector<PersonEntry*> members, std::int16_t first, std::int16_t last,
                        std::int16_t excluded, DWORD device, CWnd* parent);
  BOOL OnInitDialog() override;
  int tab_stop() const { return tab_stop_; }

 private:
  std::vector<PersonEntry*> members_;
  std::int16_t first_, last_, excluded_;
  int tab_stop_ = 0;
};

class NewGroupDialog : public CVorneDialog {
 public:
  NewGroupDialog(DWORD device, CWnd* parent, std::string preset = {});
  BOOL OnInitDialog() override;
  void OnOK() override;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// Leading and trailing blanks (spaces and tabs) cut off.
std::string TrimBlanks(const std::string& text);

}  // namespace dialcard
