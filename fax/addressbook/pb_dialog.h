// CPhoneBookDialog: the suite's phone book window (template 3020). The user
// adds, changes and removes persons in the entry fields, gives them speed
// dials, edits groups in the group panel, and prints reports; entries made
// at the device's keypad come in when the window opens and whenever the
// device reports a change of its list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fax/addressbook/dial_code_combo.h"
#include "fax/addressbook/dialcard.h"
#include "fax/addressbook/entry_list_box.h"
#include "fax/addressbook/pb_base_dialog.h"
#include "uikit/widgetlib/bitmap_palette_button.h"
#include "uikit/widgetlib/valid_edit.h"

namespace dialcard {

// Control IDs of template 3020.
enum : UINT {
  kIdTitleLabel = 6020, kIdTitle = 6023, kIdFirstLabel = 6021, kIdFirst = 6022, kIdLastLabel = 6024,
  kIdLast = 6026, kIdFaxLabel = 6195, kIdFax = 6111, kIdVoiceLabel = 6196, kIdVoice = 6124,
  kIdCompanyLabel = 6025, kIdCompany = 6027, kIdSpeedDialLabel = 6028, kIdSpeedDial = 6051,
  kIdNotesLabel = 6036, kIdNotes = 6046, kIdGroupsLabel = 6034, kIdGroups = 6096,
  kIdClearEntry = 6115, kIdAdd = 6113, kIdApply = 6156, kIdModifyGroups = 6132, kIdPrintBook = 6100,
  kIdRemove = 6110, kIdGroupBox = 6160, kIdGroupNameLabel = 6127, kIdGroupName = 6126,
  kIdGroupSpeedDialLabel = 6128, kIdGroupSpeedDial = 6011, kIdMembersLabel = 6129, kIdMembers = 6099,
  kIdAddSelected = 6159, kIdRemoveMember = 6014, kIdCreateGroup = 6134, kIdDeleteGroup = 6116,
  kIdAddTyped = 6013, kIdGroupTips = 6235,
};
inline constexpr UINT kPhoneBookTemplate = 3020;
inline constexpr UINT kReportMenu = 3089;
inline constexpr UINT WM_PB_REPORT_STATUS = 1425;
inline constexpr UINT WM_PB_DEVICE_TRAP = 1426;
inline constexpr UINT WM_PB_DEVICE_CONNECT = 1427;
inline constexpr WORD kInfoSpeedDialList = 26;
inline constexpr DWORD kSpeedDialObject = 21;
inline constexpr DWORD kSpeedDialChangedBit = 0x10;
// A device whose object never clears its bit cannot hold the window longer.
inline constexpr int kMaxSyncPasses = 10;

// Entry-modified flags.
enum : WORD {
  kModTitle = 1, kModName = 2, kModFax = 4, kModVoice = 8, kModCompany = 16, kModSpeedDial = 32, kModNotes = 64,
};
// Group-modified flags.
enum : WORD { kModGroupName = 1, kModGroupSpeedDial = 2 };

// The help links of the group panel's mode.
extern const tagNEBROLinkMapEntry kPhoneBookGroupLinks[];

class CPhoneBookDialog : public CPBBaseDialog {
 public:
  CPhoneBookDialog(VdiClient client, DWORD device, DWORD start_option, CWnd* parent);
  ~CPhoneBookDialog() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  BOOL OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) override;

  // The base's hooks.
  void EnableControl(CWnd* control, BOOL enable) override;
  void SetModifiedFields(DWORD mask) override;
  void TrimEntryFields() override;
  void ClearEntryFields(int flag) override;
  void ShowEntryFields(PersonEntry* person, void*) override;
  void EnableEntryFields(BOOL disable) override;
  PersonEntry* CreatePersonFromFields() override;
  void OnSelectionCount(int count) override;
  BOOL ConfirmPendingEdit() override;
  // The save prompt first; when it stops, the list shows the old entry again.
  void OnSelectionChanged() override;
  void OnPersonRemoving(PersonEntry* person) override;
  void OnGroupAdded(std::uint32_t number, GroupEntry* group) override;
  void OnPersonAdded(std::uint32_t number, PersonEntry* person) override;
  void OnGroupChanged(std::uint32_t number, GroupEntry* group) override;
  void OnPersonChanged(std::uint32_t number, PersonEntry* person) override;
  void OnGroupDeleted(std::uint32_t number, GroupEntry* group) override;
  void OnPersonDeleted(std::uint32_t number, PersonEntry* person) override;
  // The shown person's row found afresh before the base applies another
  // window's change.
  LRESULT OnDatabaseAdd(WPARAM wparam, LPARAM lparam) override;
  LRESULT OnDatabaseChange(WPARAM wparam, LPARAM lparam) override;
  LRESULT OnDatabaseDelete(WPARAM wparam, LPARAM lparam) override;

  // Entry mode.
  void OnAdd();
  void OnApplyChanges();
  // False when the changes were refused (incomplete or a duplicate).
  bool ApplyChanges();
  void OnRemove();
  void OnClearEntry();
  bool IsEntryComplete() const;
  void UpdateEntryButtons();
  // Reads the fields into the eight strings.
  void TakeFieldValues();
  void ShowFieldValues();
  void RefreshPersonGroups(PersonEntry* person);
  // The person shown in the fields (its row index refreshed), or none.
  PhoneBookEntry* CurrentEntry();

  // The group panel.
  void OnModifyGroups();
  void OnCreateGroup();
  // The new group or none; `name` prefills "Create Group".
  GroupEntry* CreateGroup(const std::string& name);
  void OnDeleteGroup();
  void OnAddToGroup();
  void OnRemoveMembers();
  void OnGroupSelected();
  void OnGroupNameTyped();
  // True when the rename was committed or nothing was pending; `focus_to` is
  // the window taking the focus.
  bool CommitGroupRename(HWND focus_to);
  void ShowGroup(int index);
  void ShowNoGroups();
  void FillGroupNames();
  // Re-inserts the current group's name item under its name, selected.
  int ReinsertGroupItem(GroupEntry* group);
  int FindGroupItem(const GroupEntry* group);
  GroupEntry* CurrentGroup();
  void UpdatePanelButtons();
  void OnGroupTips();

  // Speed dials.
  void OnPersonSpeedDialChosen();
  void OnGroupSpeedDialChosen();
  int CountFreeSpeedDials(std::int16_t excluded);
  // The highest free slot of the persons' range, -1 when none.
  std::int16_t HighestFreeSlot();
  void ApplyDeviceSpeedDials(bool reassign);
  bool TakePersonSpeedDial(std::int16_t slot, const VdiDialCode& code);
  bool TakeGroupSpeedDial(std::int16_t slot, const VdiDialCode& code);
  bool MatchPersonSpeedDial(const PersonEntry& person, const VdiDialCode& code);
  bool MatchGroupSpeedDial(const GroupEntry& group, const VdiDialCode& code);
  void ClearAllSpeedDials();
  void SetUpDevice();
  void ReleaseDevice();
  LRESULT OnDeviceTrap(WPARAM wparam, LPARAM lparam);
  LRESULT OnDeviceConnect(WPARAM wparam, LPARAM lparam);
  void SetConnected(BOOL connected);
  // Connected unless "DeviceConnect" reads as an integer other than 1.
  BOOL DeviceConnected();
  // Object 21 read into `value`; false when it cannot be read.
  bool ReadSpeedDialObject(DWORD* value);
  void SynchroniseSpeedDials(DWORD first_value);

  // Reports.
  void OnPrintBook();
  void OnReportCommand(UINT command);
  LRESULT OnReportStatus(WPARAM wparam, LPARAM lparam);

  DialCodeComboBox m_personSpeedDial;
  DialCodeComboBox m_groupSpeedDial;
  CNumberEdit m_personSpeedDialEdit;
  CNumberEdit m_groupSpeedDialEdit;
  EntryListBox m_members;
  EntryListBox m_personGroups;
  CColorComboBox m_groupName;
  CPhoneNumberEdit m_fax;
  CComboBox m_title;
  // The group speed dials' tips button, showing its bulb (made once the
  // window's resources are at hand).
  std::unique_ptr<CBitmapPaletteButton> m_tips;

  // The entry strings.
  std::string m_strCompany, m_strFax, m_strFirst, m_strLast, m_strNotes, m_strVoice, m_strTitle, m_strGroupName;

  std::vector<UINT> m_entryModeWindows;
  std::vector<UINT> m_groupPanelWindows;
  std::vector<HWND> m_entryModeExtras;  // the bar and bitmap of 6132
  int m_nCurGroup = -1;
  std::string m_strOldGroupName;
  BOOL m_bGroupPanel = FALSE;
  DWORD m_hPmlRegistration = 0;
  ObjRegistration m_hDeviceConnect = 0;
  BOOL m_bSyncBusy = FALSE;
  DWORD m_dwSpeedDialList = 0;  // device information item 26
  DWORD m_dwStartOption;
  bool m_bCommittingRename = false;
  bool m_bFilling = false;
  std::uint32_t m_nCurXref = 0;  // the person shown in the fields, 0 none  // the dialog itself changes fields: no modified flags

 protected:
  LRESULT OnDestroyMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnCtlColor(WPARAM wparam, LPARAM lparam);
  LRESULT OnSysColorChangeMessage(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  void ReplaceWithDialCodeBox(UINT id, DialCodeComboBox& box);
  void AttachSpeedDialEdit(DialCodeComboBox& box, CNumberEdit& edit);
  void ShowWindows(const std::vector<UINT>& ids, BOOL show);
  std::string Field(UINT id);
  void SetField(UINT id, const std::string& text);
  // Persons of the speed-dial table in the order of the group's dial code.
  std::vector<GroupEntry*> SpeedDialGroupsOf(const PersonEntry& person);
  int ShowMessage(DWORD style, const std::string& text, const char* caption);
  int AskYesNo(DWORD style, const std::string& text, const char* caption);
  void RewriteGroupsOf(PersonEntry& person);
  std::vector<PersonEntry*> SelectedPersons();
};

}  // namespace dialcard

// The child-window enumeration callback that records the first child of
// window class "edit" in the HWND that lparam points at.
extern "C" DIALCARD_API BOOL RecordComboBoxChild(HWND window, LPARAM lparam);
