// What a test root holds under upscaler.dll: the real library (as staged),
// a stand-in copied over it, or nothing.
#pragma once

#include <string>

#include "platform/testing/test_root.h"

namespace upscaleutil_test {

// Replaces upscaler.dll by the stand-in staged as `stub` ("rsdouble.dll").
void StageUpscaler(const lumaro::test::TestRoot& root, const std::string& stub);
void RemoveUpscaler(const lumaro::test::TestRoot& root);

}  // namespace upscaleutil_test
