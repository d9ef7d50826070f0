// Deletion at the next start on Windows 9x: a "NUL=<path>" line at the top
// of wininit.ini's [rename] section.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/wintypes.h"

namespace cleanaway {

struct RenameEntryResult {
  std::string text;  // the new file's bytes
  bool found = false;  // whether a [rename] heading was there
};

// Copies wininit.ini's bytes, putting "\r\nNUL=<path>\r\n" in place of the
// line end after the first "[rename]" heading (case counts). The heading's
// line end is dropped only when there is one, CRLF or LF, and every "[" is
// looked at, even one just after a heading that did not match. Without a
// heading the text is unchanged.
RenameEntryResult AddRenameEntry(std::string_view wininit, std::string_view path);

// Where the file steps can be made to fail, for tests: a read after
// `read_fails_after` bytes, every write.
struct WininitFaults {
  long read_fails_after = -1;
  bool writes_fail = false;
};
WininitFaults& WininitFaultsForTest();

// The file steps: W\wininit.ini read (made when missing) and copied through
// W\wininitTemp.ini with the entry added. Nothing replaces wininit.ini
// unless it was read whole and the new file written whole.
void MarkInWininit(const std::string& path);

}  // namespace cleanaway
