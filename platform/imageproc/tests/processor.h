// The processor loaded by name, as its callers load it, and a pipeline run
// to its end, its output placed at the positions the processor gives.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imageproc/imageproc.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace imageproc::test {

class ProcessorTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    module_ = LoadLibrary("C:\\Program Files\\Lumaro\\qxip32.dll");
    ASSERT_TRUE(module_);
    auto get = reinterpret_cast<IpGetFuncPtrs>(GetProcAddress(module_, "ipGetFuncPtrs"));
    ASSERT_TRUE(get);
    table_.size = kIpTableSize;
    ASSERT_EQ(get(&table_), kIpOk);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  static IpTraits Rows(LONG pixels, LONG bits, LONG components, LONG dpi = 200) {
    return IpTraits{pixels, bits, components, dpi << 16, dpi << 16, -1, -1, 1};
  }
  IpHandle Start(std::vector<IpStep>& steps, const IpTraits& traits, WORD mask = 0x02B0) {
    IpHandle h = 0;
    EXPECT_EQ(table_.ipStartPipeline(static_cast<WORD>(steps.size()), steps.data(), 12, &h), kIpOk);
    EXPECT_NE(h, 0u);
    EXPECT_EQ(table_.ipSetInputTraits(h, &traits), kIpOk);
    EXPECT_EQ(table_.ipSetEventMask(h, mask), kIpOk);
    return h;
  }
  // Feeds `input` in chunks of `chunk` bytes, then the end; the file image
  // the output describes. `events` collects every event seen.
  std::vector<std::uint8_t> Run(IpHandle h, const std::vector<std::uint8_t>& input, std::size_t chunk,
                                WORD* events = nullptr, DWORD space = 10240) {
    std::vector<std::uint8_t> file;
    std::vector<std::uint8_t> out(space);
    WORD seen = 0;
    std::size_t at = 0;
    for (int guard = 0; guard < 1000000; ++guard) {
      bool end = at >= input.size();
      DWORD n = end ? 0 : static_cast<DWORD>(std::min(chunk, input.size() - at));
      DWORD used = 0, next = 0, produced = 0, position = 0;
      WORD e = table_.ipConvert(h, n, end ? nullptr : input.data() + at, &used, &next, space, out.data(), &produced,
                                &position);
      seen |= e;
      at += used;
      if (produced) {
        if (file.size() < position + produced) file.resize(position + produced);
        std::copy_n(out.begin(), produced, file.begin() + position);
      }
      if (e & (kIpEventDone | kIpEventFatal | kIpEventDataError)) break;
    }
    if (events) *events = seen;
    return file;
  }
  static IpStep Step(DWORD code, std::initializer_list<DWORD> params = {}) {
    IpStep s{};
    s.code = code;
    std::size_t i = 0;
    for (DWORD p : params) s.params[i++] = p;
    return s;
  }

  HMODULE module_ = nullptr;
  ImageProcTable table_{};
};

// A page of 24-bit rows: white with black bars (every `bar` rows, `bar` rows
// of black between columns 100 and 300).
inline std::vector<std::uint8_t> BarPage(int pixels, int rows, int bar = 50) {
  std::vector<std::uint8_t> page(static_cast<std::size_t>(pixels) * 3 * rows, 0xFF);
  for (int y = 0; y < rows; ++y) {
    if ((y / bar) % 2 == 0) continue;
    for (int x = 100; x < 300 && x < pixels; ++x) {
      for (int c = 0; c < 3; ++c) page[(static_cast<std::size_t>(y) * pixels + x) * 3 + c] = 0;
    }
  }
  return page;
}

}  // namespace imageproc::test
