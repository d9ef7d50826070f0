// The phone book in and out of its database file: entries written as records,
// the load into the process's phone book, saving and unloading.
#pragma once

#include <string>

#include "fax/addressbook/phonebook_entry.h"
#include "fax/addressbook/phonebook_file.h"

namespace dialcard {

// True on success; an entry without a record number is appended and keeps the
// number it got (0 on failure).
bool WritePersonRecord(PhoneBookFile& file, PersonEntry& person);
// A group of more than 80 members is warned about and stored with 80.
bool WriteGroupRecord(PhoneBookFile& file, GroupEntry& group);

}  // namespace dialcard
