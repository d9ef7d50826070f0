// The colour fallback: the destination cannot take a colour fax. The task
// ends with 139; on the user's choice (or after two minutes) a black and
// white task of the same pages is queued, due now.
#include <cstring>
#include <ctime>

#include "devgate/devgate_utils.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "fax/control/faxflow/machines/send_steps.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/clock.h"

namespace faxflow {
namespace {

// The file transfer record of the queue (128 bytes): u8 type at 0, u16
// page count at 13, the path at 15 (80 bytes).
constexpr std::size_t kRecordSize = 128, kRecordType = 0, kRecordPages = 13, kRecordPath = 15, kRecordPathSize = 80;
constexpr DWORD kBlackAndWhite = 1;

WORD PackedTime(const std::tm& t) { return static_cast<WORD>(t.tm_hour << 11 | t.tm_min << 5 | t.tm_sec / 2); }
WORD PackedDate(const std::tm& t) {
  return static_cast<WORD>((t.tm_year + 1900 - 1980) << 9 | (t.tm_mon + 1) << 5 | t.tm_mday);
}

}  // namespace

void ColourFallback() {
  SendMachineState& s = Send();
  // The prompt runs its own loop while the timer and the ended transfer's
  // notifications keep coming: the machine takes none of them meanwhile,
  // so that the event is finished once.
  s.prompt_open = 1;
  bool black_and_white = AskColourFallback(HWND::FromValue(s.window));
  s.prompt_open = 0;
  // A shutdown while the prompt was open has ended the event already.
  if (s.handle < 0) return;
  char path[MAX_PATH] = "";
  WORD type = 0;
  if (Send_GetFileName(static_cast<DWORD>(s.handle), 1, path, &type) < 0) path[0] = '\0';
  int pages = path[0] ? CountPageFiles(path, 0) : 0;
  if (pages < 0) pages = 0;
  char number[kFaxNumberSize + 1], name[kNameSize + 1] = "";
  std::memcpy(number, s.fax_number, sizeof number);
  std::memcpy(name, s.name, kNameSize);
  Finish(kResultColour, false, After::kReady);
  if (!black_and_white) return;
  std::time_t now = lumaro::crt::time(nullptr);
  std::tm local = *lumaro::crt::localtime(&now);
  BYTE record[kRecordSize] = {};
  record[kRecordType] = static_cast<BYTE>(type);
  lumaro::StoreLE16(record + kRecordPages, static_cast<std::uint16_t>(pages));
  std::memcpy(record + kRecordPath, path, strnlen(path, kRecordPathSize - 1));
  QXCASSubmitATaskEx(number, name, 0, kBlackAndWhite, PackedTime(local), PackedDate(local), 0, pages > 0 ? 1 : 0,
                     pages > 0 ? record : nullptr, static_cast<DWORD>(pages));
}

}  // namespace faxflow
