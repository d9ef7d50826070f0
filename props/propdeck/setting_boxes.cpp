// The settings pages' boxes and the device parameters written with retry.
#include "props/propdeck/setting_boxes.h"

#include <cstdio>
#include <vector>

#include "devgate/devgate.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "uikit/alertbox/alertbox.h"
#include "uikit/widgetlib/macro_string.h"

namespace propdeck {
namespace {

// Wraps the device parameter calls so that a failure becomes a box the user answers. ReadParameter
// and WriteParameter repeat their call until it succeeds, the device is offline, or AskRetry
// returns FALSE. ParameterFlag builds on both and remembers the state it read, so that an
// unchanged flag is not written back.
constexpr WORD kMacroLanguage = 15360;
constexpr UINT kRetryCancel = 5;
constexpr UINT kOkOnly = 0;

// Measures first, then prints: "%d pages" with 12 gives n = 8 and a buffer of 9, the last byte for
// the terminator. The format comes from a resource at run time, so its placeholders must match the
// arguments in number and type.
std::string Filled(const std::string& format, auto... arguments) {
  int n = std::snprintf(nullptr, 0, format.c_str(), arguments...);
  if (n < 0) return format;
  std::vector<char> text(static_cast<std::size_t>(n) + 1);
  std::snprintf(text.data(), text.size(), format.c_str(), arguments...);
  return text.data();
}

// The low 16 bits of the result travel under the box style. The mask drops the sign extension: -5
// adds 0xFFFB and leaves the upper half of the style alone.
DWORD ErrorStyle(LONG result) { return static_cast<DWORD>(kErrorBoxStyle) | (static_cast<DWORD>(result) & 0xFFFF); }

BOOL AskRetry(HWND owner, DWORD device, LONG result, UINT title_id, UINT text_id, UINT name_id) {
  std::string text = FormatText(text_id, LoadText(name_id).c_str()) + LoadText(kRetryAdvice);
  std::string title = LoadText(title_id);
  int pressed = VorneMessageBox(owner, ErrorStyle(result), device, 0, ResourceModule(), text.c_str(), title.c_str(),
                                kRetryCancel);
  // Only Retry reads or writes again: a box that could not be shown
  // (-5, -6) must not loop for ever.
  return pressed == IDRETRY ? TRUE : FALSE;
}

}  // namespace

std::string LoadText(UINT id) {
  CMacroString text;
  text.LoadStringEx(id, 0, kMacroLanguage, ResourceModule());
  return static_cast<LPCSTR>(text);
}

// A null argument prints as empty text, since %s must not be given a null pointer.
std::string FormatText(UINT id, const char* argument) { return Filled(LoadText(id), argument ? argument : ""); }
std::string FormatText(UINT id, int value) { return Filled(LoadText(id), value); }
std::string FormatText(UINT id, int first, int second) { return Filled(LoadText(id), first, second); }

BOOL AskRetryRead(HWND owner, DWORD device, LONG result, UINT name_id) {
  return AskRetry(owner, device, result, kReadErrorTitle, kReadErrorText, name_id);
}

BOOL AskRetryChange(HWND owner, DWORD device, LONG result, UINT name_id) {
  return AskRetry(owner, device, result, kChangeErrorTitle, kChangeErrorText, name_id);
}

void ShowStop(HWND owner, DWORD device, const std::string& title, const std::string& text) {
  VorneMessageBox(owner, static_cast<DWORD>(kErrorBoxStyle), device, 0, ResourceModule(), text.c_str(), title.c_str(),
                  kOkOnly);
}

BOOL ReadParameter(HWND owner, DWORD client, int number, UINT name_id, WORD* value) {
  DWORD device = vdiDevGetInfo(client, kInfoDeviceNumber);
  for (;;) {
    WORD cell = 0;
    VdiError result = vdiParmGetInt(client, number, &cell);
    // Offline ends the loop without a box and still returns TRUE; the value is then whatever the
    // call left in cell, which starts each try at 0.
    if (result >= 0 || result == kVdiOffline) {
      *value = cell;
      return TRUE;
    }
    if (!AskRetryRead(owner, device, result, name_id)) return FALSE;
  }
}

void WriteParameter(HWND owner, DWORD client, int number, DWORD value, UINT name_id) {
  DWORD device = vdiDevGetInfo(client, kInfoDeviceNumber);
  for (;;) {
    VdiError result = vdiParmSetInt(client, number, value);
    if (result >= 0 || result == kVdiOffline) return;
    if (!AskRetryChange(owner, device, result, name_id)) return;
  }
}

void ParameterFlag::Read(HWND owner, DWORD client) {
  WORD value = 0;
  was_read = ReadParameter(owner, client, number, name_id, &value) != FALSE;
  // After a failed read the flag shows as on, and was_read stays false so that Write sends it
  // whatever its state.
  on = was_read ? value != 0 : true;
  if (was_read) read_value = on;
}

void ParameterFlag::Write(HWND owner, DWORD client) const {
  // The comparison is by state, not number: a parameter read as 5 is on, and is left at 5 unless
  // the box is cleared, which writes 0.
  if (!was_read || on != read_value) WriteParameter(owner, client, number, on ? 1 : 0, name_id);
}

}  // namespace propdeck
