// The viewer's launch record (command 2), 904 bytes little-endian:
//     0 char[50]  verb                50 char[280] file
//   330 char[280] parameters         610 char[280] directory
//   890 u16 show   892 u16 no-parameters flag   894 u16 attempts
//   896 u32 notification window      900 u32 notification message
#include "apps/homebase/scan/viewer_launch.h"

#include <cstdio>
#include <cstring>

#include "devgate/devgate.h"
#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace homebase {
namespace {

constexpr std::size_t kFileAt = 50, kParametersAt = 330, kShowAt = 890, kAttemptsAt = 894;
constexpr std::size_t kTextField = 280;
constexpr WORD kAttempts = 4;
// Room to see that a value is longer than the field.
constexpr SHORT kReadRoom = 1024;

void PutText(BYTE* record, std::size_t at, const std::string& text) {
  std::memcpy(record + at, text.data(), std::min(text.size(), kTextField));
}

}  // namespace

std::string ViewerProgram() {
  char ini[MAX_PATH] = "";
  if (!GetProdIniFileName(ini, sizeof ini)) return {};
  char path[kReadRoom] = "";
  SHORT length = GetIniStringEx("Winexec", "docscope", path, sizeof path, ini, kNamePathFlags);
  if (length <= 0 || static_cast<std::size_t>(length) > kTextField || std::strlen(path) > kTextField) return {};
  return path;
}

bool LaunchViewer(HWND self, ViewerMode mode, UINT ready_message) {
  std::string program = ViewerProgram();
  if (program.empty()) {
    OutputDebugString("homebase: no viewer program to start\n");
    return false;
  }
  char parameters[64];
  std::snprintf(parameters, sizeof parameters, " %s -h %u -m %u", mode == ViewerMode::kEmail ? "-e" : "-s",
                static_cast<unsigned>(self.Value()), ready_message);
  BYTE record[kVdiShellStartRecordSize] = {};
  std::memcpy(record, "open", 4);
  PutText(record, kFileAt, program);
  PutText(record, kParametersAt, parameters);
  lumaro::StoreLE16(record + kShowAt, SW_SHOWNOACTIVATE);
  lumaro::StoreLE16(record + kAttemptsAt, kAttempts);
  auto command = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(kVdiCmdShellStart));
  return vdiCommandRequest(command, record, kVdiShellStartRecordSize) >= 0;
}

}  // namespace homebase
