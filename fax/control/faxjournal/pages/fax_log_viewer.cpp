// Command lines of the viewer for a logged fax.
#include "fax/control/faxjournal/pages/fax_log_viewer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"

namespace faxjournal {
namespace {

constexpr SHORT kImageDirRoom = 519;
constexpr WORD kImageDirFlags = 0x3C00;
constexpr char kViewOptions[] = "-r -t ";
constexpr char kPrintOptions[] = "-p -k ";

// Log fields need not end in a null when they are full, so the length is bounded by the field's
// size.
std::string Field(const char* field, std::size_t room) { return std::string(field, strnlen(field, room)); }

// The name is appended to the image directory, so anything that could lead out of it is refused:
// separators, a drive colon and the two dot names.
bool PlainComponent(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string::npos;
}

// Adds three characters, two quotes and a space, which ViewCommandLine counts on.
std::string Quoted(const std::string& text) { return "\"" + text + "\" "; }

}  // namespace

std::string PageDirectory(const FCLogEntry& entry) {
  std::string name = Field(entry.image_name, sizeof entry.image_name);
  if (!PlainComponent(name)) return "";
  char directory[kImageDirRoom + 1] = "";
  GetRegStringEx(kRegModelEnv, GetRegDefaultModelID(nullptr, 0), "FaxImageDir", directory, kImageDirRoom,
                 kImageDirFlags);
  std::string path = directory;
  if (path.empty()) return "";
  // A directory set as C:\FAXIMG and the name S0000001.1 give C:\FAXIMG\S0000001.1; a backslash
  // already there is not doubled.
  if (path.back() != '\\') path += '\\';
  return path + name;
}

std::string ViewerTitle(const std::string& format, const FCLogEntry& entry) {
  std::string who = Field(entry.name, sizeof entry.name);
  if (who.empty()) who = Field(entry.station, sizeof entry.station);
  if (who.empty()) who = Field(entry.fax_number, sizeof entry.fax_number);
  std::string title;
  std::size_t at = format.find("%s");
  // Only the first %s is replaced, by plain joining, so percent signs in a sender's text have no
  // effect.
  title = at == std::string::npos ? format : format.substr(0, at) + who + format.substr(at + 2);
  std::replace(title.begin(), title.end(), '"', '\'');
  return title;
}

std::string ViewCommandLine(const std::string& directory, const std::string& title, bool with_title,
                            std::size_t room) {
  std::string line = Quoted(directory);
  if (!with_title) return line;
  std::string options = kViewOptions;
  // What is left for the title inside its quotes and the closing space.
  std::size_t fixed = line.size() + options.size() + 3;
  // The sizes are unsigned, so the test keeps the difference from wrapping round. When nothing is
  // left the title becomes an empty quoted argument; the directory is never cut.
  std::size_t left = fixed < room ? room - fixed : 0;
  return line + options + Quoted(title.substr(0, left));
}

std::size_t ViewerArgumentRoom() {
  char line[kViewerLineRoom] = "";
  // Built with no arguments to measure the program part alone. If that is 40 characters, 520 - 1 -
  // 40 = 479 remain, the 1 being the terminating null. Failure gives 0.
  if (!BuildWinexecCmdLine(line, sizeof line, kViewerKey, "")) return 0;
  std::size_t program = strnlen(line, sizeof line);
  return program + 1 < kViewerLineRoom ? kViewerLineRoom - 1 - program : 0;
}

std::string PrintCommandLine(const std::string& directory) { return kPrintOptions + Quoted(directory); }

}  // namespace faxjournal
