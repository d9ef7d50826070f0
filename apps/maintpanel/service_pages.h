// The service sheet's pages: General (107), Parameters (130), Resets (131)
// and Tests/Reports (132). Each reaches the device through the run's
// CDeviceIO, which does nothing while the device is off line.
#pragma once

#include <string>

#include "platform/framework/afxwin.h"

namespace maintpanel {

// A page whose labels and buttons carry the product's names.
class CServicePage : public CPropertyPage {
 public:
  explicit CServicePage(UINT template_id) : CPropertyPage(template_id) {}
  BOOL OnInitDialog() override;
};

// Versions, board revision and Service ID; the toolbox's clean and align;
// the hidden button to the vertical and top-of-form dialog.
class CGeneralPage : public CServicePage {
 public:
  CGeneralPage();
  BOOL OnInitDialog() override;

 protected:
  void OnClean();
  void OnAlign();
  void OnVerticalTof();
  DECLARE_MESSAGE_MAP()
};

// Any device parameter, fetched and set by number; 300-303 are the Service ID.
class CParametersPage : public CServicePage {
 public:
  CParametersPage();
  BOOL OnInitDialog() override;

 protected:
  void OnNumberChange();
  void OnNumberFocus();
  void OnValueChange();
  void OnGet();
  void OnSet();
  void OnParameterReport();
  DECLARE_MESSAGE_MAP()

 private:
  void ClearFields();
  bool fetched_ = false;
  int parameter_ = -1;
  long current_ = 0;
};

// The reset instructions; the program sends nothing.
class CResetsPage : public CServicePage {
 public:
  CResetsPage();

 protected:
  void OnPartialReset();
  void OnSemiFullReset();
  DECLARE_MESSAGE_MAP()
};

// Internal pages and reports, the I/O test, the diagnostic tool, the last
// assert, and the hidden cable test.
class CTestsPage : public CServicePage {
 public:
  CTestsPage();
  BOOL OnInitDialog() override;

 protected:
  void OnSelfTest();
  void OnCountersReport();
  void OnIoTest();
  void OnFaxTraceReport();
  void OnFaxLogReport();
  void OnTarsk();
  void OnCableTest();
  DECLARE_MESSAGE_MAP()
};

}  // namespace maintpanel
