// What an image command asks its parameter dialog, and the asker that runs
// the dialog. The dialogs' library sets the asker when the program takes it
// in (dialog_asker.cpp); without one every question is cancelled.
#pragma once

#include <string>

#include "platform/framework/afxwin.h"

namespace docscope::edit {

enum class AskKind { kValue, kSharpen, kContrast, kFloat, kTwoValues, kList, kColors };

struct ImageAsk {
  AskKind kind = AskKind::kValue;
  std::string title, label;
  // One whole value (and a choice list when `items` is not empty).
  int value = 0, minimum = 0, maximum = 100, page_step = 10;
  std::string combo_label, items;
  int choice = 0;
  // A decimal value with an optional check box.
  float float_value = 0.0f, float_minimum = 0.0f, float_maximum = 0.0f, float_line = 0.1f, float_page = 1.0f;
  bool use_dialog_default = true;
  std::string check_text;
  int check = 0;
  // Two values.
  std::string label2;
  int value2 = 0;
  // Number of Colors: the page's depth in, the chosen depth and flags out.
  int bits_per_pixel = 1;
  int flags = 0;
};

using ImageAsker = int (*)(CWnd* parent, ImageAsk& ask);
inline ImageAsker image_asker = nullptr;

inline int Ask(CWnd* parent, ImageAsk& ask) { return image_asker ? image_asker(parent, ask) : IDCANCEL; }

}  // namespace docscope::edit
