// The leftover files the engine does not know about: a fixed table of the
// suite's and the printing system's file names, group by group, each group's
// directories removed after its files.
#pragma once

#include <string>
#include <vector>

namespace cleanaway {

enum class OrphanBase { kDriverDir, kBin, kData, kFaxLog, kWindows, kSystem, kWin40, kWin40Zero, kTwain, kInstall };

struct OrphanGroup {
  OrphanBase base;
  std::vector<const char*> files;
  std::vector<const char*> dirs_after;  // relative to the install directory, or to W for the scanning group
};

// The table in its order: 33, 1, 4, 3, 10, 11, 11, 11, 2 and 1 names.
const std::vector<OrphanGroup>& OrphanTable();

// Deletes base\name: its attributes are set to normal first; a missing file
// is left alone, one that will not go is logged.
void DeleteOrphanFile(const std::string& base, const std::string& name);
// Removes the (empty) directory base\name, logging the outcome.
void RemoveOrphanDir(const std::string& base, const std::string& name);
// The spooler's driver directory: "...\w32x86\3" when the minor version is
// non-zero, else "...\w32x86\2".
std::string PrinterDriverDir();
// Deletes the shortcuts named in the registry, then every group of the table.
void DeleteAllOrphanFiles();

// Whether a shortcut path from the registry may be deleted: an absolute
// drive path without "." or ".." parts naming a ".lnk" or ".pif" file.
bool DeletableShortcutPath(const std::string& path);

}  // namespace cleanaway
