// The splitter frames' first layout: the edit pane's width beside an image
// column that fits the main window.
#pragma once

namespace docscope {

inline constexpr int kEditPaneWidth = 125;
inline constexpr int kThumbRowHeight = 180;
inline constexpr int kThumbColumnWidth = 160;
// The narrowest a pane's column becomes (SetPaneWidth, a main window
// narrower than the edit pane).
inline constexpr int kMinPaneWidth = 10;

struct SplitterLayout {
  int image_width;
  int frame_width;  // the frame's new width, or 0 to leave it
};

// `main_width`: the main window's client width; `frame_width`: the frame's.
// A frame wider than the main window leaves room for the edit pane by
// narrowing the image column and the frame with it.
inline SplitterLayout LayOutSplitter(int main_width, int frame_width) {
  if (main_width >= frame_width + kEditPaneWidth) return {frame_width, 0};
  const int image = main_width - kEditPaneWidth < kMinPaneWidth ? kMinPaneWidth : main_width - kEditPaneWidth;
  return {image, image + kEditPaneWidth};
}

}  // namespace docscope
