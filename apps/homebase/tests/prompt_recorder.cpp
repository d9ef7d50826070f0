// A module of the property-sheet entry points for the auto-prompt's tests
// ("aprec.dll", staged under the key "PropertyPages"): each entry notes its
// call and arguments in the test log "aprec", as do the module's load and
// unload, and answers TRUE. "Rec_Throw" throws. Staged under "QXLCBTN" too,
// its "EnableCreateBtn" notes the call.
#include <stdexcept>
#include <string>

#include "apps/homebase/tests/requester_log.h"
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"

namespace {

void Note(const std::string& line) { homebase::test::AppendTestLog("aprec", line); }

std::string WindowAndMessage(HWND window, UINT message) {
  return std::to_string(window.Value()) + " " + std::to_string(message);
}

BOOL WINAPI StartCopy(HWND window, UINT message) {
  Note("PROP_StartCopy " + WindowAndMessage(window, message));
  return TRUE;
}
BOOL WINAPI StartFax(HWND window, UINT message) {
  Note("PROP_StartFax " + WindowAndMessage(window, message));
  return TRUE;
}
BOOL WINAPI None() {
  Note("Rec_None");
  return TRUE;
}
BOOL WINAPI Window(HWND window, UINT message) {
  Note("Rec_Window " + WindowAndMessage(window, message));
  return TRUE;
}
BOOL WINAPI Text(LPCSTR text) {
  Note(std::string("Rec_Text ") + text);
  return TRUE;
}
BOOL WINAPI Both(HWND window, UINT message, LPCSTR text) {
  Note("Rec_Both " + WindowAndMessage(window, message) + " " + text);
  return TRUE;
}
BOOL WINAPI Throw(HWND, UINT) {
  Note("Rec_Throw");
  throw std::runtime_error("recording module");
}

void WINAPI EnableCreateBtn() { Note("EnableCreateBtn"); }

BOOL RecorderMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Note("attach");
  if (reason == DLL_PROCESS_DETACH) Note("detach");
  return TRUE;
}

const lumaro::ModuleExport kExports[] = {
    {"PROP_StartCopy", 0, LUMARO_EXPORT_ADDRESS(StartCopy)}, {"PROP_StartFax", 0, LUMARO_EXPORT_ADDRESS(StartFax)},
    {"Rec_None", 0, LUMARO_EXPORT_ADDRESS(None)},            {"Rec_Window", 0, LUMARO_EXPORT_ADDRESS(Window)},
    {"Rec_Text", 0, LUMARO_EXPORT_ADDRESS(Text)},            {"Rec_Both", 0, LUMARO_EXPORT_ADDRESS(Both)},
    {"Rec_Throw", 0, LUMARO_EXPORT_ADDRESS(Throw)},
    {"EnableCreateBtn", 0, LUMARO_EXPORT_ADDRESS(EnableCreateBtn)},
};

}  // namespace

LUMARO_DEFINE_MODULE(homebase_prompt_recorder, "aprec.dll", RecorderMain, kExports)
