// The supply page: a gauge per pen (black, cyan, magenta, yellow) while the
// printer's status can be read, a plain view when it cannot.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "printing/toolbox/carepanel/pages/base_page.h"

namespace carepanel {

inline constexpr std::uint32_t kGaugeBitmaps = 9;

// One pen's gauge: nine pictures, for 0, 13, 25, 38, 50, 63, 75, 88 and 100 %.
class CInkGauge {
 public:
  explicit CInkGauge(int kind);
  // Draws the level's picture opaque at the context's 0, 0; any other level draws nothing.
  void Draw(HDC dc, int level);
  // The picture index of a level, -1 for a level that has none.
  static int PictureOf(int level);
  static std::uint32_t FirstBitmap(int kind);  // 0 for a kind outside 0 to 3

 private:
  int kind_;
  std::array<CTransparentBitmap, kGaugeBitmaps> bitmaps_;
};

inline constexpr int kCtlGaugeBlack = 1002, kCtlGaugeCyan = 1001, kCtlGaugeMagenta = 1003, kCtlGaugeYellow = 1004;
inline constexpr int kCmdSupplyLink = 1007;

class CSupplyPage : public CToolboxBasePage {
 public:
  CSupplyPage(std::uint32_t templateId, std::uint32_t model, const std::uint8_t* entry);
  void RefreshPage() override;
  BOOL OnSetActive() override;
  void DrawOwnerItem(int id, DRAWITEMSTRUCT* draw) override;
  void UpdateView();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;

 private:
  void InvalidateGauges();
  std::array<std::unique_ptr<CInkGauge>, 4> gauges_;
};

}  // namespace carepanel
