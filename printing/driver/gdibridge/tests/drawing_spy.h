// Spies in place of the drawing functions and the page renderers: each call
// is written down as one line of text with the values it was handed, and
// the renderers can be told to fail from a given call on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gdibridge_test {

struct RenderCall {
  std::string renderer;  // "simple", "nup", "poster", "viewgrow"
  std::uint16_t logicalPage;
  std::uint16_t paperSource;  // the context's, at the call
  int promptsBefore;          // duplex prompts shown before the call
};

class DrawingSpy {
 public:
  static DrawingSpy& Get();
  void Clear();
  std::vector<std::string> calls;
  std::vector<RenderCall> renders;
  int failRenderFrom = -1;   // the renderer call (from 0) that fails, and all after it
  int promptsShown = 0;      // kept by the test's duplex prompt
};

}  // namespace gdibridge_test
