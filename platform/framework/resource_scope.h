// A library's resource handle for the length of one call: the process shares
// one module state, so a library that shows a dialog, loads a resource or
// draws lends its own resource module to the framework and gives the
// caller's back on return.
#pragma once

#include "platform/framework/module_state.h"

class CResourceScope {
 public:
  explicit CResourceScope(HINSTANCE module) : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(module); }
  ~CResourceScope() { AfxSetResourceHandle(previous_); }
  CResourceScope(const CResourceScope&) = delete;
  CResourceScope& operator=(const CResourceScope&) = delete;

 private:
  HINSTANCE previous_;
};
