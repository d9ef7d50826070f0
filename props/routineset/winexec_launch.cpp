// Starting a program or loading a library that a key of the product INI's
// section "Winexec" names.
#include "devgate/devgate_utils.h"
#include "foundation/modelbase/modelbase.h"
#include "props/routineset/routineset.h"

namespace {

constexpr int kCommandLineSize = 520;
constexpr SHORT kLibraryPathSize = 260;

}  // namespace

BOOL WinexecCreateProcess(LPCSTR key, LPCSTR arguments, LPSECURITY_ATTRIBUTES process_attributes,
                          LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit, DWORD flags, LPVOID environment,
                          LPCSTR current_directory, LPSTARTUPINFO startup, LPPROCESS_INFORMATION info) {
  char line[kCommandLineSize];
  if (!BuildWinexecCmdLine(line, sizeof line, key, arguments ? arguments : "")) return FALSE;
  return CreateProcess(nullptr, line, process_attributes, thread_attributes, inherit, flags, environment,
                       current_directory, startup, info);
}

HMODULE WinexecLoadLibrary(LPCSTR key) {
  if (!key) return nullptr;
  char ini[MAX_PATH];
  if (!GetProdIniFileName(ini, sizeof ini)) return nullptr;
  char path[kLibraryPathSize] = "";
  if (GetIniStringEx("Winexec", key, path, kLibraryPathSize, ini, kNamePathFlags) <= 0 || !path[0]) return nullptr;
  return LoadLibrary(path);
}
