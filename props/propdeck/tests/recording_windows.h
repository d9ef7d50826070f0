// Top-level windows of the test that record the private messages posted to
// them (the main program's window, a caller waiting for its reply).
#pragma once

#include <vector>

#include "platform/windows.h"

namespace propdeck::test {

struct Post {
  HWND to;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Post&) const = default;
};

// Where the windows record; null: nowhere.
inline std::vector<Post>*& RecordedPosts() {
  static std::vector<Post>* posts = nullptr;
  return posts;
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= WM_USER && RecordedPosts()) RecordedPosts()->push_back({hwnd, msg, wparam, lparam});
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

inline HWND MakeRecordingWindow(const char* class_name, const char* title) {
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = class_name;
  RegisterClass(&wc);
  return CreateWindow(class_name, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 60, nullptr, nullptr, nullptr, nullptr);
}

inline void PumpPosts() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

}  // namespace propdeck::test
