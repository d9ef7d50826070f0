// The about page, the device sheet's only page: the printer model's name and
// its picture, both chosen by the printer index.
#pragma once

#include <cstdint>
#include <string>

#include "printing/ui/drvsheet/prop_page.h"
#include "printing/ui/drvsheet/trans_bmp.h"

inline constexpr UINT kAboutTemplate = 133;
inline constexpr int kAboutModelControl = 576;
inline constexpr int kAboutPictureControl = 577;

// The model's string and picture of a printer index (838 and 340 for an
// index without a row of its own).
struct AboutModel {
  UINT modelString;
  UINT picture;
};
AboutModel AboutModelOf(std::uint32_t printerIndex);

class C_AboutPage : public C_QXUIPropPage {
 public:
  explicit C_AboutPage(std::uint32_t printerIndex);
  // For the framework's dynamic creation: template 133, no model text.
  C_AboutPage();
  ~C_AboutPage() override;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

 protected:
  LRESULT OnDrawItem(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  std::uint32_t printerIndex_ = 0;
  std::string modelText_;
  UINT pictureId_ = 0;
  CTransBmp modelPicture_;
};
