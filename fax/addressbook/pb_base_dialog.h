// CPBBaseDialog: the base of the phone book and send-fax dialogs. It owns
// the list view of all persons and groups (over placeholder control 6131),
// the link to the device (speed-dial ranges, speed-dial writes), loading the
// phone book, and every change to it: records added, rewritten and deleted at
// once under the file's lock, each announced to the phone book windows of
// every process through "QXLABP.DatabaseAdd", "...Change" and "...Delete"
// (trap messages 1325, 1326, 1327), and the announcements of the others
// applied here. Subclasses provide the entry fields through the hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "devgate/devgate.h"
#include "fax/addressbook/crossref_allocator.h"
#include "fax/addressbook/entry_list_ctrl.h"
#include "foundation/objbus/objbus.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/color_controls.h"
#include "uikit/widgetlib/vorne_dialog.h"
#include "uikit/widgetlib/wnd_list.h"

namespace dialcard {

inline constexpr UINT kListPlaceholder = 6131;
inline constexpr DWORD kEntryListStyle = 0x10810441;
inline constexpr UINT WM_PB_DATABASE_ADD = 1325;
inline constexpr UINT WM_PB_DATABASE_CHANGE = 1326;
inline constexpr UINT WM_PB_DATABASE_DELETE = 1327;
inline constexpr WORD kInfoPersonRange = 3;
inline constexpr WORD kInfoGroupRange = 4;
inline constexpr WORD kInfoDialOption = 14;
inline constexpr WORD kInfoGroupMembers = 16;

// Speed-dial modes of the record operations.
enum SpeedDialMode : int { kSendAlways = 0, kSendNever = 1, kSendWhenSlot = 2 };

inline constexpr DWORD kStyleDuplicate = 0xB1011838;
inline constexpr DWORD kStyleSlotUsed = 0xB1011838;
inline constexpr DWORD kStyleQuotes = 0xA1011838;

class CPBBaseDialog : public CVorneDialog {
 public:
  CPBBaseDialog(UINT template_id, VdiClient client, DWORD device, DWORD help_link, const std::string& section,
                UINT palette_bitmap, const tagNEBROLinkMapEntry* link_map, CWnd* parent);
  ~CPBBaseDialog() override;

  BOOL OnInitDialog() override;

  virtual void EnableControl(CWnd* control, BOOL enable);
  virtual void FillTitleCombo(CComboBox& combo);
  virtual void AddUserTitle(CComboBox& combo, const std::string& title);
  virtual CColorBarStatic* AddColorBar(CWnd* control, COLORREF colour, int height, int gap);
  // A bitmap window of the library's resources by the control; owned.
  virtual CWnd* AddBitmapWnd(CWnd* control, UINT image_id, UINT mask_id, int attach_style, SHORT dx, SHORT dy);
  virtual std::uint32_t FindDuplicatePerson(const PersonEntry& person);
  virtual std::uint32_t FindDuplicateGroup(const GroupEntry& group);
  // Takes the person: it is entered in the phone book or deleted.
  virtual int AddPerson(PersonEntry* person, BOOL show, BOOL report_duplicate);
  virtual int AddPersonFromFields(BOOL show, BOOL report_duplicate);
  virtual void DeleteSelectedEntries();
  virtual void RemovePersonFromGroups(PersonEntry& person);
  virtual void OnSelectionChanged();
  virtual void SetModifiedFields(DWORD mask);
  virtual void SetModifiedGroupFields(DWORD mask);
  virtual int AssignSpeedDial(PhoneBookEntry& entry, std::int16_t slot);
  virtual int CheckSpeedDialFree(const PhoneBookEntry& entry, std::int16_t slot);
  virtual BOOL AddGroupRecord(GroupEntry& group, int mode);
  virtual BOOL AddPersonRecord(PersonEntry& person, int mode);
  virtual BOOL UpdateGroupRecord(GroupEntry& group, int mode);
  virtual BOOL UpdatePersonRecord(PersonEntry& person, int mode);
  virtual BOOL UpdateEntryRecord(PhoneBookEntry& entry, int mode);
  virtual int DeleteEntryRecord(PhoneBookEntry& entry, int mode);
  virtual void SendSpeedDial(PhoneBookEntry* entry, std::int16_t slot);
  virtual void AddWindowStyle(CWnd* control, DWORD style);
  virtual BOOL StripDoubleQuotes(std::string& text);
  // Tracks the submenu (left button) at the control's top-left corner.
  virtual void ShowPopupMenu(CWnd* control, UINT menu_id, int position);
  virtual LRESULT OnDatabaseAdd(WPARAM wparam, LPARAM lparam);
  virtual LRESULT OnDatabaseChange(WPARAM wparam, LPARAM lparam);
  virtual LRESULT OnDatabaseDelete(WPARAM wparam, LPARAM lparam);

  // Hooks of the subclasses; nothing in the base.
  virtual void TrimEntryFields() {}
  virtual void ClearEntryFields(int) {}
  virtual void ShowEntryFields(PersonEntry*, void*) {}
  virtual void EnableEntryFields(BOOL) {}
  virtual PersonEntry* CreatePersonFromFields() { return nullptr; }
  virtual void OnSelectionCount(int) {}
  virtual BOOL ConfirmPendingEdit() { return TRUE; }
  virtual void OnPersonRemoving(PersonEntry*) {}
  virtual void OnGroupAdded(std::uint32_t, GroupEntry*) {}
  virtual void OnPersonAdded(std::uint32_t, PersonEntry*) {}
  virtual void OnGroupChanged(std::uint32_t, GroupEntry*) {}
  virtual void OnPersonChanged(std::uint32_t, PersonEntry*) {}
  virtual void OnGroupDeleted(std::uint32_t, GroupEntry*) {}
  virtual void OnPersonDeleted(std::uint32_t, PersonEntry*) {}

  EntryListCtrl& list() { return m_list; }
  const std::string& database_path() const { return m_strDatabase; }
  const std::string& ini_path() const { return m_strProdIni; }

  EntryListCtrl m_list;
  std::string m_strProdIni;
  std::string m_strSection;
  std::string m_strDatabase;
  int m_nCurSel = -1;
  VdiClient m_hClient;
  WORD m_wModified = 0;
  WORD m_wModifiedGroup = 0;
  CrossRefAllocator m_allocator;
  CWndList m_ownedWindows;
  BOOL m_bLoaded = FALSE;
  BOOL m_bTallItems = FALSE;
  std::int16_t m_nPersonFirst = 0, m_nPersonLast = 99;
  std::int16_t m_nGroupFirst = 0, m_nGroupLast = 99;
  DWORD m_nMaxGroupMembers = 20;
  DWORD m_dwDialOption = 0;
  ObjRegistration m_hAddObject = 0;
  ObjRegistration m_hChangeObject = 0;
  ObjRegistration m_hDeleteObject = 0;

 protected:
  void OnDestroy();
  LRESULT OnMeasureItem(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  void ReplacePlaceholder();
  // What the person and group variants share.
  BOOL AddEntryRecord(PhoneBookEntry& entry, int mode);
  BOOL RewriteEntryRecord(PhoneBookEntry& entry, int mode);
  template <typename Entry>
  void EnterAnnounced(std::uint32_t number, std::int32_t record_number, const RecordBuffer& record);
  void RegisterNotifications();
  // The entry's list index after it was entered, with the re-sort.
  int EnterPerson(PersonEntry& person);
  void SetDialCode(std::int16_t slot, VdiDialCode code);
  std::string QuoteCheckedName(std::string name, std::int16_t slot);
  void ShowDeadNotification(const char* what, std::uint32_t number);
};

}  // namespace dialcard
