// CGraphicsPage: the setting table, its reading with Retry or Cancel, the
// header image and help.
#include "props/propdeck/graphics_page.h"

#include <array>
#include <cstring>

#include "platform/base/byte_order.h"
#include "props/propdeck/header_image.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/setting_boxes.h"
#include "props/propdeck/propdeck_module.h"
#include "uikit/widgetlib/help_exports.h"
#include "uikit/widgetlib/macro_string.h"

namespace propdeck {
namespace {
constexpr WORD kMacroFlags = 15360;
}  // namespace

BEGIN_MESSAGE_MAP(CGraphicsPage, CPropertyPage)
  ON_WM_PAINT()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_PALETTECHANGED()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_HELPINFO()
  ON_MESSAGE(WM_COMMANDHELP, OnCommandHelp)
END_MESSAGE_MAP()

CGraphicsPage::CGraphicsPage(UINT template_id, VdiClient client, DWORD page_help_link,
                             const tagNEBROLinkMapEntry* help_map, const SettingDescriptor* table, int count)
    : CPropertyPage(template_id), client_(client), page_help_link_(page_help_link), help_map_(help_map) {
  for (int i = 0; table && i < count; ++i) descriptors_.push_back(table[i]);
  m_psp.dwFlags |= PSP_HASHELP;
}

void CGraphicsPage::SetPalette(HPALETTE* palette, UINT palette_id, HBITMAP* bitmap, UINT mask_id, HBITMAP* mask) {
  palette_ = palette;
  palette_id_ = palette_id;
  bitmap_ = bitmap;
  mask_id_ = mask_id;
  mask_ = mask;
}

DWORD CGraphicsPage::DeviceNumber() const { return client_ ? vdiDevGetInfo(client_, kInfoDeviceNumber) : 0; }

void CGraphicsPage::StoreFailed(int slot, BOOL failed) {
  if (slot >= 0 && slot < DescriptorCount()) descriptors_[static_cast<std::size_t>(slot)].force = failed;
}

int CGraphicsPage::SetSetting0(SettingValue, BOOL failed) { StoreFailed(0, failed); return 0; }
int CGraphicsPage::SetSetting1(SettingValue, BOOL failed) { StoreFailed(1, failed); return 0; }
int CGraphicsPage::SetSetting2(SettingValue, BOOL failed) { StoreFailed(2, failed); return 0; }
int CGraphicsPage::SetSetting3(SettingValue, BOOL failed) { StoreFailed(3, failed); return 0; }
int CGraphicsPage::SetSetting4(SettingValue, BOOL failed) { StoreFailed(4, failed); return 0; }
int CGraphicsPage::SetSetting5(SettingValue, BOOL failed) { StoreFailed(5, failed); return 0; }
int CGraphicsPage::SetSetting6(SettingValue, BOOL failed) { StoreFailed(6, failed); return 0; }
int CGraphicsPage::SetSetting7(SettingValue, BOOL failed) { StoreFailed(7, failed); return 0; }

int CGraphicsPage::CallSetter(int slot, SettingValue value, BOOL failed) {
  switch (slot) {
    case 0: return SetSetting0(value, failed);
    case 1: return SetSetting1(value, failed);
    case 2: return SetSetting2(value, failed);
    case 3: return SetSetting3(value, failed);
    case 4: return SetSetting4(value, failed);
    case 5: return SetSetting5(value, failed);
    case 6: return SetSetting6(value, failed);
    case 7: return SetSetting7(value, failed);
    default: return 0;
  }
}

void CGraphicsPage::EnableSettingNotifications() {
  if (!client_) return;
  for (const SettingDescriptor& d : descriptors_) {
    if (d.notify) vdiPMLEnableNotification(client_, d.object, d.object);
  }
}

int CGraphicsPage::OnSettingChanged(WORD object, SettingValue value) {
  for (const SettingDescriptor& d : descriptors_) {
    if (d.object == object) return CallSetter(d.setter, value, FALSE);
  }
  return DescriptorCount();
}

void CGraphicsPage::ReadSettings() {
  if (!client_ || descriptors_.empty()) return;
  DWORD color_factor = vdiDevGetInfo(client_, kInfoStdColorFactor);
  for (std::size_t i = 0; i < descriptors_.size(); ++i) {
    const WORD object = descriptors_[i].object;
    if (object == kObjCompression && (color_factor & 0xFFFF) == 0) continue;
    for (;;) {
      // One byte more than the device may fill, so that a text of the full
      // 256 bytes still ends in a zero.
      std::array<BYTE, 257> buffer{};
      BYTE type = 0;
      DWORD length = 0;
      VdiError result = vdiPMLGetObjectValue(client_, object, buffer.data(), 256, &type, &length);
      BOOL failed = result < 0 && result != kVdiOffline;
      SettingValue value = (type == kPmlTypeText || type == kPmlTypeBytes)
                               ? reinterpret_cast<SettingValue>(buffer.data())
                               : lumaro::LoadLE32(buffer.data());
      CallSetter(descriptors_[i].setter, value, failed);
      if (!failed || !AskRetryRead(m_hWnd, DeviceNumber(), result, descriptors_[i].name)) break;
    }
  }
}

void CGraphicsPage::WriteSettings() {}

BOOL CGraphicsPage::OnInitDialog() {
  BOOL result = CPropertyPage::OnInitDialog();
  ExpandControlTexts();
  initialised_ = TRUE;
  return result;
}

bool CGraphicsPage::DeviceIni(std::string& path) const {
  char file[MAX_PATH] = "";
  if (vdiGetDevIniFileName(Client(), file, sizeof file) <= 0 || !file[0]) return false;
  path = file;
  return true;
}

// The product's names in the labels, buttons and the page's title; edits
// and lists keep what they hold.
void CGraphicsPage::ExpandControlTexts() {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char class_name[32] = "";
    ::GetClassName(child, class_name, sizeof class_name);
    if (lstrcmpi(class_name, "Static") != 0 && lstrcmpi(class_name, "Button") != 0) continue;
    char text[512] = "";
    ::GetWindowText(child, text, sizeof text);
    if (!std::strchr(text, '$')) continue;
    CMacroString expanded(text);
    expanded.ExpandMacroStrings(0, kMacroFlags, ResourceModule());
    ::SetWindowText(child, expanded);
  }
}

std::string CGraphicsPage::SettingText(SettingValue value, std::size_t field) {
  const char* text = reinterpret_cast<const char*>(value);
  if (!text) return {};
  return std::string(text, ::strnlen(text, field));
}

std::string CGraphicsPage::SettingName(int index) const {
  return index < DescriptorCount() ? LoadText(Descriptor(index).name) : std::string();
}

void CGraphicsPage::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  if (palette_ && bitmap_ && mask_) PaintHeaderImage(m_hWnd, dc, *palette_, *bitmap_, *mask_, kHeaderPlaceholder);
  EndPaint(m_hWnd, &ps);
}

BOOL CGraphicsPage::OnQueryNewPalette() { return palette_ ? RealizeHeaderPalette(m_hWnd, *palette_) : FALSE; }

void CGraphicsPage::OnPaletteChanged(CWnd* focus_window) {
  if (palette_ && (!focus_window || focus_window->m_hWnd != m_hWnd)) RealizeHeaderPalette(m_hWnd, *palette_);
}

void CGraphicsPage::ReloadHeaderImage() {
  if (!palette_ || !bitmap_ || !mask_) return;
  DeleteHeaderImage(palette_, bitmap_, mask_);
  LoadHeaderImage(palette_id_, mask_id_, palette_, bitmap_, mask_);
  Invalidate();
}

void CGraphicsPage::OnSysColorChange() {
  ReloadHeaderImage();
  Default();
}

BOOL CGraphicsPage::OnHelpInfo(HELPINFO* info) {
  if (LaunchNebroHelpFromMap(DeviceNumber(), help_map_, info)) return TRUE;
  return static_cast<BOOL>(Default());
}

LRESULT CGraphicsPage::OnCommandHelp(WPARAM, LPARAM) {
  LaunchNebroHelpLink(m_hWnd, DeviceNumber(), page_help_link_);
  return TRUE;
}

}  // namespace propdeck
