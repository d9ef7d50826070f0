// What a drawing object asks its property or text dialog, and the asker
// that runs the dialog. The dialogs' library sets the asker when the program
// takes it in (drawobj_dialogs.cpp); without one every question is cancelled.
#pragma once

#include <string>

#include "platform/framework/afxwin.h"

namespace docscope::drawobj {

enum class ObjectAskKind {
  kRectangle,       // outline and fill
  kHighlight,       // the highlight colour
  kLine,            // the line width
  kBitmapLocation,  // the file of a picture just drawn
  kBitmap,          // a picture's file and outline
  kText,            // a text box's font, outline and text
  kCoverText,       // a cover field's font and outline
  kTextEntry,       // a text box's lines
};

struct ObjectAsk {
  ObjectAskKind kind = ObjectAskKind::kRectangle;
  int fill = 0;     // 0 none, 1 white, 2 black
  int outline = 0;  // 0 none, 1 thin, 2 thick
  COLORREF color = 0;
  int width = 0;
  std::string path;
  std::string face, size;
  BOOL bold = FALSE, underline = FALSE, italic = FALSE;
  std::string text;
  int lines = 0;
};

using ObjectAsker = int (*)(CWnd* parent, ObjectAsk& ask);
inline ObjectAsker object_asker = nullptr;

inline int Ask(CWnd* parent, ObjectAsk& ask) { return object_asker ? object_asker(parent, ask) : IDCANCEL; }

}  // namespace docscope::drawobj
