#include "printing/driver/gdibridge/user_mode/page.h"

namespace gdibridge {

std::int32_t Page::InitPage(DeviceContext*, std::uint16_t, void*) { return 0; }

Page::~Page() = default;

}  // namespace gdibridge
