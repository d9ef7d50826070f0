// The windows a transport tells when the device process goes away: each
// handle opened with a window names the window and message to post, and
// the entry goes when the device ends the handle itself.
#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "platform/windows.h"

namespace lumaro::device {

class WatchedWindows {
 public:
  void Watch(DWORD handle, HWND window, UINT message) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_[handle] = {window, message};
  }

  void Forget(DWORD handle) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.erase(handle);
  }

  // Posts the loss to every window and forgets them all; the posts are made
  // outside the lock.
  void PostLoss(LPARAM code) {
    std::map<DWORD, Entry> lost;
    {
      std::lock_guard<std::mutex> guard(mutex_);
      lost.swap(entries_);
    }
    for (const auto& [handle, entry] : lost) PostMessage(entry.window, entry.message, 0, code);
  }

 private:
  struct Entry {
    HWND window;
    UINT message;
  };
  std::mutex mutex_;
  std::map<DWORD, Entry> entries_;
};

}  // namespace lumaro::device
