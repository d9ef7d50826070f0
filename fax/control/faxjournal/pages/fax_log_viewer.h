// The viewer's command lines for a fax of the log: its page directory below
// the fax image directory and the title that names its other end. Built for
// the platform's argv splitter, never for a shell.
#pragma once

#include <string>

#include "fax/control/faxflow/logs/fclog.h"

namespace faxjournal {

// The viewer's command line holds at most this many characters.
inline constexpr std::size_t kViewerLineRoom = 520;

// The entry's page directory, empty when its data-file name is not one plain
// component (not ".", "..", no separator or drive) or the image directory is
// not set.
std::string PageDirectory(const FCLogEntry& entry);
// `format` ("Fax send to: %s") filled with the name, else the station ID,
// else the fax number; each double quote made an apostrophe, so that a
// remote station's text cannot end the argument early.
std::string ViewerTitle(const std::string& format, const FCLogEntry& entry);
// "<dir>" -r -t "<title>"  (no title part for an empty format); a title too
// long for the line is cut at its end, inside its quotes.
std::string ViewCommandLine(const std::string& directory, const std::string& title, bool with_title);
// -p -k "<dir>" 
std::string PrintCommandLine(const std::string& directory);

}  // namespace faxjournal
