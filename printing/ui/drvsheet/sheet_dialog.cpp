/*
 * Takes the dialog's template from the resource module and returns that module too, failing when
 * either is missing.
 */
#include "printing/ui/drvsheet/sheet_dialog.h"

#include "printing/ui/drvsheet/sheet_app.h"

bool CSheetDialog::LoadTemplate(lumaro::DialogTemplate* out, HINSTANCE* module) const {
  if (!m_lpszTemplateName || !SheetResources() || !lumaro::dialog::LoadDialogTemplate(SheetResources(), m_lpszTemplateName, out))
    return false;
  *module = SheetResources();
  return true;
}
