// The phone book's entry list view.
#include "fax/addressbook/entry_list_ctrl.h"

#include "fax/addressbook/pb_icons.h"
#include "fax/addressbook/phonebook_state.h"

namespace dialcard {
namespace {

// Shows phone book entries as rows that carry only a cross-reference number. Sorting, texts,
// colours and EntryAt turn that number back into an entry through EntryByCrossRef, so a row whose
// entry has gone gives blank text or null, not a stale pointer. The fill methods append to the
// rows already there and then sort by the remembered column. The two image indices must match the
// order in which InitColumns adds the icons.
constexpr int kPersonImage = 0;
constexpr int kGroupImage = 1;

// The sort parameter: order << 16 | subitem.
int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM parameter) {
  PhoneBookEntry* a = EntryByCrossRef(static_cast<std::uint32_t>(first));
  PhoneBookEntry* b = EntryByCrossRef(static_cast<std::uint32_t>(second));
  if (!a || !b) return a ? -1 : (b ? 1 : 0);  // rows of vanished entries last
  int subitem = static_cast<int>(parameter & 0xFFFF);
  int result = a->Compare(*b, subitem);
  // Order 0 negates the result for a descending list. Vanished entries were answered above, before
  // this step, so they stay last in both directions.
  return (parameter >> 16) == 0 ? -result : result;
}

}  // namespace

// Persons are searched before groups; as the numbers are unique over both, the order does not
// change the answer.
PhoneBookEntry* EntryByCrossRef(std::uint32_t cross_ref) {
  PhoneBook& book = ThePhoneBook();
  if (auto p = book.persons.find(cross_ref); p != book.persons.end()) return p->second;
  if (auto g = book.groups.find(cross_ref); g != book.groups.end()) return g->second;
  return nullptr;
}

EntryListCtrl::EntryListCtrl(const std::string& section, DWORD device, const std::string& ini_path)
    : CBetterListCtrl(ini_path.c_str(), section.c_str()), device_(device) {
  // Without an INI path the sort order and column stay as the base class set them.
  if (ini_path.empty()) return;
  m_nSortOrder = static_cast<SHORT>(GetPrivateProfileInt(section.c_str(), "SortOrder", 1, ini_path.c_str()));
  m_nSortColumn = static_cast<SHORT>(GetPrivateProfileInt(section.c_str(), "SortColumn", -1, ini_path.c_str()));
}

int EntryListCtrl::SortItems(int column) {
  int subitem = 1;
  // Column -1 means no chosen column and sorts by subitem 1. Otherwise the column's subitem
  // decides, because the entries compare by subitem; the column number itself serves only if the
  // query fails.
  if (column != -1) {
    LVCOLUMN info{};
    info.mask = LVCF_SUBITEM;
    subitem = GetColumn(column, &info) ? info.iSubItem : column;
  }
  // CompareRows unpacks this. Ascending order on subitem 2 gives 0x10002; the mask keeps the
  // subitem out of the order's bits.
  LPARAM parameter = (static_cast<LPARAM>(m_nSortOrder) << 16) | (subitem & 0xFFFF);
  return CListCtrl::SortItems(CompareRows, static_cast<DWORD_PTR>(parameter));
}

int EntryListCtrl::SortList(int column, int order) {
  // Both members are set before sorting because SortItems reads the order from m_nSortOrder, and
  // later fills sort by the remembered column.
  m_nSortColumn = static_cast<SHORT>(column);
  m_nSortOrder = static_cast<SHORT>(order);
  return SortItems(column);
}

void EntryListCtrl::SortView(DWORD data) { CBetterListCtrl::SortView(data); }

std::string EntryListCtrl::ColumnText(const PhoneBookEntry& entry, int column) { return entry.ColumnText(column); }

COLORREF EntryListCtrl::TextColour(const PhoneBookEntry& entry, BOOL selected) {
  // Selection is tested first, so a selected group uses the highlight's text colour instead of
  // purple.
  if (selected) return GetSysColor(COLOR_HIGHLIGHTTEXT);
  if (entry.Kind() == kKindGroup) return kGroupTextColour;
  return GetSysColor(COLOR_WINDOWTEXT);
}

// The view asks by column; the entry's texts are by the column's subitem.
void EntryListCtrl::GetDisplayString(DWORD data, int column, CString& text) {
  PhoneBookEntry* entry = EntryByCrossRef(data);
  LVCOLUMN info{};
  info.mask = LVCF_SUBITEM;
  int subitem = GetColumn(column, &info) ? info.iSubItem : column;
  text = entry ? ColumnText(*entry, subitem).c_str() : "";
}

COLORREF EntryListCtrl::GetItemTextColor(DWORD data, BOOL selected) {
  PhoneBookEntry* entry = EntryByCrossRef(data);
  return entry ? TextColour(*entry, selected) : CBetterListCtrl::GetItemTextColor(data, selected);
}

int EntryListCtrl::AddPersonRow(PersonEntry& person) { return AddEntry(person.CrossRef(), kPersonImage); }
int EntryListCtrl::AddGroupRow(GroupEntry& group) { return AddEntry(group.CrossRef(), kGroupImage); }

int EntryListCtrl::FindRow(const PhoneBookEntry& entry) { return FindEntry(entry.CrossRef()); }

PhoneBookEntry* EntryListCtrl::EntryAt(int row) {
  if (row < 0 || row >= GetItemCount()) return nullptr;
  return EntryByCrossRef(GetEntryData(row));
}

BOOL EntryListCtrl::DeleteRow(const PhoneBookEntry& entry) {
  int row = FindRow(entry);
  return row >= 0 ? DeleteItem(row) : FALSE;
}

// Stops at the first row that fails, yet still sorts the rows added so far and returns the
// negative result. An empty map returns 0. The member pointer calls virtually, so an overridden
// AddPersonRow or AddGroupRow is honoured.
template <typename Map, typename AddRow>
int EntryListCtrl::FillRows(Map& map, AddRow add_row) {
  SetItemCount(GetItemCount() + static_cast<int>(map.size()));
  int result = 0;
  for (auto& [number, entry] : map) {
    result = (this->*add_row)(*entry);
    if (result < 0) break;
  }
  SortItems(m_nSortColumn);
  return result;
}

int EntryListCtrl::FillPersons() { return FillRows(ThePhoneBook().persons, &EntryListCtrl::AddPersonRow); }
int EntryListCtrl::FillGroups() { return FillRows(ThePhoneBook().groups, &EntryListCtrl::AddGroupRow); }

SHORT EntryListCtrl::InitColumns(SHORT count, const tagCOLUMN_INFO* columns, BOOL images) {
  if (images && !m_hImages) {
    m_hImages = ImageList_Create(16, 16, ILC_MASK, 2, 1);
    for (UINT id : {kIconPerson, kIconGroup}) {
      HICON icon = LoadPbIcon(id, 16);
      ICONINFO parts{};
      if (!icon || !GetIconInfo(icon, &parts)) continue;
      ImageList_Add(m_hImages, parts.hbmColor, parts.hbmMask);
      // GetIconInfo creates these bitmaps for the caller and ImageList_Add copies them, so they
      // are deleted on each pass.
      DeleteObject(parts.hbmColor);
      DeleteObject(parts.hbmMask);
      DestroyIcon(icon);
    }
    SetImageList(m_hImages, LVSIL_SMALL);
  }
  return InitializeColumns(count, columns);
}

// The list shares its image list (LVS_SHAREIMAGELISTS), so it stays ours.
EntryListCtrl::~EntryListCtrl() {
  if (m_hImages) ImageList_Destroy(m_hImages);
}

int EntryListCtrl::RedrawRow(const PhoneBookEntry& entry) {
  int row = FindRow(entry);
  if (row < 0) return -1;
  RedrawItems(row, row);
  // RedrawItems only marks the row as needing paint; this paints it at once.
  UpdateWindow();
  return row;
}

}  // namespace dialcard
