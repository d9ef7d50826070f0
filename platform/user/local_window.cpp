#include "platform/user/local_window.h"

#include <mutex>
#include <unordered_map>

#include "platform/kernel/error.h"
#include "platform/user/class_name.h"
#include "platform/user/mdi.h"
#include "platform/user/user_clock.h"
#include "platform/user/window_table.h"

namespace lumaro::user {
namespace {

struct Registry {
  std::mutex mu;
  std::unordered_map<std::string, std::shared_ptr<WindowClass>> classes;  // by folded name
  std::unordered_map<std::uint32_t, std::shared_ptr<LocalWindow>> windows;
  ATOM next_atom = 0xC000;
};

Registry& State() {
  static auto* r = new Registry;  // never destroyed: receiver threads outlive main
  return *r;
}

}  // namespace

std::shared_ptr<WindowClass> FindClass(const std::string& name) {
  auto& r = State();
  std::lock_guard<std::mutex> lock(r.mu);
  auto it = r.classes.find(FoldClassName(name));
  return it == r.classes.end() ? nullptr : it->second;
}

bool AddClass(std::shared_ptr<WindowClass> cls) {
  auto& r = State();
  std::lock_guard<std::mutex> lock(r.mu);
  auto key = FoldClassName(cls->name);
  if (r.classes.count(key)) return false;
  cls->atom = r.next_atom++;
  r.classes[key] = std::move(cls);
  return true;
}

bool RemoveClass(const std::string& name) {
  auto& r = State();
  std::lock_guard<std::mutex> lock(r.mu);
  return r.classes.erase(FoldClassName(name)) > 0;
}

std::shared_ptr<LocalWindow> FindLocalWindow(HWND hwnd) {
  auto& r = State();
  std::lock_guard<std::mutex> lock(r.mu);
  auto it = r.windows.find(hwnd.Value());
  return it == r.windows.end() ? nullptr : it->second;
}

void AddLocalWindow(std::shared_ptr<LocalWindow> window) {
  auto& r = State();
  std::lock_guard<std::mutex> lock(r.mu);
  r.windows[window->hwnd.Value()] = std::move(window);
}

void RemoveLocalWindow(HWND hwnd) {
  auto& r = State();
  std::lock_guard<std::mutex> lock(r.mu);
  r.windows.erase(hwnd.Value());
}

void ForgetWindowsOf(const ThreadQueue& queue) {
  std::vector<HWND> gone;
  {
    auto& r = State();
    std::lock_guard<std::mutex> lock(r.mu);
    for (auto it = r.windows.begin(); it != r.windows.end();) {
      if (it->second->queue.get() == &queue) {
        gone.push_back(it->second->hwnd);
        it = r.windows.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (HWND hwnd : gone) WindowTable::Remove(hwnd);
}

PostOutcome PostToLocalWindow(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto w = FindLocalWindow(hwnd);
  if (!w || w->destroying) return PostOutcome::kNoWindow;
  MSG m{hwnd, msg, wparam, lparam, static_cast<DWORD>(ClockNowMs()), {0, 0}};
  return w->queue->Post(m) ? PostOutcome::kQueued : PostOutcome::kQueueFull;
}

DWORD PostError(PostOutcome outcome) {
  switch (outcome) {
    case PostOutcome::kQueued:
      return ERROR_SUCCESS;
    case PostOutcome::kQueueFull:
      return ERROR_NOT_ENOUGH_QUOTA;
    case PostOutcome::kNoWindow:
      break;
  }
  return ERROR_INVALID_WINDOW_HANDLE;
}

LRESULT CallProc(const std::shared_ptr<LocalWindow>& window, UINT msg, WPARAM wparam, LPARAM lparam) {
  WNDPROC proc = window->proc;
  if (!proc) return DefWindowProc(window->hwnd, msg, wparam, lparam);
  return proc(window->hwnd, msg, wparam, lparam);
}

namespace {
void (*system_class_provider)() = nullptr;
}  // namespace

void SetSystemClassProvider(void (*provider)()) { system_class_provider = provider; }

void RegisterSystemClasses() {
  RegisterMdiClientClass();
  if (system_class_provider) system_class_provider();
}

}  // namespace lumaro::user
