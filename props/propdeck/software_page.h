// CSoftwarePage ("Software"): which suite windows pop up (kept in the device
// INI and mirrored into "SoftwareEnable"), and the OCR output format and
// language of the scanning library.
#pragma once

#include <string>

#include "props/propdeck/graphics_page.h"

namespace propdeck {

class CSoftwarePage : public CGraphicsPage {
 public:
  CSoftwarePage();

  void ReadSettings() override;
  void WriteSettings() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  bool prompt() const { return prompt_; }
  bool status() const { return status_; }
  bool error() const { return error_; }
  int format() const { return format_; }
  const std::string& language() const { return language_; }
  // Whether HTML output is offered for a language code.
  static bool HtmlAllowed(int code);

 protected:
  void OnLanguageChange();
  void OnUtility();
  DECLARE_MESSAGE_MAP()

 private:
  void FillFormats();
  void FillLanguages();

  bool html_ = true;
  bool prompt_ = true, status_ = false, error_ = true;
  int format_ = 0;
  std::string language_;
};

}  // namespace propdeck
