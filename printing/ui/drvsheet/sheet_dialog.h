// A modal dialog of the driver's resource module: its template comes from
// sheetres by handle, whatever resource handle the process's framework has.
#pragma once

#include "platform/framework/dialog.h"

class CSheetDialog : public CDialog {
 public:
  CSheetDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

 protected:
  bool LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const override;
};
