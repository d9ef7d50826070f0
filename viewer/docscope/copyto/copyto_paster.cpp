// The picture handed to another program: the clipboard offer, the paste
// pressed inside the program and the wait for it.
#include "viewer/docscope/copyto/copyto_paster.h"

#include <utility>

#include "apps/keyhook/keyhook.h"
#include "platform/user/message_wait.h"
#include "viewer/docscope/copyto/copyto_data_source.h"
#include "viewer/docscope/copyto/program_start.h"

namespace docscope {

namespace {

constexpr const char* kWaitSection = "COPYTO.WaitTime";
constexpr const char* kPasteMessageName = "QXLDoPasteMsg";
constexpr UINT kDefaultPasteWait = 10;

// Every pending message through the framework's pre-translation, then its
// idle work until it has none; false when WM_QUIT came (posted again).
bool ServeMessagesAndIdle() {
  CWinApp* app = AfxGetApp();
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    if (app && app->PreTranslateMessage(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  for (LONG count = 0; app && app->OnIdle(count); ++count) {
  }
  return true;
}

}  // namespace

CCopyToPaster::CCopyToPaster(std::string ini_path) : m_sIniPath(std::move(ini_path)) {
  m_hPasteEvent = CreateEvent(nullptr, FALSE, FALSE, kPasteEventName);
  if (!m_hPasteEvent) m_hPasteEvent = OpenEvent(EVENT_ALL_ACCESS, FALSE, kPasteEventName);
}

CCopyToPaster::~CCopyToPaster() {
  // The picture is offered only while the Copy To dialog is open.
  if (m_bFilledClipboard && OpenClipboard(HWND())) {
    EmptyClipboard();
    CloseClipboard();
  }
  if (m_hPasteEvent) CloseHandle(m_hPasteEvent);
}

BOOL CCopyToPaster::HandOver(HWND target, const std::string& picture_path) {
  if (!IsWindow(target)) return FALSE;  // gone since it was listed: never a post to a dead window
  if (m_hPasteEvent) ResetEvent(m_hPasteEvent);  // a rendering of an earlier offer does not count
  auto* source = new CCopyToDataSource(picture_path);
  if (source->SetClipboard()) {
    m_pDataSource = source;  // the clipboard's from now on
    m_bFilledClipboard = TRUE;
  } else {
    source->InternalRelease();
    m_pDataSource = nullptr;
  }
  m_nMethod = ChooseMethod(target, CopyToProgramKey(ProgramOfTarget(target)));
  switch (m_nMethod) {
    case kMethodPaste: return Paste(target);
    case kMethodDrop: return Drop(target, picture_path);
    case kMethodCommandLine: return StartWithFile(target, picture_path);
    default: return FALSE;
  }
}

HWND CCopyToPaster::StartProgram(const std::string& program_path) {
  return StartProgramWindow(program_path, m_sIniPath);
}

BOOL CCopyToPaster::Paste(HWND target) {
  m_bPasted = FALSE;
  const UINT paste = RegisterWindowMessage(kPasteMessageName);
  if (paste == 0 || !InstallPasteHook(target, paste)) return FALSE;
  // The hook, inside the program, brings the window forward and presses Ctrl+V.
  SendMessage(target, WM_NULL, 0, 0);
  SendMessage(target, paste, 0, 0);
  m_bPasted = WaitForPaste();
  UninstallPasteHook();
  return m_bPasted;
}

BOOL CCopyToPaster::WaitForPaste() {
  if (!m_hPasteEvent) return FALSE;
  // Bounded from the start: messages that keep coming never stretch the wait.
  const DWORD wait_ms = GetPrivateProfileInt(kWaitSection, "PasteWaitTime", kDefaultPasteWait, m_sIniPath.c_str()) * 1000;
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD spent = GetTickCount() - start;
    if (spent >= wait_ms) return FALSE;
    const DWORD woke = MsgWaitForMultipleObjects(1, &m_hPasteEvent, FALSE, wait_ms - spent, QS_ALLINPUT);
    if (woke == WAIT_OBJECT_0) return TRUE;
    if (woke != WAIT_OBJECT_0 + 1) return FALSE;
    // The other program's request for the data arrives as a message here.
    if (!ServeMessagesAndIdle()) return WaitForSingleObject(m_hPasteEvent, 0) == WAIT_OBJECT_0;
    if (WaitForSingleObject(m_hPasteEvent, 0) == WAIT_OBJECT_0) return TRUE;
  }
}

}  // namespace docscope
