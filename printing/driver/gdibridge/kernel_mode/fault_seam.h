// A seam for tests: the driver passes named steps ("EnablePDEV" once its
// record and palette exist, "write" before each write to the user-mode half,
// "EngTextOut" before the engine renders a string), and a test may have a
// step throw, to prove that each entry's guard gives its failure result and
// leaks nothing. Without a hook the steps cost one load.
#pragma once

namespace gdibridge {

using FaultHook = void (*)(const char* step);
void SetFaultHook(FaultHook hook);
void FaultPoint(const char* step);

}  // namespace gdibridge
