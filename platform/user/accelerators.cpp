// The process's accelerator tables, by handle (slot and generation).
#include "platform/user/accelerators.h"

#include <mutex>
#include <optional>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/menu_resources.h"
#include "platform/kernel/resources.h"
#include "platform/user/input.h"

namespace lumaro {
namespace {

struct TableSlot {
  std::uint32_t generation = 1;
  bool live = false;
  std::vector<ACCEL> entries;
};

struct AcceleratorTables {
  std::mutex lock;
  std::vector<TableSlot> slots;
};

AcceleratorTables& Tables() {
  static auto* tables = new AcceleratorTables;
  return *tables;
}

constexpr std::uint32_t kSlotBits = 16;

HACCEL Insert(std::vector<ACCEL> entries) {
  AcceleratorTables& t = Tables();
  std::lock_guard<std::mutex> guard(t.lock);
  std::size_t i = 0;
  while (i < t.slots.size() && t.slots[i].live) ++i;
  if (i == t.slots.size()) {
    if (i >= (1u << kSlotBits) - 1) return nullptr;
    t.slots.emplace_back();
  } else {
    t.slots[i].generation = (t.slots[i].generation + 1) & 0xFFFF;
    if (t.slots[i].generation == 0) t.slots[i].generation = 1;
  }
  t.slots[i].live = true;
  t.slots[i].entries = std::move(entries);
  return HACCEL::FromValue((t.slots[i].generation << kSlotBits) | static_cast<std::uint32_t>(i + 1));
}

TableSlot* Find(AcceleratorTables& t, HACCEL h) {
  std::size_t slot = h.Value() & ((1u << kSlotBits) - 1);
  if (slot == 0 || slot > t.slots.size()) return nullptr;
  TableSlot& s = t.slots[slot - 1];
  return s.live && s.generation == (h.Value() >> kSlotBits) ? &s : nullptr;
}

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
  lumaro::TableSlot* s = lumaro::Find(t, table);
  if (!s) return FALSE;
  s->live = false;
  s->entries.clear();
  return TRUE;
}

int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg) {
  if (!msg || !hwnd) return 0;
  bool key = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!key && !character) return 0;
  BYTE held = (lumaro::Down(VK_SHIFT) ? FSHIFT : 0) | (lumaro::Down(VK_CONTROL) ? FCONTROL : 0) |
              (lumaro::Down(VK_MENU) || msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSCHAR ? FALT : 0);
  WORD command = 0;
  bool matched = false;
  {
    auto& t = lumaro::Tables();
    std::lock_guard<std::mutex> guard(t.lock);
    lumaro::TableSlot* s = lumaro::Find(t, table);
    if (!s) return 0;
    for (const ACCEL& a : s->entries) {
      bool virt = a.fVirt & FVIRTKEY;
      if (virt != key || a.key != static_cast<WORD>(msg->wParam)) continue;
      BYTE wanted = a.fVirt & (FSHIFT | FCONTROL | FALT);
      // A character entry takes the character as typed, whatever Shift and Ctrl made of it.
      if (virt ? wanted != held : (wanted & FALT) != (held & FALT)) continue;
      command = a.cmd;
      matched = true;
      break;
    }
  }
  if (!matched) return 0;
  SendMessage(hwnd, WM_COMMAND, MAKELONG(command, 1), 0);
  return 1;
}
