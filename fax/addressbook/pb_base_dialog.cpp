// The base phone book dialog's life: construction from the device's
// settings, the list view over its placeholder, the notification objects,
// loading and unloading the phone book, and the list rows' height.
#include "fax/addressbook/pb_base_dialog.h"

#include <algorithm>

#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/pb_icons.h"
#include "fax/addressbook/phonebook_store.h"
#include "foundation/modelbase/modelbase.h"

namespace dialcard {
namespace {

constexpr SHORT kProdIniPathMax = 280;
constexpr WORD kProdIniFlags = 0x0800;  // macros expanded
constexpr int kTallRowHeight = 17;

std::string ProductIniPath(DWORD device) {
  char ini[kProdIniPathMax + 1] = "";
  GetRegStringEx(kRegModelEnv, GetModelIDFromDevID(static_cast<LONG>(device)), "ProdIniFile", ini, kProdIniPathMax,
                 kProdIniFlags);
  return ini;
}

// A range item: first slot in the low half, last in the high half; 0 to 99
// when the device interface refuses.
void ReadRange(VdiClient client, WORD item, std::int16_t* first, std::int16_t* last) {
  auto value = static_cast<LONG>(DeviceCalls().get_info(client, item));
  if (value < 0) {
    *first = 0;
    *last = 99;
    return;
  }
  *first = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(value)));
  *last = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(value)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPBBaseDialog, CVorneDialog)
  ON_WM_DESTROY()
  ON_MESSAGE(WM_MEASUREITEM, OnMeasureItem)
  ON_MESSAGE(WM_PB_DATABASE_ADD, OnDatabaseAdd)
  ON_MESSAGE(WM_PB_DATABASE_CHANGE, OnDatabaseChange)
  ON_MESSAGE(WM_PB_DATABASE_DELETE, OnDatabaseDelete)
END_MESSAGE_MAP()

CPBBaseDialog::CPBBaseDialog(UINT template_id, VdiClient client, DWORD device, DWORD help_link,
                             const std::string& section, UINT palette_bitmap, const tagNEBROLinkMapEntry* link_map,
                             CWnd* parent)
    : CVorneDialog(template_id, device, help_link, palette_bitmap, link_map, parent, TRUE, TRUE),
      m_list(section, device, ProductIniPath(device)),
      m_strProdIni(ProductIniPath(device)),
      m_strSection(section),
      m_hClient(client),
      m_allocator(device, m_strProdIni) {
  m_strDatabase = PhoneBookDatabasePath(m_strProdIni);
  ReadRange(client, kInfoPersonRange, &m_nPersonFirst, &m_nPersonLast);
  ReadRange(client, kInfoGroupRange, &m_nGroupFirst, &m_nGroupLast);
  m_nMaxGroupMembers = DeviceCalls().get_info(client, kInfoGroupMembers);
  m_dwDialOption = DeviceCalls().get_info(client, kInfoDialOption);
}

CPBBaseDialog::~CPBBaseDialog() {
  while (!m_ownedWindows.IsEmpty()) delete m_ownedWindows.RemoveHead();
  if (m_bLoaded) UnloadPhoneBook();
}

BOOL CPBBaseDialog::OnInitDialog() {
  ReplacePlaceholder();
  CVorneDialog::OnInitDialog();
  DeviceCalls().connect(m_hClient, static_cast<LONG>(m_dwDeviceID));
  RegisterNotifications();
  LoadPhoneBook(m_strDatabase, m_strProdIni, m_dwDeviceID, m_hWnd);
  m_bLoaded = TRUE;
  if (!m_pParentWnd) {
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
  ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetBigIcon(m_hWnd);
  return TRUE;
}

// The list view takes the placeholder's rectangle, control ID and place in
// the tab order.
void CPBBaseDialog::ReplacePlaceholder() {
  HWND placeholder = ::GetDlgItem(m_hWnd, static_cast<int>(kListPlaceholder));
  if (!placeholder) return;
  RECT r{};
  ::GetWindowRect(placeholder, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  HWND previous = ::GetWindow(placeholder, GW_HWNDPREV);
  ::DestroyWindow(placeholder);
  if (!m_list.Create(kEntryListStyle, RECT{a.x, a.y, b.x, b.y}, this, kListPlaceholder)) return;
  ::SendMessage(m_list.m_hWnd, WM_SETFONT, ::SendMessage(m_hWnd, WM_GETFONT, 0, 0), 0);
  ::SetWindowPos(m_list.m_hWnd, previous ? previous : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CPBBaseDialog::RegisterNotifications() {
  struct Object {
    const char* name;
    ObjRegistration* handle;
    UINT message;
  };
  for (Object o : {Object{"QXLABP.DatabaseAdd", &m_hAddObject, WM_PB_DATABASE_ADD},
                   Object{"QXLABP.DatabaseChange", &m_hChangeObject, WM_PB_DATABASE_CHANGE},
                   Object{"QXLABP.DatabaseDelete", &m_hDeleteObject, WM_PB_DATABASE_DELETE}}) {
    *o.handle = ObjRegisterObject(o.name, m_dwDeviceID);
    if (*o.handle) ObjSetTrapEventMsg(*o.handle, OBJ_EVENT_SET, m_hWnd, o.message, 0);
  }
}

void CPBBaseDialog::OnDestroy() {
  if (m_list.m_hWnd) m_list.SaveDlgSettings();
  for (ObjRegistration* handle : {&m_hAddObject, &m_hChangeObject, &m_hDeleteObject}) {
    if (!*handle) continue;
    ObjClearAllEvents(*handle);
    ObjUnregisterObject(*handle);
    *handle = 0;
  }
  CVorneDialog::OnDestroy();
}

LRESULT CPBBaseDialog::OnMeasureItem(WPARAM, LPARAM lparam) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
  if (!measure || measure->CtlType != ODT_LISTVIEW) return Default();
  HDC dc = ::GetDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, HFONT::FromValue(static_cast<std::uint32_t>(SendMessage(WM_GETFONT))));
  TEXTMETRICA tm{};
  ::GetTextMetrics(dc, &tm);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  int height = tm.tmHeight + 1;
  if (m_bTallItems) height = std::max(height, kTallRowHeight);
  measure->itemHeight = static_cast<UINT>(height);
  return TRUE;
}

}  // namespace dialcard
