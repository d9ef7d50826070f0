// The demonstrations' model-37 printer "QX Toolbox" on LPT1, installed with
// the binder's installation helper; a later run finds it installed already.
#pragma once

#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/testsupport/device_install.h"

namespace carepanel_demo {

inline bool InstallToolboxPrinter() {
  testsupport::InstallPrinter(u"QX Toolbox", u"LPT1:", INK_QXC_PATH, "C:\\TOOLBOX.QXC");
  HANDLE printer = nullptr;
  if (!OpenPrinterW(const_cast<LPWSTR>(u"QX Toolbox"), &printer, nullptr)) return false;
  const char model[] = "Lumaro QX 2040";  // string 565, model 37
  SetPrinterDataW(printer, u"Printer Model Name", REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
  ClosePrinter(printer);
  return true;
}

}  // namespace carepanel_demo
