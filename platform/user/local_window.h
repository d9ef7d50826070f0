// What this process keeps of its own windows and classes: procedures, extra
// bytes and user data, which never leave the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/user/thread_queue.h"
#include "platform/user/window.h"

namespace lumaro::user {

struct WindowClass {
  std::string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int window_extra = 0;
  HINSTANCE instance;
};

struct LocalWindow {
  HWND hwnd;
  std::shared_ptr<WindowClass> cls;
  WNDPROC proc = nullptr;
  std::vector<std::uint8_t> extra;
  LONG_PTR user_data = 0;
  LONG_PTR id = 0;
  HINSTANCE instance;
  std::shared_ptr<ThreadQueue> queue;
  bool destroying = false;
  HICON icons[2];  // WM_SETICON's small and big icons
};

std::shared_ptr<WindowClass> FindClass(const std::string& name);
// Whether a window's class asks for double clicks (CS_DBLCLKS).
bool WantsDoubleClicks(HWND hwnd);
// Registers the system's classes (dialogs, controls) when a window of a class
// not yet known is made; set once by the dialog layer.
void SetSystemClassProvider(void (*provider)());
void RegisterSystemClasses();
// False when a class of that name exists; gives the class its atom.
bool AddClass(std::shared_ptr<WindowClass> cls);
bool RemoveClass(const std::string& name);
std::shared_ptr<LocalWindow> FindLocalWindow(HWND hwnd);
void AddLocalWindow(std::shared_ptr<LocalWindow> window);
void RemoveLocalWindow(HWND hwnd);
// Drops the windows of a thread that has ended, from this process and the table.
void ForgetWindowsOf(const ThreadQueue& queue);

// What became of a post: queued, refused by a full queue, or refused because
// the window is gone or being destroyed.
enum class PostOutcome { kQueued, kQueueFull, kNoWindow };

// Puts a message into the queue of a window of this process.
PostOutcome PostToLocalWindow(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The last error a refused post leaves: ERROR_NOT_ENOUGH_QUOTA for a full
// queue, ERROR_INVALID_WINDOW_HANDLE for a window that cannot take it.
DWORD PostError(PostOutcome outcome);

// Calls the window procedure of a window of this process.
LRESULT CallProc(const std::shared_ptr<LocalWindow>& window, UINT msg, WPARAM wparam, LPARAM lparam);

}  // namespace lumaro::user
