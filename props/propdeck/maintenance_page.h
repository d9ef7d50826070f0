// CMaintenancePage ("Maintenance"): cartridge cleaning and alignment through
// the toolbox, the self-test page, the communication test and the hidden
// vertical alignment. The page keeps its own connection to the device.
#pragma once

#include <memory>
#include <string>

#include "props/deviceio/device_io.h"
#include "props/propdeck/graphics_page.h"

namespace propdeck {

// The port test the communication test runs; a test may stand in for it.
using PortTestCall = VdiError (*)(VdiClient client, WORD port, int passes, VdiPortTestCallback callback, DWORD user);
void SetPortTestCall(PortTestCall call);  // null: the device library's

class CMaintenancePage : public CGraphicsPage {
 public:
  CMaintenancePage();
  ~CMaintenancePage() override;

  CDeviceIO* DeviceIO() const { return device_io_.get(); }
  // The toolbox's arguments for a model code and port number; the unknown
  // models get the program's bare choice.
  static std::string ToolboxArguments(DWORD model, LONG port, bool align);

 protected:
  void OnClean();
  void OnAlign();
  void OnSelfTest();
  void OnCommunicationTest();
  void OnVerticalAlignment();
  DECLARE_MESSAGE_MAP()

 private:
  void RunToolbox(bool align, LONG line);
  void ShowCommunicationError(LONG line);
  void Box(DWORD style, UINT title, UINT text, LONG line);

  std::unique_ptr<CDeviceIO> device_io_;
};

}  // namespace propdeck
