// The entry list box.
#include "fax/addressbook/entry_list_box.h"

namespace dialcard {

// Pairs rows with entries by storing each entry's pointer as item data, so searches compare
// identity and two entries of the same name stay distinct. Deleting a row leaves its entry alive.
int EntryListBox::FindEntry(int start, const PhoneBookEntry* entry) {
  int count = GetCount();
  if (count <= 0) return -1;
  if (start < 0 || start >= count) start = 0;
  for (int i = 0; i < count; ++i) {
    // Wraps round once: start 3 of 5 rows visits 3, 4, 0, 1, 2.
    int row = (start + i) % count;
    if (EntryAt(row) == entry) return row;
  }
  return -1;
}

int EntryListBox::AddEntry(PhoneBookEntry* entry) {
  if (!entry) return -1;
  int row = AddString(entry->DisplayName(false).c_str());
  if (row < 0) return row;
  // Uses the row AddString answered, since a sorted list may not append.
  SetItemData(row, reinterpret_cast<DWORD_PTR>(entry));
  return row;
}

int EntryListBox::RemoveEntry(const PhoneBookEntry* entry) {
  int row = FindEntry(-1, entry);
  return row < 0 ? -1 : DeleteRow(row);
}

int EntryListBox::DeleteRow(int row) { return DeleteString(static_cast<UINT>(row)); }

PhoneBookEntry* EntryListBox::EntryAt(int row) const {
  LRESULT data = static_cast<LRESULT>(GetItemData(row));
  return data == LB_ERR ? nullptr : reinterpret_cast<PhoneBookEntry*>(data);
}

}  // namespace dialcard
