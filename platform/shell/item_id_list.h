// Item ID lists of the shell's name space. Here an item is always a folder
// or file of the file system: a list is a block of task memory holding a tag
// and the item's full Windows path (internal to platform).
#pragma once

#include <string>

#include "platform/shell/folder_browser.h"

namespace lumaro::shell {

// A new list for `full_path` (a full Windows path shorter than MAX_PATH),
// freed by the caller with CoTaskMemFree; null when the path does not fit.
LPITEMIDLIST MakeIdList(const std::string& full_path);

}  // namespace lumaro::shell
