// EntryListBox: a list box whose rows show entries' display names and carry
// the entries themselves (pointer-wide item data; recipients may be
// temporary persons without a cross-reference number).
#pragma once

#include "fax/addressbook/phonebook_entry.h"
#include "platform/framework/afxwin.h"

namespace dialcard {

class EntryListBox : public CListBox {
 public:
  // From `start` (0 for -1) to the end, then from 0 up to start - 1: the
  // first row carrying the entry, or -1.
  virtual int FindEntry(int start, const PhoneBookEntry* entry);
  // The row, negative on failure.
  virtual int AddEntry(PhoneBookEntry* entry);
  // -1 when the entry has no row.
  virtual int RemoveEntry(const PhoneBookEntry* entry);
  virtual int DeleteRow(int row);
  PhoneBookEntry* EntryAt(int row) const;
};

}  // namespace dialcard
