// CVorneMsgDialog: the dialog of the message box (modal) and the status
// dialog (modeless) alike, made from template 1200 of alertbox's resources
// on the suite's dialog base.
#pragma once

#include <memory>
#include <string>

#include "uikit/alertbox/alertbox.h"
#include "uikit/alertbox/msg_box_model.h"
#include "uikit/widgetlib/bitmap_palette_wnd.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace alertbox {
class LinkService;
}

class ALERTBOX_API CVorneMsgDialog : public CVorneDialog {
  DECLARE_DYNAMIC(CVorneMsgDialog)
 public:
  // `params` as VorneMessageBoxIndirect takes it (a wrong tag gives the
  // defaults); texts given as strings are expanded at once. A status dialog
  // deletes itself when its window goes.
  CVorneMsgDialog(const VORNEMSGBOXPARAMS* params, LPCSTR source_file, LONG line, bool status_dialog);
  ~CVorneMsgDialog() override;

  // Runs the box; its result (kMsgError... when it cannot).
  int RunModal();
  // Makes the status dialog; false when it cannot be made.
  bool CreateStatus();

  // What the dialog shows, for its callers and tests.
  const alertbox::ButtonKinds& ButtonKinds() const { return kinds_; }
  int DefaultSlot() const { return default_slot_; }
  UINT PictureID() const { return picture_id_; }
  UINT PictureMaskID() const { return picture_mask_id_; }
  alertbox::BitmapPair HeadlineBitmap() const { return headline_bitmap_; }
  // The details box's text: the code, file and line lines.
  std::string DetailsText() const;
  bool PreTestPassed() const { return pre_test_passed_; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wparam, LPARAM lparam) override;
  void PostNcDestroy() override;
  LRESULT OnLButtonDblClk(WPARAM wparam, LPARAM lparam);
  LRESULT OnResetContent(WPARAM wparam, LPARAM lparam);
  LRESULT OnAddString(WPARAM wparam, LPARAM lparam);
  LRESULT OnSetProgress(WPARAM wparam, LPARAM lparam);
  LRESULT OnIncrementProgress(WPARAM wparam, LPARAM lparam);
  LRESULT OnSetMessage(WPARAM wparam, LPARAM lparam);
  LRESULT OnEnableButtons(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  void PressButton(int slot);
  void Finish(int result);
  void EnableButtons(bool enable);
  void SetUpButtons();
  void SetUpPictures();
  void LayOut();
  void BringForward();
  // A record text: a string (expanded when given), or an ID loaded from the
  // resource module and expanded; empty for neither.
  std::string TextOf(const std::string& expanded, LPCSTR given, bool from_module) const;
  std::string Expand(const std::string& text) const;
  std::string OwnString(UINT id) const;
  HWND Button(int slot) const;

  VORNEMSGBOXPARAMS params_;
  bool status_;
  std::string text_, headline_;
  std::string button_text_[alertbox::kButtonSlots];
  std::string details_code_, details_file_, details_line_;
  alertbox::ButtonKinds kinds_{};
  int default_slot_ = 0;
  bool pre_test_passed_ = false;
  std::unique_ptr<alertbox::LinkService> link_service_;
  UINT picture_id_ = 0;
  UINT picture_mask_id_ = 0;
  alertbox::BitmapPair headline_bitmap_;
  std::unique_ptr<CBitmapPaletteWnd> picture_wnd_;
  std::unique_ptr<CBitmapPaletteWnd> headline_bitmap_wnd_;
  HFONT headline_font_;
  bool gauge_shown_ = false;
  bool created_ = false;
  bool ended_ = false;
  int result_ = 0;
};
