// The receive directory of receive_directory.h: the counter runs 1 to
// 9,999,999 (anything else starts again at 1); a name already taken tries
// the next, at most 500 times; the counter is written as the number used + 1.
#include "fax/control/faxflow/machines/receive_directory.h"

#include <cstdio>

#include "foundation/modelbase/modelbase.h"
#include "platform/windows.h"

namespace faxflow {
namespace {

constexpr LONG kLastNumber = 9999999;
constexpr int kTries = 500;
constexpr WORD kFaxDirFlags = 0x3C00;

}  // namespace

std::string NewReceiveDirectoryForMachines() {
  LONG model = GetRegDefaultModelID(nullptr, 0);
  char images[MAX_PATH] = "";
  if (GetRegStringEx(kRegModelEnv, model, "FaxImageDir", images, sizeof images, kFaxDirFlags) <= 0 || !images[0])
    return "";
  CreateDirectory(images, nullptr);
  LONG number = GetRegInteger(kRegModelEnv, model, "FaxRecvIndex");
  for (int i = 0; i < kTries; ++i, ++number) {
    if (number < 1 || number > kLastNumber) number = 1;
    char name[16];
    std::snprintf(name, sizeof name, "\\R%07ld", static_cast<long>(number));
    std::string path = std::string(images) + name;
    if (path.size() >= MAX_PATH) return "";
    if (!CreateDirectory(path.c_str(), nullptr)) continue;
    SetRegInteger(kRegModelEnv, model, "FaxRecvIndex", number + 1);
    return path;
  }
  return "";
}

}  // namespace faxflow
