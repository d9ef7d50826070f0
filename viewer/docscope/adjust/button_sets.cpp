// The edit pane's button table and its sets by start mode.
#include "viewer/docscope/adjust/button_sets.h"

#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/app/command_line_info.h"

namespace docscope::adjust {

namespace {

// The last number is the step down to the next button: 30 stays within a group, 40 leaves a wider
// gap after it.
constexpr PaneButtonEntry kCopyTo{kCmdCopyTo, 3530, 3532, 0, 30};
constexpr PaneButtonEntry kSendMail{kCmdSendMail, 3534, 3557, 0, 30};
constexpr PaneButtonEntry kSendFax{kCmdSendFax, 3549, 3548, 0, 40};
constexpr PaneButtonEntry kSave{kCmdSave, 3547, 3546, 3568, 30};
constexpr PaneButtonEntry kSaveAs{kCmdSaveAs, 3569, 3570, 3571, 30};
constexpr PaneButtonEntry kPrint{kCmdPrint, 3545, 3544, 0, 40};
constexpr PaneButtonEntry kZoomIn{kCmdZoomIn, 3559, 3554, 0, 30};
constexpr PaneButtonEntry kZoomOut{kCmdZoomOut, 3533, 3558, 0, 30};
constexpr PaneButtonEntry kNextPage{kCmdNextPage, 3541, 3540, 3564, 30};
constexpr PaneButtonEntry kPreviousPage{kCmdPreviousPage, 3543, 3542, 3561, 30};
constexpr PaneButtonEntry kUndo{kCmdUndo, 3563, 3562, 3560, 30};
// Shares its two pictures with kSendFax, so a changed bitmap shows on both buttons.
constexpr PaneButtonEntry kClosePreview{kCmdClosePreview, 3549, 3548, 0, 40};

// Works on a copy, so the shared table entry keeps its own distance.
PaneButtonEntry Spaced(PaneButtonEntry e, int distance) {
  e.distance = distance;
  return e;
}

}  // namespace

// Unlisted start modes get the full set. `save_as` matters only there; the cover editor shows
// kSave whatever the switch. A page count of 0 is treated like 1.
PaneButtonSet ButtonSetFor(int start_mode, int page_count, bool save_as) {
  const bool several = page_count >= 2;
  switch (start_mode) {
    case kStartEmailScan: return {{kZoomIn, kZoomOut}, false};
    case kStartFaxPreview:
      if (!several) return {{kClosePreview, kZoomIn, kZoomOut}, false};
      // Zoom Out's step grows to 40 because the page buttons follow it as a new group.
      return {{kClosePreview, kZoomIn, Spaced(kZoomOut, 40), kNextPage, kPreviousPage}, true};
    case kStartCoverEditor: return {{kSave, kPrint, kZoomIn, Spaced(kZoomOut, 40), kUndo}, false};
    default: break;
  }
  const PaneButtonEntry save = save_as ? kSaveAs : kSave;
  // With these eight buttons Undo's top lies 30+30+40+30+40+30+40 = 240 below the first button's;
  // the two page buttons of the longer set add 30+40 and move it to 310.
  if (!several) return {{kCopyTo, kSendMail, kSendFax, save, kPrint, kZoomIn, Spaced(kZoomOut, 40), kUndo}, false};
  return {{kCopyTo, kSendMail, kSendFax, save, kPrint, kZoomIn, Spaced(kZoomOut, 40), kNextPage,
           Spaced(kPreviousPage, 40), kUndo},
          true};
}

}  // namespace docscope::adjust
