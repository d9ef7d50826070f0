// The identity the redirector answers, kept in "TWAIN Identity" of the
// product INI: read into a TW_IDENTITY, and written back with the real
// source's file and entry.
#pragma once

#include "scan/twainshim/source_locate.h"

namespace twainshim {

// Reads the INI's identity over `identity` (numbers keep their current value
// when missing or not numbers; texts of at most 33 characters); true when it
// is complete: manufacturer and product name, language, country, both
// protocol numbers and the groups all given.
bool ReadIniIdentity(TW_IDENTITY& identity);

// Writes the identity's keys and flushes the profile cache.
void SaveIdentity(const TW_IDENTITY& identity);

// Writes "DataSource" and "DSEntryPoint" of the record, then its identity.
void SaveLocateRecord(const LocateRecord& record);

}  // namespace twainshim
