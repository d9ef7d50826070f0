// The common base of the toolbox's pages: the page's link buttons (commands
// 1501 to 1507 start linkexec, or switch the sheet for a "P" link), its
// frame, header and icon pictures, and its normal-weight font.
#pragma once

#include <cstdint>

#include "platform/framework/afxwin.h"
#include "printing/toolbox/carepanel/drawing/transparent_bitmap.h"
#include "printing/toolbox/carepanel/pages/page_set.h"

namespace carepanel {

inline constexpr int kCtlFrame = 309, kCtlHeader = 1008, kCtlPageIcon = 1520;
inline constexpr int kFirstLinkCommand = 1501, kLastLinkCommand = 1507;
inline constexpr std::uint32_t kFrameBitmap = 712;
inline constexpr std::uint32_t kStringLinkFailed = 1042;

class CToolboxButtonPage : public CPropertyPage {
 public:
  // `entry` points into the page set's copy of the record (not owned).
  CToolboxButtonPage(std::uint32_t templateId, std::uint32_t captionId, std::uint32_t iconId,
                     std::uint32_t headerBitmap, std::uint32_t model, const std::uint8_t* entry);
  ~CToolboxButtonPage() override;

  void SetSheetWindow(HWND sheet) { sheet_ = sheet; }
  HWND SheetWindow() const { return sheet_; }
  PageEntry Entry() const { return PageEntry(entry_); }
  std::uint32_t Model() const { return model_; }

  BOOL OnInitDialog() override;
  virtual void LaunchLink(int index);
  virtual void DrawOwnerItem(int id, DRAWITEMSTRUCT* draw);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  HBRUSH Background() const { return background_; }

 private:
  std::uint32_t model_;
  const std::uint8_t* entry_;
  std::uint16_t buttons_;
  HWND sheet_;
  HICON icon_;
  CTransparentBitmap frame_, header_;
  HFONT font_;
  HBRUSH background_;
};

// Gives every child of `window` a copy of its font with normal weight: the
// copy, owned by the caller, or null.
HFONT SetNormalWeightFont(HWND window);

}  // namespace carepanel
