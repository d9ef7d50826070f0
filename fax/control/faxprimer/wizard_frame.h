// CWizardFrame: the hidden frame window "QXLMWiz Main Window" that carries
// the program's messages: 2024 runs the wizard, 2025 is the trap of the
// shared object ShutdownRequest.
#pragma once

#include "fax/control/faxprimer/fax_setup_data.h"
#include "platform/framework/afxwin.h"

namespace faxprimer {

class CWizardFrame : public CFrameWnd {
 public:
  CWizardFrame(CFaxSetupData* data, HMODULE* resources) : data_(data), resources_(resources) {}
  BOOL CreateHidden();
  // The template IDs of the pages in the order they were shown (for the
  // program's own diagnostics and its tests).
  const std::vector<UINT>& PagesShown() const { return pages_shown_; }
  bool Cancelled() const { return cancelled_; }

 protected:
  LRESULT OnRunWizard(WPARAM, LPARAM);
  LRESULT OnShutdownRequest(WPARAM, LPARAM value);
  // The application object owns the frame: it outlives its window.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  // The page loop; false when the wizard cannot talk to the device.
  bool RunPages();
  CFaxSetupData* data_;
  HMODULE* resources_;
  std::vector<UINT> pages_shown_;
  bool cancelled_ = false;
};

}  // namespace faxprimer
