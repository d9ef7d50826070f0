// The document windows' run-time classes.
#include "viewer/docscope/frames/child_frames.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CSplitterFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CThumbnailFrame, CMDIChildWnd)
