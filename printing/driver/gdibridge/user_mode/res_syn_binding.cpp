// The resolution synthesis binding: the utilities' ResSynInit and
// ResSynDeInit, unless a test put calls of its own in place.
#include "printing/driver/gdibridge/user_mode/res_syn_binding.h"

#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace gdibridge {
namespace {

std::int32_t Init(void** state, std::int32_t family) {
  ResSynState* made = nullptr;
  const std::int32_t result = ResSynInit(&made, family);
  *state = made;
  return result;
}
void DeInit(void* state) { ResSynDeInit(static_cast<ResSynState*>(state)); }

constexpr ResSynCalls kBuiltIn{&Init, &DeInit};
const ResSynCalls* g_calls = &kBuiltIn;

}  // namespace

const ResSynCalls& ResSynBinding() { return *g_calls; }

void SetResSynCalls(const ResSynCalls* calls) { g_calls = calls != nullptr ? calls : &kBuiltIn; }

}  // namespace gdibridge
