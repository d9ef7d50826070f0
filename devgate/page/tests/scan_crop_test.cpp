// The hand-off to the crop module: a turned sheet scanned from the
// simulated device comes out of vdiUpDnPostProcess exactly as the module
// makes it when fed the same rows directly, straightened and trimmed to the
// sheet.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "devgate/page/scan_crop_module.h"
#include "devgate/tests/scan_fixture.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {
namespace {

constexpr UINT kNotifyMessage = WM_USER + 79;

using ScanCropTest = ScanDeviceTest;

// A 6 by 8 inch sheet with a dark edge and rows of marks, turned by
// `degrees` on a white page 2592 pixels wide (300 dpi).
struct TurnedSheet {
  int width = 2592, height = 2700;
  double half_width = 900, half_height = 1200;
  std::vector<BYTE> bits;
  const BYTE* Row(int y) const { return bits.data() + static_cast<std::size_t>(y) * width; }
};

TurnedSheet MakeTurnedSheet(double degrees) {
  TurnedSheet t;
  t.bits.assign(static_cast<std::size_t>(t.width) * t.height, 250);
  double a = degrees * 3.14159265358979 / 180, c = std::cos(a), s = std::sin(a);
  double cx = t.width / 2.0, cy = t.height / 2.0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      // The point in the sheet's own frame.
      double u = (x - cx) * c + (y - cy) * s, v = -(x - cx) * s + (y - cy) * c;
      double du = t.half_width - std::fabs(u), dv = t.half_height - std::fabs(v);
      if (du < 0 || dv < 0) continue;
      BYTE value = 235;
      if (du < 4 || dv < 4) value = 40;
      int line = static_cast<int>(v + t.half_height) % 60, word = static_cast<int>(u + t.half_width) % 90;
      if (du > 120 && dv > 120 && line < 18 && word < 70) value = 60;
      t.bits[static_cast<std::size_t>(y) * t.width + x] = value;
    }
  return t;
}

struct Page {
  LONG width, height;
  std::vector<BYTE> bits;
};

// The page that headers describe, its bits taken from `bits` (null: behind
// the headers, where the bitmap file image keeps them).
Page Result(const BYTE* headers, const BYTE* bits = nullptr) {
  const BYTE* info = headers + 14;
  Page p{static_cast<LONG>(lumaro::LoadLE32(info + 4)), static_cast<LONG>(lumaro::LoadLE32(info + 8)), {}};
  if (!bits) bits = headers + lumaro::LoadLE32(headers + 10);
  std::size_t stride = (static_cast<std::size_t>(p.width) + 3) / 4 * 4;
  p.bits.assign(bits, bits + stride * static_cast<std::size_t>(std::abs(p.height)));
  return p;
}

TEST_F(ScanCropTest, PostProcessingGivesWhatTheModuleMakesOfTheSameRows) {
  TurnedSheet scan = MakeTurnedSheet(2.0);
  std::string pgm = root_.HostPath("C:\\scan\\sheet.pgm");
  {
    std::ofstream out(pgm, std::ios::binary);
    out << "P5\n" << scan.width << " " << scan.height << "\n255\n";
    for (int y = 0; y < scan.height; ++y) out.write(reinterpret_cast<const char*>(scan.Row(y)), scan.width);
  }
  Script("scan page " + pgm);
  HWND session{};
  ASSERT_EQ(vdiUpDnCreate(client_, 13, nullptr, kNotifyMessage, 0, &session), 0);
  UpDnUploadParms upload{};
  upload.outputFormat = 14;
  ASSERT_EQ(vdiUpDnCfgUpload(session, &upload), 0);
  UpDnScanParms parms = {26, 8, 300, 300, 300, 50, 0, 2, 0, 2};
  ASSERT_EQ(vdiUpDnSetScanParms(session, &parms), 0);
  ASSERT_EQ(vdiUpDnTrigger(session), 0);
  WORD state = 0, ended = 0;
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
      [&] { return vdiUpDnGetState(session, &state, &ended) , ended != 0; }, 30000));
  BYTE* image = nullptr;
  ASSERT_EQ(vdiUpDnPostProcess(session, nullptr, 0, &image, TRUE), 0) << "trimmed";
  ASSERT_NE(image, nullptr);
  Page ours = Result(image);

  // The module on its own, loaded as the library loads it.
  HMODULE module = LoadLibrary("pagetrim.dll");
  ASSERT_TRUE(module);
  auto get = reinterpret_cast<LONG (*)(CropFuncs*)>(GetProcAddress(module, "icdGetFuncPtrs"));
  ASSERT_TRUE(get);
  CropFuncs f{kCropFuncsSize, nullptr, nullptr, nullptr, nullptr, nullptr};
  ASSERT_EQ(get(&f), 0);
  CropParams params{kCropParamsSize, 300, 0, 50, 8, 0, 2, kCropRepairDirt};
  HGLOBAL context = f.icdInit(&params);
  ASSERT_TRUE(context);
  std::size_t stride = (static_cast<std::size_t>(scan.width) + 3) / 4 * 4;
  std::vector<BYTE> bits(stride * static_cast<std::size_t>(scan.height));
  for (int y = 0; y < scan.height; ++y) {
    CropRow row{scan.Row(y), static_cast<DWORD>(scan.width), static_cast<DWORD>(scan.width)};
    ASSERT_EQ(f.icdSendYRow(context, &row), 0);
    std::copy(scan.Row(y), scan.Row(y) + scan.width, bits.begin() + static_cast<std::ptrdiff_t>(y * stride));
  }
  std::vector<BYTE> headers(54 + 1024);
  ASSERT_EQ(f.icdPostProcess(context, bits.data(), headers.data(), nullptr, 0), 0);
  f.icdCleanUp(context);
  Page direct = Result(headers.data(), bits.data());
  FreeLibrary(module);

  EXPECT_EQ(ours.width, direct.width);
  EXPECT_EQ(ours.height, direct.height);
  EXPECT_TRUE(ours.bits == direct.bits) << "the same image, byte for byte";
  // The sheet straightened: its box within 6 pixels (photo crop keeps a
  // margin of 2).
  EXPECT_NEAR(ours.width, 2 * scan.half_width + 4, 6.0);
  EXPECT_NEAR(std::abs(ours.height), 2 * scan.half_height + 4, 6.0);
  vdiUpDnDestroy(session);
}

}  // namespace
}  // namespace devgate::test
