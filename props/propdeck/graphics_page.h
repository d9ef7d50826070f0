// CGraphicsPage: the base of every settings page. A property page with the
// sheet's header image painted over its placeholder, help through the link
// service (the page's link, and a map of control links for WM_HELP), and a
// table of the device values it shows: read from the device into the
// setters, kept live through change reports, written back by WriteSettings.
#pragma once

#include <string>
#include <vector>

#include "devgate/devgate.h"
#include "platform/framework/afxwin.h"
#include "props/propdeck/setting_descriptor.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace propdeck {

class CGraphicsPage : public CPropertyPage {
 public:
  // The table is copied entry by entry; the page keeps its own copy.
  CGraphicsPage(UINT template_id, VdiClient client, DWORD page_help_link, const tagNEBROLinkMapEntry* help_map,
                const SettingDescriptor* table, int count);

  // The sheet's header image, palette and mask (the handles stay the sheet's).
  void SetPalette(HPALETTE* palette, UINT palette_id, HBITMAP* bitmap, UINT mask_id, HBITMAP* mask);
  void SetClient(VdiClient client) { client_ = client; }
  void SetPageHelpLink(DWORD link) { page_help_link_ = link; }
  void SetHelpMap(const tagNEBROLinkMapEntry* map) { help_map_ = map; }

  // Each stores `failed` as its descriptor's force flag; pages override the
  // ones they use, store the value (or their default when failed) and the
  // value as read, and refresh their controls once initialised.
  virtual int SetSetting0(SettingValue value, BOOL failed);
  virtual int SetSetting1(SettingValue value, BOOL failed);
  virtual int SetSetting2(SettingValue value, BOOL failed);
  virtual int SetSetting3(SettingValue value, BOOL failed);
  virtual int SetSetting4(SettingValue value, BOOL failed);
  virtual int SetSetting5(SettingValue value, BOOL failed);
  virtual int SetSetting6(SettingValue value, BOOL failed);
  virtual int SetSetting7(SettingValue value, BOOL failed);
  // Asks the device for change reports of each object marked notify.
  virtual void EnableSettingNotifications();
  // A change report: the setter of the first descriptor of that object, or
  // the descriptor count when the page shows no such object.
  virtual int OnSettingChanged(WORD object, SettingValue value);
  // Reads every descriptor's object, with Retry or Cancel per failure.
  virtual void ReadSettings();
  virtual void WriteSettings();

  BOOL OnInitDialog() override;

  VdiClient Client() const { return client_; }
  DWORD DeviceNumber() const;
  BOOL IsInitialised() const { return initialised_; }
  int DescriptorCount() const { return static_cast<int>(descriptors_.size()); }
  const SettingDescriptor& Descriptor(int index) const { return descriptors_[static_cast<std::size_t>(index)]; }
  // Whether descriptor `index` must be written on OK whatever changed.
  bool Forced(int index) const { return index < DescriptorCount() && Descriptor(index).force; }

  // A text value of at most `field` characters: the read buffer is 257
  // zeroed bytes, so a full-length text ends within it.
  static std::string SettingText(SettingValue value, std::size_t field);
  // The setting's display name (its string resource).
  std::string SettingName(int index) const;
  // The device INI file of the page's client; false when it has none.
  bool DeviceIni(std::string& path) const;

 protected:
  int CallSetter(int slot, SettingValue value, BOOL failed);
  void StoreFailed(int slot, BOOL failed);
  void ReloadHeaderImage();
  void ExpandControlTexts();

  void OnPaint();
  BOOL OnQueryNewPalette();
  void OnPaletteChanged(CWnd* focus_window);
  void OnSysColorChange();
  BOOL OnHelpInfo(HELPINFO* info);
  LRESULT OnCommandHelp(WPARAM wparam, LPARAM lparam);
  DECLARE_MESSAGE_MAP()

 private:
  HPALETTE* palette_ = nullptr;
  HBITMAP* bitmap_ = nullptr;
  HBITMAP* mask_ = nullptr;
  UINT palette_id_ = 0;
  UINT mask_id_ = 0;
  VdiClient client_;
  DWORD page_help_link_;
  const tagNEBROLinkMapEntry* help_map_;
  BOOL initialised_ = FALSE;
  std::vector<SettingDescriptor> descriptors_;
};

}  // namespace propdeck
