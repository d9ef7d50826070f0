// Finding, loading and unloading the real data source the product INI
// names ("DataSource", "DSEntryPoint" of "TWAIN Identity"), and asking it
// for its identity.
#pragma once

#include "platform/twain/twain.h"
#include "platform/windows.h"

namespace twainshim {

// The bits of a locate result.
inline constexpr WORD kNoProductIni = 0x02;
inline constexpr WORD kNoSourceFile = 0x04;
inline constexpr WORD kNoEntryName = 0x08;
inline constexpr WORD kIdentityIncomplete = 0x10;
inline constexpr WORD kNoIdentityRecord = 0x20;

// What the locate and settings dialogs edit.
struct LocateRecord {
  WORD result;
  char path[MAX_PATH];
  char entry[80];
  TW_IDENTITY identity;
};

// Fills the record's result, path and entry name from the product INI.
void LocateSource(LocateRecord& record);

// At MSG_OPENDS: counts a load when the source is loaded, else locates and
// loads it; false when no entry could be had.
bool LoadRealSource();
// After MSG_CLOSEDS: one load less; the last frees the source.
void UnloadRealSource();

// Loads the source of `path` for a moment, asks it through `entry` for its
// identity (guarded) and frees it; false when it cannot be loaded or fails.
bool AskSourceIdentity(const char* path, const char* entry, TW_IDENTITY& identity);

}  // namespace twainshim
