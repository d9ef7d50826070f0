// Window properties over the window table's pool.
#include "platform/user/window_props.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/kernel/atoms.h"
#include "platform/kernel/error.h"
#include "platform/kernel/global_atoms.h"
#include "platform/kernel/resources.h"
#include "platform/user/window.h"
#include "platform/user/window_table.h"
#include "platform/user/window_table_props.h"

namespace {

using lumaro::user::WindowTable;

constexpr ATOM kFirstStringAtom = 0xC000;

// The name a property is kept under: an integer atom as "#n", a string
// atom as its text.
std::optional<std::string> KeptName(LPCSTR name) {
  // Null, atom 0, an empty string and a text over kPropNameMax all yield no name, which SetProp
  // reports as a bad parameter and the others as null.
  if (!name) return std::nullopt;
  // This test must come before the pointer is read as text, since an atom is a small number and
  // not an address.
  if (IS_INTRESOURCE(name)) {
    ATOM atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    if (atom == 0) return std::nullopt;
    char text[256];
    if (atom >= kFirstStringAtom) {
      UINT n = GlobalGetAtomName(atom, text, sizeof text);
      if (n == 0) return std::nullopt;
      return std::string(text, n);
    }
    // MAKEINTATOM(42) is kept as "#42", so the text "#42" names the same property.
    return "#" + std::to_string(atom);
  }
  std::string text(name);
  if (text.empty() || text.size() > lumaro::user::kPropNameMax) return std::nullopt;
  return text;
}

BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
  std::optional<std::string> kept = KeptName(name);
  if (!kept) return Fail(ERROR_INVALID_PARAMETER);
  // The table answers one false for several failures, so the window is looked up afterwards to
  // choose the error.
  if (!WindowTable::SetProp(hwnd, *kept, data.Value()))
    return Fail(IsWindow(hwnd) ? ERROR_NOT_ENOUGH_MEMORY : ERROR_INVALID_WINDOW_HANDLE);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
  std::optional<std::string> kept = KeptName(name);
  if (!kept) return nullptr;
  std::optional<std::uint32_t> value = WindowTable::GetProp(hwnd, *kept);
  return value ? HANDLE::FromValue(*value) : nullptr;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
  std::optional<std::string> kept = KeptName(name);
  if (!kept) return nullptr;
  std::optional<std::uint32_t> value = WindowTable::RemoveProp(hwnd, *kept);
  return value ? HANDLE::FromValue(*value) : nullptr;
}

int EnumProps(HWND hwnd, PROPENUMPROC proc) {
  if (!proc) return -1;
  int last = -1;
  // Props returns a copy and has let go of the table's lock by now, so `proc` may set or remove
  // properties. Such changes don't alter this walk.
  for (const auto& [name, value] : WindowTable::Props(hwnd)) {
    LPCSTR shown = name.c_str();
    // Turns KeptName's form back: "#42" is shown as atom 42, while "#" and "#4a" stay text.
    if (name.size() > 1 && name[0] == '#' && name.find_first_not_of("0123456789", 1) == std::string::npos)
      shown = MAKEINTATOM(std::atoi(name.c_str() + 1));
    last = proc(hwnd, shown, HANDLE::FromValue(value));
    if (!last) break;
  }
  return last;
}
