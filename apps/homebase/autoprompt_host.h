// The start window's one way to the auto-prompt window: create it in
// normal or on-demand mode, destroy, show, close and minimise it. Until the
// auto-prompt window is built, every answer is "no window".
#pragma once

#include "platform/windows.h"

namespace homebase {

class AutoPromptHost {
 public:
  enum class Mode { kNormal, kOnDemand };
  virtual ~AutoPromptHost() = default;
  // The window, or null when there is none.
  virtual HWND Window() const { return nullptr; }
  virtual bool OnDemand() const { return false; }
  // Null when it could not be made.
  virtual HWND Create(HWND /*owner*/, HINSTANCE /*resources*/, Mode /*mode*/) { return nullptr; }
  virtual void SetOnDemand() {}
  virtual void Show() {}
  virtual void Close() {}
  virtual void Minimise() {}
  virtual void Destroy() {}
};

}  // namespace homebase
