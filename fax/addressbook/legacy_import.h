// The one-time conversion of an older text phone book at the database path.
#pragma once

#include "fax/addressbook/crossref_allocator.h"
#include "fax/addressbook/phonebook_file.h"

namespace dialcard {

// file failed to open for a bad header. Under the phone book lock: when the
// file reads as the older text format, its entries enter the phone book, it
// moves to its ".old" name and a new database with every entry takes its
// place. Anything else leaves the file as it is.
void ImportLegacyPhoneBook(PhoneBookFile& file, CrossRefAllocator& numbers);

// Every group, then every person, written to an open file.
void WriteAllEntries(PhoneBookFile& file);

}  // namespace dialcard
