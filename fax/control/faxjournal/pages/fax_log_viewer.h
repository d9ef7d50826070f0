// The viewer's command lines for a fax of the log: its page directory below
// the fax image directory and the title that names its other end. Built for
// the platform's argv splitter, never for a shell.
#pragma once

#include <string>

#include "fax/control/faxflow/logs/fclog.h"

namespace faxjournal {

// The viewer's program key of section "Winexec".
inline constexpr char kViewerKey[] = "docscope";
// The viewer's whole command line, its program included, holds fewer
// characters than this.
inline constexpr std::size_t kViewerLineRoom = 520;

// The entry's page directory, empty when its data-file name is not one plain
// component (not ".", "..", no separator or drive) or the image directory is
// not set.
std::string PageDirectory(const FCLogEntry& entry);
// `format` ("Fax send to: %s") filled with the name, else the station ID,
// else the fax number; each double quote made an apostrophe, so that a
// remote station's text cannot end the argument early.
std::string ViewerTitle(const std::string& format, const FCLogEntry& entry);
// "<dir>" -r -t "<title>"  (without the title part when `with_title` is
// false); a title too long for `room` characters is cut at its end, inside
// its quotes.
std::string ViewCommandLine(const std::string& directory, const std::string& title, bool with_title,
                            std::size_t room);
// What the viewer's arguments may take of the line after its program.
std::size_t ViewerArgumentRoom();
// -p -k "<dir>" 
std::string PrintCommandLine(const std::string& directory);

}  // namespace faxjournal
