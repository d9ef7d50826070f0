/*
 * Appends one line per call to the log, with the numeric codes turned into names.
 */
#include "platform/twain/dsm/dsm_log.h"

#include <filesystem>
#include <fstream>

#include "platform/base/system_root.h"
#include "platform/twain/twain_names.h"

namespace lumaro::twain {

void LogCall(TW_UINT32 origin, TW_UINT32 destination, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
             TW_UINT16 result, int state) {
  std::filesystem::path folder = std::filesystem::path(SystemRootDirectory()) / "twain";
  std::error_code ec;
  // With an error code a failed creation does not throw; the stream then fails to open and the
  // line is dropped without disturbing the call.
  std::filesystem::create_directories(folder, ec);
  std::ofstream out(folder / "dsm.log", std::ios::app);
  out << origin << " -> " << destination << ' ' << GroupName(group) << ' ' << ArgumentName(argument) << ' '
      << MessageName(message) << ' ' << ReturnCodeName(result) << " state " << state << '\n';
}

}  // namespace lumaro::twain
