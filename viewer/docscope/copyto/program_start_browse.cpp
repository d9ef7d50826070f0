// The "COPYTO.Browse" rules: a window to wait for, appearing or going, after
// a program started.
#include <cstdlib>
#include <vector>

#include "viewer/docscope/copyto/program_start.h"

namespace docscope {

namespace {

constexpr std::size_t kMaxClass = 79;
constexpr std::size_t kMaxField = 3;
constexpr DWORD kTryPause = 100;

// A field of at most three characters as a number; text that is not one reads 0.
int FieldNumber(const std::string& field) {
  const std::string cut = field.substr(0, kMaxField);
  return static_cast<int>(std::strtol(cut.c_str(), nullptr, 10));
}

std::string ClassOf(HWND hwnd) {
  char name[kMaxClass + 1] = "";
  GetClassName(hwnd, name, sizeof name);
  return name;
}

struct Search {
  const BrowseRule* rule;
  bool top_level_only;
  HWND found;
};

bool Matches(const BrowseRule& rule, HWND hwnd) {
  if (rule.visible_only && !IsWindowVisible(hwnd)) return false;
  return lstrcmpi(ClassOf(hwnd).c_str(), rule.window_class.c_str()) == 0;
}

BOOL CALLBACK LookAt(HWND hwnd, LPARAM lparam) {
  auto* search = reinterpret_cast<Search*>(lparam);
  if (search->top_level_only && GetParent(hwnd)) return TRUE;
  if (!Matches(*search->rule, hwnd)) return TRUE;
  search->found = hwnd;
  return FALSE;
}

HWND FindRuleWindow(const BrowseRule& rule, HWND main_window) {
  Search search{&rule, false, nullptr};
  if (rule.kind == 0) {
    search.top_level_only = true;
    EnumWindows(LookAt, reinterpret_cast<LPARAM>(&search));
  } else if (rule.kind == 1) {
    for (HWND child = main_window ? GetWindow(main_window, GW_CHILD) : HWND(); child && !search.found;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (Matches(rule, child)) search.found = child;
    }
  } else if (main_window) {
    EnumChildWindows(main_window, LookAt, reinterpret_cast<LPARAM>(&search));
  }
  return search.found;
}

}  // namespace

BrowseRule ParseBrowseRule(const std::string& value) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (fields.size() < 5) {
    const std::size_t comma = value.find(',', start);
    fields.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  fields.resize(5);
  BrowseRule rule;
  rule.window_class = fields[0].substr(0, kMaxClass);
  rule.kind = FieldNumber(fields[1]);
  rule.visible_only = FieldNumber(fields[2]) == 1;
  rule.wait_appear = FieldNumber(fields[3]) == 1;
  rule.tries = FieldNumber(fields[4]);
  return rule;
}

bool DispatchPendingMessages() {
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

void WaitByBrowseRule(const BrowseRule& rule, HWND main_window) {
  int tries = 0;
  if (rule.wait_appear) {
    for (;;) {
      if (FindRuleWindow(rule, main_window) || tries >= rule.tries) return;
      ++tries;
      Sleep(kTryPause);
      if (!DispatchPendingMessages()) return;
    }
  }
  while (FindRuleWindow(rule, main_window) && tries < rule.tries) {
    ++tries;
    Sleep(kTryPause);
    if (!DispatchPendingMessages()) return;
  }
}

}  // namespace docscope
