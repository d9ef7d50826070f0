// CPmlPropertySheet: the base of the settings sheets. On creation it
// follows the suite's "ShutdownRequest" and "DeviceConnect" objects, loads
// the header image for its pages, registers for the device's change
// reports and reads every page; reports update the pages while it is open,
// a reconnection reads them again, shutdown closes it as cancelled, and
// WriteAllPages (after OK) writes every page.
#pragma once

#include <array>

#include "foundation/objbus/objbus.h"
#include "props/propdeck/graphics_page.h"

namespace propdeck {

class CPmlPropertySheet : public CPropertySheet {
 public:
  static constexpr int kMaxPages = 8;

  CPmlPropertySheet(UINT caption_id, VdiClient client, CWnd* owner, UINT first_page, UINT palette_id, UINT mask_id);
  CPmlPropertySheet(LPCSTR caption, VdiClient client, CWnd* owner, UINT first_page, UINT palette_id, UINT mask_id);
  ~CPmlPropertySheet() override;

  // FALSE when the sheet holds its 8 pages already.
  BOOL PushPage(CGraphicsPage* page);
  // Adds the pushed pages to the property sheet, in order.
  void AddPages();
  void ConnectDevice();
  void DisconnectDevice();
  // Every page's WriteSettings in tab order, when there is a client.
  void WriteAllPages();

  VdiClient Client() const { return client_; }
  DWORD Registration() const { return registration_; }
  int PageCount() const { return page_count_; }
  CGraphicsPage* Page(int index) const { return index >= 0 && index < page_count_ ? pages_[index] : nullptr; }

 protected:
  int OnCreate(CREATESTRUCT* cs);
  void OnDestroy();
  LRESULT OnDeviceObject(WPARAM wparam, LPARAM lparam);
  LRESULT OnShutdownRequest(WPARAM wparam, LPARAM lparam);
  LRESULT OnDeviceConnect(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  void ReadChangeReports();
  void UnregisterObjects();

  HPALETTE palette_;
  HBITMAP bitmap_;
  HBITMAP mask_;
  UINT palette_id_;
  UINT mask_id_;
  VdiClient client_;
  DWORD registration_ = 0;
  int page_count_ = 0;
  std::array<CGraphicsPage*, kMaxPages> pages_{};
  ObjRegistration shutdown_object_ = 0;
  ObjRegistration connect_object_ = 0;
};

}  // namespace propdeck
