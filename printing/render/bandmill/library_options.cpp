// The library's process-wide switches that tests set: the old system's
// 16-bit polygon point counts and the complex-clip query.
#include "printing/render/bandmill/library_state.h"

namespace bandmill {
namespace {

bool g_oldSystem = false;
ComplexClipQuery g_complexClip = nullptr;

}  // namespace

bool OldSystemPointCounts() { return g_oldSystem; }
void SetOldSystemPointCounts(bool old) { g_oldSystem = old; }

ComplexClipQuery GetComplexClipQuery() { return g_complexClip; }
void SetComplexClipQuery(ComplexClipQuery query) { g_complexClip = query; }

}  // namespace bandmill
