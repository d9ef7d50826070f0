// The cable test's progress dialog (180): its pictures (731, and the frame
// 711), normal-weight texts on 887 and 888, the separator line, transparent
// texts on the button face, and an end on OK, Cancel or close. The
// platform draws no non-client area of its own, so there is no frame to update.
#include "printing/toolbox/carepanel/maintenance/cable_test_progress.h"

#include <cstdint>

#include "platform/windows.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/toolbox/carepanel/drawing/transparent_bitmap.h"
#include "printing/toolbox/carepanel/maintenance/cable_test.h"
#include "printing/toolbox/carepanel/toolbox_resources.h"

namespace carepanel {
namespace {

// Keeps the state of the one progress dialog and handles its messages. WM_INITDIALOG fills the
// state with the window, pictures, font and record; the drawing messages read it, and WM_DESTROY
// empties it again. The window handle in it is also what the progress callback looks up, so
// clearing it makes later progress calls do nothing. Because the state is a single static object,
// a second dialog open at the same time would overwrite the first one's handles.
constexpr std::uint32_t kProgressPicture = 731;
constexpr int kCtlFrame = 309, kCtlPicture = 731, kCtlEtched = 951;
constexpr int kNormalWeightTexts[] = {887, 888};

struct ProgressState {
  HWND window;
  PrinterStatusRecord* record = nullptr;
  CTransparentBitmap picture, frame;
  HFONT font;
};

ProgressState& State() {
  static ProgressState state;  // lives as long as the process
  return state;
}

void OnInit(HWND dialog, LPARAM record) {
  ProgressState& s = State();
  s.window = dialog;
  s.picture.LoadBitmap(ResourceModule(), kProgressPicture);
  s.frame.LoadBitmap(ResourceModule(), kDialogFrameBitmap);
  HFONT font = HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(dialog, WM_GETFONT, 0, 0)));
  LOGFONT description{};
  // Without a font from the dialog, or a readable description of it, s.font is left alone and the
  // texts keep the font they have.
  if (font != nullptr && GetObject(font, sizeof description, &description) != 0) {
    description.lfWeight = FW_NORMAL;
    s.font = CreateFontIndirect(&description);
    // The controls use this font without owning it; it stays in the state until OnDestroy deletes
    // it.
    for (int id : kNormalWeightTexts) SendDlgItemMessage(dialog, id, WM_SETFONT, s.font.Value(), FALSE);
  }
  s.record = reinterpret_cast<PrinterStatusRecord*>(record);
  CentreOnDesktop(dialog);
}

// True tells the system the item was handled. It is also returned when a picture failed to load,
// which leaves that item undrawn.
bool OnDrawItem(const DRAWITEMSTRUCT* draw) {
  ProgressState& s = State();
  switch (draw->CtlID) {
    case kCtlFrame:
      if (s.frame.Loaded()) s.frame.Draw(draw->hDC, 0, 0);
      return true;
    case kCtlPicture:
      if (s.picture.Loaded()) s.picture.DrawTransparentCentred(draw->hDC, draw->rcItem);
      return true;
    case kCtlEtched:
      // The frame does not depend on focus or selection, so draw requests for those changes alone
      // are skipped.
      if ((draw->itemAction & ODA_DRAWENTIRE) != 0)
        DrawEtchedFrame(draw->hDC, draw->rcItem.left, draw->rcItem.top, draw->rcItem.right, draw->rcItem.bottom);
      return true;
    default:
      return false;
  }
}

// Runs for every way the dialog ends, by the user or by RunCableTest. Handles are reset after
// release so that the next test starts from an empty state.
void OnDestroy() {
  ProgressState& s = State();
  s.window = HWND();
  s.record = nullptr;
  s.picture.Release();
  s.frame.Release();
  if (s.font != nullptr) DeleteObject(s.font);
  s.font = HFONT();
}

}  // namespace

void SetProgressWindow(HWND window) { State().window = window; }
PrinterStatusRecord* ProgressRecord() { return State().record; }
HWND CableTestProgressWindow() { return State().window; }

}  // namespace carepanel

extern "C" INT_PTR CALLBACK CableTestDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  using namespace carepanel;
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dialog, lparam);
      return 1;
    case WM_PAINT:
      // There is no BeginPaint here, so the region must be validated by hand; otherwise the system
      // would keep sending WM_PAINT.
      ValidateRect(dialog, nullptr);
      UpdateWindow(dialog);
      DrawSeparatorLine(dialog);
      return 1;
    case WM_DRAWITEM:
      return OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam)) ? 1 : 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // Transparent text lets the returned brush show behind the letters. The brush is shared by
      // the program and deleted at the end of main, so the dialog must not delete it.
      SetBkMode(HDC::FromValue(static_cast<std::uint32_t>(wparam)), TRANSPARENT);
      return static_cast<INT_PTR>(ButtonFaceBrush().Value());
    case WM_COMMAND:
      if (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL) return 0;
      // The dialog is modeless, so it is ended with DestroyWindow; EndDialog is for modal ones.
      DestroyWindow(dialog);
      return 1;
    case WM_CLOSE:
      DestroyWindow(dialog);
      return 1;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      return 0;
  }
}
