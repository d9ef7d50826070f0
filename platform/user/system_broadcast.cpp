// The system's broadcasts: sent messages that no one waits on.
#include "platform/user/system_broadcast.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/user/local_window.h"
#include "platform/user/message_port.h"
#include "platform/user/thread_queue.h"
#include "platform/user/window_table.h"

namespace lumaro::user {
namespace {

// Parameters are 0 in every case; a null `data` marks a message without a payload, which is not
// the same as an empty vector. A window of this process gets the message pushed on its thread's
// queue instead of a direct call, and one that is gone or being destroyed since the listing is
// passed over.
void Broadcast(UINT msg, const std::vector<std::uint8_t>* data) {
  for (const WindowRecord& rec : WindowTable::List()) {
    if (rec.parent) continue;
    if (rec.pid != getpid()) {
      RemoteNotify(rec, msg, 0, 0, data);
      continue;
    }
    auto window = FindLocalWindow(rec.hwnd);
    if (!window || window->destroying) continue;
    IncomingSend send;
    send.hwnd = rec.hwnd;
    send.msg = msg;
    send.has_data = data != nullptr;
    if (data) send.data = *data;
    window->queue->PushSend(std::move(send));
  }
}

}  // namespace

void BroadcastSettingChange(const char* section) {
  // The + 1 takes the terminating zero along: "devices" travels as 8 bytes.
  const std::vector<std::uint8_t> name(section, section + std::strlen(section) + 1);
  Broadcast(WM_SETTINGCHANGE, &name);
}

void BroadcastSystemMessage(UINT msg) { Broadcast(msg, nullptr); }

}  // namespace lumaro::user
