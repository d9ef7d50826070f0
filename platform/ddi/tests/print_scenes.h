// Drawing scenes drawn the same way on a memory DC and on a printer DC, for
// tests that compare the two pages pixel by pixel. Each scene makes and frees
// its own pens, brushes, fonts and source bitmaps.
#pragma once

#include <string>
#include <vector>

#include "platform/windows.h"

namespace lumaro::test {

inline constexpr int kSceneWidth = 160;
inline constexpr int kSceneHeight = 120;

struct Scene {
  const char* what;
  void (*draw)(HDC dc);
};

const std::vector<Scene>& Scenes();

}  // namespace lumaro::test
