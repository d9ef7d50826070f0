// The clipboard of data objects: a hidden window per thread owns the root's
// clipboard for the object put there and renders its promised formats on
// WM_RENDERFORMAT; the object is let go when the clipboard is emptied.
#include <cstring>
#include <mutex>

#include "platform/kernel/global_memory.h"
#include "platform/kernel/threads.h"
#include "platform/ole/ole.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace lumaro {
bool ComInitialisedOnThisThread();
}  // namespace lumaro

namespace {

constexpr char kWindowClass[] = "CLIPBRDWNDCLASS";
constexpr UINT kOfferedFormats[] = {CF_TEXT, CF_DIB};

// The object on the clipboard and the window that put it there; one per
// process, since the root has one clipboard.
std::mutex lock;
IDataObject* current = nullptr;
HWND current_window;

thread_local HWND thread_window;

FORMATETC GlobalFormat(UINT format) {
  return FORMATETC{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// The object put there through `window`, with a reference for the caller; or none.
IDataObject* ObjectOf(HWND window) {
  std::lock_guard<std::mutex> guard(lock);
  if (!current || current_window != window) return nullptr;
  current->AddRef();
  return current;
}

void LetGoOf(HWND window) {
  IDataObject* object = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (current_window != window) return;
    object = current;
    current = nullptr;
    current_window = HWND();
  }
  if (object) object->Release();
}

HGLOBAL CopyOf(HGLOBAL source) {
  const std::size_t size = GlobalSize(source);
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
  if (!copy) return copy;
  const void* from = GlobalLock(source);
  void* to = GlobalLock(copy);
  const bool copied = from && to;
  if (copied) std::memcpy(to, from, size);
  if (to) GlobalUnlock(copy);
  if (from) GlobalUnlock(source);
  if (!copied) {
    GlobalFree(copy);
    return HGLOBAL();
  }
  return copy;
}

// Hands the object's data for `format` to the clipboard; nothing when it has none.
void Render(HWND window, UINT format) {
  IDataObject* object = ObjectOf(window);
  if (!object) return;
  FORMATETC wanted = GlobalFormat(format);
  STGMEDIUM medium{};
  if (object->GetData(&wanted, &medium) == S_OK) {
    HGLOBAL data;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal && !medium.pUnkForRelease) {
      data = medium.hGlobal;  // ours to give
    } else {
      if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) data = CopyOf(medium.hGlobal);
      ReleaseStgMedium(&medium);
    }
    // Taken, the clipboard owns the memory; refused, it is still ours.
    if (data && !SetClipboardData(format, data)) GlobalFree(data);
  }
  object->Release();
}

LRESULT CALLBACK ClipboardWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_RENDERFORMAT:
      Render(hwnd, static_cast<UINT>(wparam));
      return 0;
    case WM_DESTROYCLIPBOARD:
      LetGoOf(hwnd);
      return 0;
    case WM_DESTROY:
      LetGoOf(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// The calling thread's clipboard window, made on first need: it lives as
// long as the thread.
// A handle kept from an earlier root may name another window now: ours is
// known by its class and thread.
bool IsThreadWindow(HWND hwnd) {
  char name[sizeof(kWindowClass) + 1] = {};
  return hwnd && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId() &&
         GetClassName(hwnd, name, sizeof(name)) > 0 && std::strcmp(name, kWindowClass) == 0;
}

HWND ThreadWindow() {
  if (IsThreadWindow(thread_window)) return thread_window;
  static std::once_flag registered;
  std::call_once(registered, [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = ClipboardWindowProc;
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc);
  });
  thread_window = CreateWindowEx(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
  return thread_window;
}

}  // namespace

HRESULT OleSetClipboard(IDataObject* data) {
  if (!lumaro::ComInitialisedOnThisThread()) return CO_E_NOTINITIALIZED;
  HWND window = ThreadWindow();
  if (!window || !OpenClipboard(window)) return CLIPBRD_E_CANT_OPEN;
  // The replaced owner, our own window too, lets go of its object here.
  if (!EmptyClipboard()) {
    CloseClipboard();
    return CLIPBRD_E_CANT_EMPTY;
  }
  if (data) {
    data->AddRef();
    {
      std::lock_guard<std::mutex> guard(lock);
      current = data;
      current_window = window;
    }
    for (UINT format : kOfferedFormats) {
      FORMATETC offered = GlobalFormat(format);
      if (data->QueryGetData(&offered) == S_OK) SetClipboardData(format, HANDLE());
    }
  }
  CloseClipboard();
  return S_OK;
}

HRESULT OleFlushClipboard() {
  HWND window;
  {
    std::lock_guard<std::mutex> guard(lock);
    window = current_window;
  }
  if (!window) return S_OK;
  if (!OpenClipboard(window)) return CLIPBRD_E_CANT_OPEN;
  if (IDataObject* object = ObjectOf(window)) {
    for (UINT format : kOfferedFormats) {
      FORMATETC offered = GlobalFormat(format);
      if (object->QueryGetData(&offered) == S_OK) Render(window, format);
    }
    object->Release();
  }
  LetGoOf(window);
  CloseClipboard();
  return S_OK;
}

HRESULT OleIsCurrentClipboard(IDataObject* data) {
  std::lock_guard<std::mutex> guard(lock);
  return data && current == data && GetClipboardOwner() == current_window ? S_OK : S_FALSE;
}

void ReleaseStgMedium(STGMEDIUM* medium) {
  if (!medium) return;
  if (medium->pUnkForRelease) {
    medium->pUnkForRelease->Release();
  } else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal) {
    GlobalFree(medium->hGlobal);
  }
  *medium = STGMEDIUM{};
}
