// The base of the toolbox's modal dialogs: a template and a picture of the
// resource module, run modally; a normal-weight font, the separator line,
// the frame picture (711) on control 309, the picture on the control of its
// own number and on 952, the etched frame on 951, and an end on the
// toolbox's step buttons. A dialog without template never runs (-2).
#pragma once

#include <cstdint>

#include "platform/framework/afxwin.h"
#include "printing/toolbox/carepanel/drawing/transparent_bitmap.h"

namespace carepanel {

struct PrinterStatusRecord;

inline constexpr INT_PTR kDialogInvalid = -2;
inline constexpr std::uint32_t kDialogFrameBitmap = 711;

class CToolboxDialog : public CDialog {
 public:
  CToolboxDialog(std::uint32_t templateId, std::uint32_t bitmapId, PrinterStatusRecord* record);
  explicit CToolboxDialog(PrinterStatusRecord* record);
  ~CToolboxDialog() override;

  // Template 0 makes the dialog invalid; the valid flag.
  virtual bool Reinitialise(std::uint32_t templateId, std::uint32_t bitmapId);
  void SetRecord(PrinterStatusRecord* record) { record_ = record; }
  PrinterStatusRecord* Record() const { return record_; }
  bool Valid() const { return valid_; }
  // The identifier that ended the dialog, or -2 when it cannot run.
  INT_PTR Run(HWND parent);

  BOOL OnInitDialog() override;
  virtual void DrawOwnerItem(int id, DRAWITEMSTRUCT* draw);
  virtual void Paint();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wparam, LPARAM lparam) override;
  bool LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const override;
  CTransparentBitmap& Picture() { return picture_; }

 private:
  bool Prepare();

  std::uint32_t templateId_ = 0;
  std::uint32_t bitmapId_ = 0;
  bool valid_ = true;
  PrinterStatusRecord* record_ = nullptr;
  CTransparentBitmap picture_, frame_;
  HFONT font_;
  HWND parent_;
};

// Shown when a start page is refused for a pooled printer.
class CToolboxPooledPrinterDialog : public CToolboxDialog {
 public:
  explicit CToolboxPooledPrinterDialog(PrinterStatusRecord* record) : CToolboxDialog(265, 0, record) {}
};

}  // namespace carepanel
