// CPasswordDialog (129): the service code, typed upper-cased into a
// password field of at most 19 characters; OK is enabled while the text is
// a full or limited code, and answers the access it gives.
#pragma once

#include "platform/framework/afxwin.h"

namespace maintpanel {

class CPasswordDialog : public CDialog {
 public:
  explicit CPasswordDialog(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // The access of the code OK accepted; none before.
  unsigned access() const { return access_; }

 protected:
  void OnOK() override;
  void OnCodeChange();
  DECLARE_MESSAGE_MAP()

 private:
  std::string Typed() const;
  unsigned access_ = 0;
};

}  // namespace maintpanel
