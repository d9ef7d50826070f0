// CPmlPropertySheet: the device connection, the change reports and the
// suite's shutdown and connection objects of a settings sheet.
#include "props/propdeck/pml_property_sheet.h"

#include "platform/base/byte_order.h"
#include "props/propdeck/header_image.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"

namespace propdeck {
namespace {

// Ties a settings sheet's window to the device and to two suite objects, all of which report by
// window messages. OnCreate registers the objects, prepares the pages and calls ConnectDevice,
// which registers for change reports and has the pages read their values. Later messages drain
// reports into the pages, connect or disconnect the device, or close the sheet. registration_ is
// the shared state: zero means no device registration, and both connecting and disconnecting test
// it first.
constexpr WORD kTrapValueChange = 4;
constexpr LONG kShuttingDown = 1;
constexpr LPARAM kConnected = 1;
constexpr LPARAM kDisconnected = 2;
// These two are compared with the low word of the device message's lparam; other values are
// ignored.
constexpr WORD kReportsWaiting = 0;
constexpr WORD kRegistrationEnded = 1;

}  // namespace

BEGIN_MESSAGE_MAP(CPmlPropertySheet, CPropertySheet)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(kDeviceObjectMessage, OnDeviceObject)
  ON_MESSAGE(kShutdownMessage, OnShutdownRequest)
  ON_MESSAGE(kDeviceConnectMessage, OnDeviceConnect)
END_MESSAGE_MAP()

CPmlPropertySheet::CPmlPropertySheet(UINT caption_id, VdiClient client, CWnd* owner, UINT first_page, UINT palette_id,
                                     UINT mask_id)
    : CPmlPropertySheet(LoadText(caption_id).c_str(), client, owner, first_page, palette_id, mask_id) {}

CPmlPropertySheet::CPmlPropertySheet(LPCSTR caption, VdiClient client, CWnd* owner, UINT first_page, UINT palette_id,
                                     UINT mask_id)
    : CPropertySheet(caption, owner, first_page), palette_id_(palette_id), mask_id_(mask_id), client_(client) {}

// Pages that are members of a derived sheet are already destroyed here, so nothing called from
// this point may go through pages_.
CPmlPropertySheet::~CPmlPropertySheet() {
  DisconnectDevice();
  DeleteHeaderImage(&palette_, &bitmap_, &mask_);
}

// Stores the pointer without taking ownership, so the page must outlive the sheet's window and its
// final writes. A null page is refused too.
BOOL CPmlPropertySheet::PushPage(CGraphicsPage* page) {
  if (!page || page_count_ >= kMaxPages) return FALSE;
  pages_[static_cast<std::size_t>(page_count_++)] = page;
  return TRUE;
}

void CPmlPropertySheet::AddPages() {
  for (int i = 0; i < page_count_; ++i) AddPage(pages_[static_cast<std::size_t>(i)]);
}

int CPmlPropertySheet::OnCreate(CREATESTRUCT*) {
  // Context help ("?" in the caption) before the base sets the dialog up.
  ModifyStyleEx(0, WS_EX_CONTEXTHELP);
  // Default lets the base handle the message; its -1 must be passed on, or creation would go ahead
  // after a failure.
  if (Default() == -1) return -1;
  DWORD device = vdiDevGetInfo(client_, kInfoDeviceNumber);
  shutdown_object_ = ObjRegisterObject("ShutdownRequest", device);
  if (shutdown_object_) {
    WORD type = 0;
    LONG value = 0;
    if (ObjGetValue(shutdown_object_, &type, &value, sizeof value) >= 0) {
      // The suite is going down: the pages show their defaults, unconnected.
      if (value == kShuttingDown) return 0;
      ObjSetTrapEventMsg(shutdown_object_, kTrapValueChange, m_hWnd, kShutdownMessage, 0);
    }
  }
  connect_object_ = ObjRegisterObject("DeviceConnect", device);
  if (connect_object_) ObjSetTrapEventMsg(connect_object_, kTrapValueChange, m_hWnd, kDeviceConnectMessage, 0);
  // A failed load is not fatal: the pages just get no image. They receive the addresses of the
  // sheet's handles, not copies.
  if (LoadHeaderImage(palette_id_, mask_id_, &palette_, &bitmap_, &mask_)) {
    for (int i = 0; i < page_count_; ++i) pages_[i]->SetPalette(&palette_, palette_id_, &bitmap_, mask_id_, &mask_);
  }
  // Must precede ConnectDevice, whose reads use each page's own client.
  for (int i = 0; i < page_count_; ++i) pages_[i]->SetClient(client_);
  ConnectDevice();
  return 0;
}

// Zeroing the handles lets this run again, or after only one object was registered, without
// unregistering anything twice.
void CPmlPropertySheet::UnregisterObjects() {
  if (shutdown_object_) ObjUnregisterObject(shutdown_object_);
  if (connect_object_) ObjUnregisterObject(connect_object_);
  shutdown_object_ = 0;
  connect_object_ = 0;
}

// The device registration outlives the window: the writes after OK go
// through it, and the sheet's destruction ends it.
void CPmlPropertySheet::OnDestroy() {
  UnregisterObjects();
  Default();
}

void CPmlPropertySheet::ConnectDevice() {
  if (!client_) return;
  if (!registration_) {
    registration_ = vdiPMLRegister(client_, m_hWnd, kDeviceObjectMessage);
    if (registration_) {
      // Reports are requested before the values are read, so a change made during the read still
      // arrives as a report. An existing registration skips this step, but the pages are read
      // again.
      for (int i = 0; i < page_count_; ++i) pages_[i]->EnableSettingNotifications();
    }
  }
  if (registration_) {
    for (int i = 0; i < page_count_; ++i) pages_[i]->ReadSettings();
  }
}

void CPmlPropertySheet::DisconnectDevice() {
  if (!client_ || !registration_) return;
  vdiPMLUnRegister(client_);
  registration_ = 0;
}

void CPmlPropertySheet::WriteAllPages() {
  if (!client_) return;
  // Pages that were never opened are called as well, so WriteSettings has to work from stored
  // members, not from controls.
  for (int i = 0; i < page_count_; ++i) pages_[i]->WriteSettings();
}

void CPmlPropertySheet::ReadChangeReports() {
  for (;;) {
    // Cleared for each report, because a number may fill fewer than the four bytes LoadLE32 takes:
    // bytes 04 00 alone read as 4.
    std::array<BYTE, 257> buffer{};  // a 256-byte text still ends in a zero
    WORD object = 0;
    DWORD length = 0;
    BYTE type = 0;
    VdiError result = vdiPMLReadTrap(client_, &object, buffer.data(), 256, &length, &type);
    if (result == 0) return;
    // A read error ends the registration, so later report messages are ignored until a
    // reconnection.
    if (result < 0) {
      DisconnectDevice();
      return;
    }
    // Text travels as the buffer's address, valid only during this pass, so a setter must copy it,
    // as SettingText does.
    SettingValue value = (type == kPmlTypeText || type == kPmlTypeBytes)
                             ? reinterpret_cast<SettingValue>(buffer.data())
                             : lumaro::LoadLE32(buffer.data());
    for (int i = 0; i < page_count_; ++i) pages_[i]->OnSettingChanged(object, value);
  }
}

LRESULT CPmlPropertySheet::OnDeviceObject(WPARAM, LPARAM lparam) {
  WORD what = LOWORD(static_cast<DWORD>(lparam));
  if (what == kRegistrationEnded) DisconnectDevice();
  if (what == kReportsWaiting && client_ && registration_) ReadChangeReports();
  return 0;
}

LRESULT CPmlPropertySheet::OnShutdownRequest(WPARAM, LPARAM) {
  DestroyWindow();  // the modal run ends as cancelled
  return 0;
}

LRESULT CPmlPropertySheet::OnDeviceConnect(WPARAM, LPARAM lparam) {
  if (lparam == kConnected) ConnectDevice();
  if (lparam == kDisconnected) DisconnectDevice();
  return 0;
}

}  // namespace propdeck
