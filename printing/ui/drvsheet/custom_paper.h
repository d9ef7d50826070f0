// The custom paper dialog (template 150): width 1017 and length 1019 in
// inches or millimetres (radios from 1021), checked against the printer's
// range at OK. Out of range it raises the printer's alert and stays open;
// the record changes at destruction, and only when the values were accepted.
#pragma once

#include <cstdint>

#include "platform/framework/cstring.h"
#include "printing/ui/drvsheet/page_records.h"
#include "printing/ui/drvsheet/sheet_dialog.h"

class VPCapabilities;

inline constexpr UINT kCustomPaperTemplate = 150;

class C_CustomPaper : public CSheetDialog {
 public:
  C_CustomPaper(CUSTOMUI* record, VPCapabilities* caps, CWnd* parent);
  ~C_CustomPaper() override;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

 private:
  CString width_;
  CString length_;
  int units_ = 0;  // 0 inches, 1 millimetres
  CUSTOMUI* record_;
  int accepted_ = 0;
  std::uint32_t printerIndex_ = 0;
  VPCapabilities* caps_;
};

// The alert code and source line of a custom size out of range, by printer index.
struct CustomPaperAlert {
  std::uint32_t code;
  std::uint16_t line;
};
CustomPaperAlert CustomPaperAlertFor(std::uint32_t printerIndex);
