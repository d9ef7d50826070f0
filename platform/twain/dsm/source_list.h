// The sources the manager can open: every ".ds" file in the TWAIN folder of
// the Windows directory or in one of its sub-folders, each known by the
// identity its DS_Entry answers to MSG_GET of DAT_IDENTITY.
#pragma once

#include <string>
#include <vector>

#include "platform/twain/twain.h"

namespace lumaro::twain {

struct SourceFile {
  std::string windows_path;
  TW_IDENTITY identity;
};

// The folder the manager looks in, below the root.
inline constexpr const char* kSourceFolder = "C:\\WINDOWS\\TWAIN_32";

// Sorted by path; a file that loads without a DS_Entry, or whose entry
// refuses MSG_GET, is left out. `asker` is the application's identity,
// handed to each source as the origin.
std::vector<SourceFile> ListSources(TW_IDENTITY* asker);

// The entry of a loaded source module, null when it has none.
DSENTRYPROC SourceEntry(HMODULE module);

}  // namespace lumaro::twain
