// The list view of every person and group of the phone book, in the phone
// book and send-fax dialogs. A row carries its entry's cross-reference
// number (unique over persons and groups) and finds the entry through the
// process's maps, so a row never holds a pointer cut to 32 bits. Texts come
// from the entries' column texts; groups are purple; the sort column and
// order are read from the dialog's settings section of the product INI.
#pragma once

#include <string>

#include "fax/addressbook/phonebook_entry.h"
#include "uikit/widgetlib/better_list_ctrl.h"

namespace dialcard {

inline constexpr COLORREF kGroupTextColour = 0x007F007F;  // RGB(127, 0, 127)

// The entry a cross-reference number stands for, person or group; null when
// the process holds neither.
PhoneBookEntry* EntryByCrossRef(std::uint32_t cross_ref);

class EntryListCtrl : public CBetterListCtrl {
 public:
  // Reads "SortOrder" (default 1, ascending; 0 descending) and "SortColumn"
  // (default -1) of the section when the INI path is known.
  EntryListCtrl(const std::string& section, DWORD device, const std::string& ini_path);
  ~EntryListCtrl() override;

  virtual int SortItems(int column);
  virtual std::string ColumnText(const PhoneBookEntry& entry, int column);
  virtual COLORREF TextColour(const PhoneBookEntry& entry, BOOL selected);
  virtual int AddPersonRow(PersonEntry& person);
  virtual int AddGroupRow(GroupEntry& group);
  // The row or -1.
  virtual int FindRow(const PhoneBookEntry& entry);
  // Null for a row out of range or an entry no longer held.
  virtual PhoneBookEntry* EntryAt(int row);
  virtual BOOL DeleteRow(const PhoneBookEntry& entry);
  // The last add's result, negative on failure.
  virtual int FillPersons();
  virtual int FillGroups();
  void SortView(DWORD data) override;
  // With `images`, rows show the person and group icons (3004, 3005).
  virtual SHORT InitColumns(SHORT count, const tagCOLUMN_INFO* columns, BOOL images);
  // -1 when the entry has no row.
  virtual int RedrawRow(const PhoneBookEntry& entry);

  DWORD device() const { return device_; }

 protected:
  int SortList(int column, int order) override;
  void GetDisplayString(DWORD data, int column, CString& text) override;
  COLORREF GetItemTextColor(DWORD data, BOOL selected) override;

 private:
  template <typename Map, typename AddRow>
  int FillRows(Map& map, AddRow add_row);

  DWORD device_;
  HIMAGELIST m_hImages;
};

}  // namespace dialcard
