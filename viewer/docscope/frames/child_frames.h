// The document windows: plain, split and with thumbnails. For now all three
// are plain MDI child frames; the split pane and the thumbnail strip come
// with the viewer's editing.
#pragma once

#include "platform/framework/afxwin.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CChildFrame)
};

class CSplitterFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CSplitterFrame)
};

class CThumbnailFrame : public CMDIChildWnd {
  DECLARE_DYNCREATE(CThumbnailFrame)
};
