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

void BroadcastSettingChange(const char* section) {
  const std::vector<std::uint8_t> name(section, section + std::strlen(section) + 1);
  for (const WindowRecord& rec : WindowTable::List()) {
    if (rec.parent) continue;
    if (rec.pid != getpid()) {
      RemoteNotify(rec, WM_SETTINGCHANGE, 0, 0, &name);
      continue;
    }
    auto window = FindLocalWindow(rec.hwnd);
    if (!window || window->destroying) continue;
    IncomingSend send;
    send.hwnd = rec.hwnd;
    send.msg = WM_SETTINGCHANGE;
    send.has_data = true;
    send.data = name;
    window->queue->PushSend(std::move(send));
  }
}

}  // namespace lumaro::user
