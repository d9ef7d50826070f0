// The edit pane's buttons: each command's pictures and the distance to the
// next button, and the set a start mode shows for a page count.
#pragma once

#include <vector>

#include "platform/windows.h"

namespace docscope::adjust {

struct PaneButtonEntry {
  UINT command;
  UINT normal, pressed, disabled;  // bitmap IDs; 0 for none
  int distance;                    // to the next button's top
};

struct PaneButtonSet {
  std::vector<PaneButtonEntry> buttons;
  bool multi_page = false;  // the page buttons are in it
};

// `start_mode` is the viewer's (docscope::kStart*); `save_as` the -r switch.
PaneButtonSet ButtonSetFor(int start_mode, int page_count, bool save_as);

}  // namespace docscope::adjust
