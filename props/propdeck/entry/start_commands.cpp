// The start commands: each is a post to the main program's hidden window.
#include "props/propdeck/entry/entry_points.h"

namespace propdeck {
namespace {
constexpr char kMainClass[] = "QXLStartClass05";
constexpr char kMainTitle[] = "QXLStartWindow";
}  // namespace

BOOL PostToMainProgram(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND main = FindWindow(kMainClass, kMainTitle);
  if (!main) return FALSE;
  return PostMessage(main, message, wparam, lparam);
}

}  // namespace propdeck

using propdeck::PostToMainProgram;

BOOL WINAPI PROP_StartFax(WPARAM wparam, LPARAM lparam) {
  return PostToMainProgram(propdeck::kStartFaxMessage, wparam, lparam);
}
BOOL WINAPI PROP_StartCopy(WPARAM wparam, LPARAM lparam) {
  return PostToMainProgram(propdeck::kStartCopyMessage, wparam, lparam);
}
BOOL WINAPI PROP_StartScan(WPARAM wparam, LPARAM lparam) {
  return PostToMainProgram(propdeck::kStartScanMessage, wparam, lparam);
}
BOOL WINAPI PROP_StartEmailScan(WPARAM wparam, LPARAM lparam) {
  return PostToMainProgram(propdeck::kStartEmailScanMessage, wparam, lparam);
}
BOOL WINAPI PROP_CloseAutoPrompt() { return PostToMainProgram(propdeck::kCloseAutoPromptMessage, 0, 0); }
BOOL WINAPI PROP_MinimizeAutoPrompt() { return PostToMainProgram(propdeck::kMinimizeAutoPromptMessage, 0, 0); }
