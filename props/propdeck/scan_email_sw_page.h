// CScanEmailSWPage ("Email Software"): the mail client that receives
// scans, MAPI or America Online, among those the system has; kept in the
// device INI's [ScanToEmail] "Client".
#pragma once

#include "props/propdeck/graphics_page.h"

namespace propdeck {

class CScanEmailSWPage : public CGraphicsPage {
 public:
  CScanEmailSWPage();

  void ReadSettings() override;
  void WriteSettings() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  int client_choice() const { return m_nClient; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  int m_nClient = -1;  // 0 MAPI, 1 America Online, -1 none
};

}  // namespace propdeck
