// COXStatusBar: a status bar whose panes each carry a tip text; the tips
// are kept for the pane they belong to (shown by the tip window when on).
#pragma once

#include <map>
#include <string>

#include "platform/framework/afxwin.h"

class COXStatusBar : public CStatusBar {
 public:
  void EnableTooltips(BOOL on) { tips_on_ = on; }
  BOOL TooltipsEnabled() const { return tips_on_; }
  void SetPaneTip(int index, LPCSTR tip) { tips_[index] = tip ? tip : ""; }
  std::string GetPaneTip(int index) const {
    auto it = tips_.find(index);
    return it == tips_.end() ? std::string() : it->second;
  }

 private:
  BOOL tips_on_ = FALSE;
  std::map<int, std::string> tips_;
};
