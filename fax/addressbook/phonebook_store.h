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

namespace dialcard {

// Database paths of this many characters or more are refused: they were cut
// by the buffer they were read into.
inline constexpr std::size_t kMaxDatabasePath = 280;

// The device's database path: key "AddressBook" of "Database Files" in its
// product INI, $name$ macros expanded; empty when the key is missing. A path
// as long as kMaxDatabasePath may have been cut and is refused by the load.
std::string PhoneBookDatabasePath(const std::string& ini_path);

// Loads the phone book for one more dialog: the first reads the database
// (creating it when missing, renumbering records whose numbers are 0 or
// taken), or converts an older text phone book found at the path.
void LoadPhoneBook(const std::string& database_path, const std::string& ini_path, DWORD device, HWND owner);
// Writes every group and then every person, unless the INI says not to.
void SavePhoneBook(const std::string& database_path, const std::string& ini_path, DWORD device, HWND owner);
// One dialog fewer; the last one frees the phone book.
void UnloadPhoneBook();

}  // namespace dialcard
