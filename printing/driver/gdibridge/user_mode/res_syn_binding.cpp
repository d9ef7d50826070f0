// The resolution synthesis binding: a stand-in that makes no state.
#include "printing/driver/gdibridge/user_mode/res_syn_binding.h"

namespace gdibridge {
namespace {

std::int32_t NoInit(void** state, std::int32_t) {
  *state = nullptr;
  return 0;
}
void NoDeInit(void*) {}

constexpr ResSynCalls kBuiltIn{&NoInit, &NoDeInit};
const ResSynCalls* g_calls = &kBuiltIn;

}  // namespace

const ResSynCalls& ResSynBinding() { return *g_calls; }

void SetResSynCalls(const ResSynCalls* calls) { g_calls = calls != nullptr ? calls : &kBuiltIn; }

}  // namespace gdibridge
