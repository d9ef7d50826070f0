// The process's accelerator tables, by handle (slot and generation).
#include "platform/user/accelerators.h"

#include <mutex>
#include <optional>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/menu_resources.h"
#include "platform/kernel/resources.h"
#include "platform/user/handle_slots.h"
#include "platform/user/input.h"

namespace lumaro {
namespace {

using user::HandleSlots;

// Keeps accelerator tables in one store under one mutex, filled from a module's resource or from a
// caller's array, and matches key messages against them. Callers hold only a handle, which is
// looked up again under the lock at each use.
struct AcceleratorTables {
  std::mutex lock;
  HandleSlots<std::vector<ACCEL>> tables;
};

// Never deleted, so the tables remain usable while static objects are being destroyed at exit.
AcceleratorTables& Tables() {
  static auto* tables = new AcceleratorTables;
  return *tables;
}

HACCEL Insert(std::vector<ACCEL> entries) {
  AcceleratorTables& t = Tables();
  std::lock_guard<std::mutex> guard(t.lock);
  return HACCEL::FromValue(t.tables.Insert(std::move(entries)));
}

// GetKeyState reports a held key in the top bit of its signed result, which makes it negative.
bool Down(int key) { return GetKeyState(key) < 0; }

}  // namespace
}  // namespace lumaro

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  HRSRC found = FindResource(instance, name, RT_ACCELERATOR);
  if (!found) return nullptr;
  auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, found)));
  std::optional<std::vector<lumaro::AcceleratorEntry>> table;
  if (bytes) table = lumaro::ReadAcceleratorTable({bytes, SizeofResource(instance, found)});
  if (!table) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  std::vector<ACCEL> entries;
  for (const auto& e : *table) entries.push_back(ACCEL{e.flags, e.key, e.id});
  return lumaro::Insert(std::move(entries));
}

HACCEL CreateAcceleratorTable(LPACCEL entries, int count) {
  if (!entries || count <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return lumaro::Insert(std::vector<ACCEL>(entries, entries + count));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  auto& t = lumaro::Tables();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.tables.Remove(table.Value()) ? TRUE : FALSE;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
  if (!msg || !hwnd) return 0;
  bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!key && !character) return 0;
  // The WM_SYS messages count as Alt even when the key state does not show it.
  BYTE held = (lumaro::Down(VK_SHIFT) ? FSHIFT : 0) | (lumaro::Down(VK_CONTROL) ? FCONTROL : 0) |
              (lumaro::Down(VK_MENU) || msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSCHAR ? FALT : 0);
  WORD command = 0;
  // Kept apart from the command, since an entry may carry the command 0.
  bool matched = false;
  {
    auto& t = lumaro::Tables();
    std::lock_guard<std::mutex> guard(t.lock);
    // The pointer leads into the store, so it may be used only while the lock is held.
    const std::vector<ACCEL>* entries = t.tables.Find(table.Value());
    if (!entries) return 0;
    for (const ACCEL& a : *entries) {
      bool virt = a.fVirt & FVIRTKEY;
      // Key-down messages match only FVIRTKEY entries and character messages only the others.
      if (virt != key || a.key != static_cast<WORD>(msg->wParam)) continue;
      // Drops FVIRTKEY and FNOINVERT: flags 0x0B leave 0x08, Ctrl alone, which Ctrl with Shift
      // (0x0C) does not match.
      BYTE wanted = a.fVirt & (FSHIFT | FCONTROL | FALT);
      // A character entry takes the character as typed, whatever Shift and Ctrl made of it.
      if (virt ? wanted != held : (wanted & FALT) != (held & FALT)) continue;
      command = a.cmd;
      matched = true;
      break;
    }
  }
  if (!matched) return 0;
  // Sent after the lock is released, as the window's handler may itself create or destroy a table
  // and would otherwise deadlock.
  SendMessage(hwnd, WM_COMMAND, MAKELONG(command, 1), 0);
  return 1;
}
