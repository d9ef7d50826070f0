// Reading another process's menus over its message port. A query is a send
// of kRemoteMenuMessage to the window whose menu bar it started from, with
// the data (little-endian):
//   u8 operation, u32 menu (the owner's own handle; 0 for the bar), u32 item
//   (a position or a command), u32 flags (MF_BYPOSITION or MF_BYCOMMAND)
// and is answered with what the owner's local call answers; a string comes
// back as the reply's bytes.
#include "platform/user/menus_foreign.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/kernel/error.h"
#include "platform/user/mdi.h"
#include "platform/user/menus.h"
#include "platform/user/message_port.h"
#include "platform/user/window.h"

namespace lumaro::user {
namespace {

enum class Query : std::uint8_t { kBar = 1, kCount, kSubMenu, kItemID, kState, kString };

constexpr std::size_t kMaxText = 4096;  // a longer item text comes back cut
constexpr std::size_t kForeignMenus = 256;
constexpr std::uint32_t kGenerationMask = 0x7FFF;

// One handle of this process standing for a menu of another.
struct ForeignMenu {
  std::uint32_t generation = 0;  // 0: free
  HWND window;                   // the window the queries go to
  pid_t pid = 0;
  std::uint64_t process_start = 0;
  std::uint32_t local = 0;  // the owner's own handle of the menu
  std::uint64_t used = 0;   // when last handed out or asked about
};

struct ForeignTable {
  std::mutex mu;
  std::array<ForeignMenu, kForeignMenus> menus;
  std::uint64_t uses = 0;
};

ForeignTable& Table() {
  static auto* table = new ForeignTable;  // lives as long as the process
  return *table;
}

HMENU HandleOf(std::size_t index, std::uint32_t generation) {
  return HMENU::FromValue(kForeignMenuBit | generation << 16 | static_cast<std::uint32_t>(index + 1));
}

// The handle for the owner's menu `local` reached from `window`: the one
// given before when there is one, else a new one, taking back the record of
// a window that has gone, or else the one asked about longest ago.
HMENU Intern(const WindowRecord& window, std::uint32_t local) {
  ForeignTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mu);
  ForeignMenu* pick = nullptr;
  for (ForeignMenu& m : t.menus) {
    if (m.generation && m.window == window.hwnd && m.local == local && m.pid == window.pid &&
        m.process_start == window.process_start) {
      m.used = ++t.uses;
      return HandleOf(static_cast<std::size_t>(&m - t.menus.data()), m.generation);
    }
    if (!m.generation && !pick) pick = &m;
  }
  for (ForeignMenu& m : t.menus)
    if (!pick && !IsWindow(m.window)) pick = &m;
  if (!pick) {
    pick = &t.menus[0];
    for (ForeignMenu& m : t.menus)
      if (m.used < pick->used) pick = &m;
  }
  std::uint32_t generation = (pick->generation & kGenerationMask) + 1;
  if (generation > kGenerationMask) generation = 1;
  *pick = ForeignMenu{generation, window.hwnd, window.pid, window.process_start, local, ++t.uses};
  return HandleOf(static_cast<std::size_t>(pick - t.menus.data()), generation);
}

std::optional<ForeignMenu> Resolve(HMENU menu) {
  std::uint32_t value = menu.Value();
  std::size_t index = (value & 0xFFFF) - 1;
  std::uint32_t generation = (value >> 16) & kGenerationMask;
  if (!IsForeignMenu(menu) || index >= kForeignMenus || generation == 0) return std::nullopt;
  ForeignTable& t = Table();
  std::lock_guard<std::mutex> lock(t.mu);
  ForeignMenu& m = t.menus[index];
  if (m.generation != generation) return std::nullopt;
  m.used = ++t.uses;
  return m;
}

// Asks the owner; nullopt when the window or its process has gone.
std::optional<LRESULT> Ask(const ForeignMenu& menu, Query query, std::uint32_t item, std::uint32_t flags,
                           std::vector<std::uint8_t>* text = nullptr) {
  auto rec = WindowTable::Find(menu.window);
  if (!rec || rec->pid != menu.pid || rec->process_start != menu.process_start) return std::nullopt;
  std::vector<std::uint8_t> data;
  ByteWriter w(data);
  w.U8(static_cast<std::uint8_t>(query));
  w.LE32(menu.local);
  w.LE32(item);
  w.LE32(flags);
  LRESULT result = 0;
  // No deadline, as for any send: a process that ends fails the wait at once.
  if (RemoteSend(*rec, kRemoteMenuMessage, 0, 0, &data, 0, true, &result, text) != SendOutcome::kAnswered)
    return std::nullopt;
  return result;
}

std::optional<LRESULT> AskAbout(HMENU menu, Query query, std::uint32_t item, std::uint32_t flags,
                                std::vector<std::uint8_t>* text = nullptr) {
  std::optional<ForeignMenu> m = Resolve(menu);
  if (!m) return std::nullopt;
  return Ask(*m, query, item, flags, text);
}

// A handle of the owner as it answered it: a 32-bit handle value.
std::uint32_t OwnerHandle(LRESULT answer) { return static_cast<std::uint32_t>(answer); }

}  // namespace

HMENU ForeignMenuBar(const WindowRecord& window) {
  ForeignMenu bar{1, window.hwnd, window.pid, window.process_start, 0, 0};
  std::optional<LRESULT> local = Ask(bar, Query::kBar, 0, 0);
  if (!local || OwnerHandle(*local) == 0) return nullptr;
  return Intern(window, OwnerHandle(*local));
}

int ForeignMenuItemCount(HMENU menu) {
  std::optional<LRESULT> count = AskAbout(menu, Query::kCount, 0, 0);
  if (!count || *count < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return static_cast<int>(*count);
}

HMENU ForeignSubMenu(HMENU menu, int position) {
  std::optional<ForeignMenu> m = Resolve(menu);
  if (!m || position < 0) return nullptr;
  std::optional<LRESULT> local = Ask(*m, Query::kSubMenu, static_cast<std::uint32_t>(position), MF_BYPOSITION);
  if (!local || OwnerHandle(*local) == 0) return nullptr;
  auto rec = WindowTable::Find(m->window);
  if (!rec) return nullptr;
  return Intern(*rec, OwnerHandle(*local));
}

UINT ForeignMenuItemID(HMENU menu, int position) {
  if (position < 0) return 0xFFFFFFFFu;
  std::optional<LRESULT> id = AskAbout(menu, Query::kItemID, static_cast<std::uint32_t>(position), MF_BYPOSITION);
  return id ? static_cast<UINT>(*id) : 0xFFFFFFFFu;
}

UINT ForeignMenuState(HMENU menu, UINT item, UINT flags) {
  std::optional<LRESULT> state = AskAbout(menu, Query::kState, item, flags & MF_BYPOSITION);
  return state ? static_cast<UINT>(*state) : 0xFFFFFFFFu;
}

int ForeignMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
  std::vector<std::uint8_t> text;
  std::optional<LRESULT> length = AskAbout(menu, Query::kString, item, flags & MF_BYPOSITION, &text);
  if (!length || *length <= 0) return 0;
  if (text.size() > kMaxText) text.resize(kMaxText);
  if (!buffer || size <= 0) return static_cast<int>(text.size());
  std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1));
  if (n) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

bool ForeignMenuLives(HMENU menu) {
  std::optional<LRESULT> count = AskAbout(menu, Query::kCount, 0, 0);
  return count && *count >= 0;
}

WPARAM MenuParamForTarget(const WindowRecord& target, UINT msg, WPARAM wparam) {
  if (msg != WM_INITMENU && msg != WM_INITMENUPOPUP) return wparam;
  HMENU menu = HMENU::FromValue(static_cast<std::uint32_t>(wparam));
  if (!IsForeignMenu(menu)) return wparam;
  std::optional<ForeignMenu> m = Resolve(menu);
  if (!m || m->pid != target.pid || m->process_start != target.process_start) return 0;
  return static_cast<WPARAM>(m->local);
}

void ServeMenuQuery(IncomingSend& send) {
  ByteReader r(send.data);
  auto query = static_cast<Query>(r.U8());
  HMENU menu = HMENU::FromValue(r.LE32());
  std::uint32_t item = r.LE32();
  UINT flags = r.LE32() & MF_BYPOSITION;
  auto answer = [&](bool ok, LRESULT result, std::vector<std::uint8_t> text) {
    if (send.complete_with_data) {
      send.complete_with_data(ok, result, std::move(text));
    } else if (send.complete) {
      send.complete(ok, result);
    }
  };
  // Only this process's own menus are read here: a query never leads on to a third process.
  if (!r.ok() || IsForeignMenu(menu)) return answer(false, 0, {});
  int position = item > 0x7FFFFFFFu ? -1 : static_cast<int>(item);
  switch (query) {
    case Query::kBar: return answer(true, GetMenu(send.hwnd).Value(), {});
    case Query::kCount: return answer(true, GetMenuItemCount(menu), {});
    case Query::kSubMenu: return answer(true, GetSubMenu(menu, position).Value(), {});
    case Query::kItemID: return answer(true, GetMenuItemID(menu, position), {});
    case Query::kState: return answer(true, GetMenuState(menu, item, flags), {});
    case Query::kString: {
      int length = GetMenuString(menu, item, nullptr, 0, flags);
      std::vector<std::uint8_t> text(static_cast<std::size_t>(std::max(length, 0)) + 1);
      int got = GetMenuString(menu, item, reinterpret_cast<LPSTR>(text.data()), static_cast<int>(text.size()), flags);
      text.resize(static_cast<std::size_t>(std::max(got, 0)));
      if (text.size() > kMaxText) text.resize(kMaxText);
      auto size = static_cast<LRESULT>(text.size());  // read before the text moves into the answer
      return answer(true, size, std::move(text));
    }
  }
  answer(false, 0, {});
}

}  // namespace lumaro::user
