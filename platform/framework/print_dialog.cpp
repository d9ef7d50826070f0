// CPrintDialog: PrintDlg on its record, and the chosen printer's names,
// settings and DC read from the blocks it hands back.
#include "platform/framework/print_dialog.h"

#include "platform/dialog/common_dialogs.h"
#include "platform/framework/module_state.h"
#include "platform/kernel/global_memory.h"
#include "platform/kernel/message_box.h"

CPrintDialog::CPrintDialog(BOOL print_setup_only, DWORD flags, CWnd* parent) : m_pd{} {
  m_pd.lStructSize = sizeof m_pd;
  m_pd.hwndOwner = parent ? parent->m_hWnd : HWND();
  m_pd.Flags = flags | (print_setup_only ? PD_PRINTSETUP : 0);
  m_pd.nCopies = 1;
  m_pd.nFromPage = m_pd.nMinPage = 1;
  m_pd.nToPage = m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog() {
  // A devmode handed out by GetDevMode stays locked until here.
  if (m_pd.hDevMode)
    while (GlobalUnlock(m_pd.hDevMode)) {
    }
  FreeBlocks();
}

void CPrintDialog::FreeBlocks() {
  // Blocks the application took as its printer are its own.
  CWinApp* app = AfxGetApp();
  if (!app || m_pd.hDevMode != app->m_hDevMode) GlobalFree(m_pd.hDevMode);
  if (!app || m_pd.hDevNames != app->m_hDevNames) GlobalFree(m_pd.hDevNames);
  m_pd.hDevMode = m_pd.hDevNames = nullptr;
}

int CPrintDialog::DoModal() { return PrintDlg(&m_pd) ? IDOK : IDCANCEL; }

BOOL CPrintDialog::GetDefaults() {
  FreeBlocks();
  DWORD flags = m_pd.Flags;
  m_pd.Flags = (flags | PD_RETURNDEFAULT) & ~(PD_RETURNDC | PD_RETURNIC);
  BOOL ok = PrintDlg(&m_pd);
  m_pd.Flags = flags;
  return ok;
}

// Names 0, 1 and 2 of hDevNames: driver, device, port.
CString CPrintDialog::Name(int which) const {
  if (!m_pd.hDevNames) return CString();
  const auto* bytes = static_cast<const char*>(GlobalLock(m_pd.hDevNames));
  CString name;
  // PrintDlg made the block, so its offsets are sound.
  if (bytes) name = bytes + reinterpret_cast<const WORD*>(bytes)[which];
  GlobalUnlock(m_pd.hDevNames);
  return name;
}

CString CPrintDialog::GetDriverName() const { return Name(0); }
CString CPrintDialog::GetDeviceName() const { return Name(1); }
CString CPrintDialog::GetPortName() const { return Name(2); }

LPDEVMODEA CPrintDialog::GetDevMode() const {
  return m_pd.hDevMode ? static_cast<LPDEVMODEA>(GlobalLock(m_pd.hDevMode)) : nullptr;
}

HDC CPrintDialog::CreatePrinterDC() {
  CString device = GetDeviceName();
  if (device.IsEmpty()) return nullptr;
  const auto* devmode = m_pd.hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(m_pd.hDevMode)) : nullptr;
  m_pd.hDC = CreateDC(GetDriverName(), device, GetPortName(), devmode);
  if (devmode) GlobalUnlock(m_pd.hDevMode);
  return m_pd.hDC;
}

int CPrintDialog::GetCopies() const {
  if (m_pd.Flags & PD_USEDEVMODECOPIES) {
    const DEVMODEA* devmode = m_pd.hDevMode ? static_cast<const DEVMODEA*>(GlobalLock(m_pd.hDevMode)) : nullptr;
    int copies = devmode ? devmode->dmCopies : 1;
    if (devmode) GlobalUnlock(m_pd.hDevMode);
    return copies;
  }
  return m_pd.nCopies;
}
