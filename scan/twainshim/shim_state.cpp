#include "scan/twainshim/shim_state.h"

namespace twainshim {

ShimState& State() {
  static ShimState state{};  // lives as long as the process has the module loaded
  return state;
}

}  // namespace twainshim
