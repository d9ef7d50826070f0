// A stand-in image-server library. ELF names cannot hold the '@' of the
// library's export names, so the test's lookup maps "_ISS_Name@n" to
// "ISS_Name_n".
#include <cstdint>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

FAKE_EXPORT std::int32_t ISS_OpenImage_12(const std::uint8_t*, std::uint32_t, std::uintptr_t* image) {
  *image = 42;
  return 0;
}
FAKE_EXPORT std::int32_t ISS_GetSubImage_28(std::uintptr_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                            const std::uint8_t*, std::uint8_t*, std::uint32_t expected,
                                            std::uint32_t* delivered, std::uint32_t) {
  *delivered = expected;
  return 0;
}
#ifndef FAKE_WITHOUT_CLOSE
FAKE_EXPORT std::int32_t ISS_CloseImage_4(std::uintptr_t image) { return image == 42 ? 0 : -1; }
#endif
