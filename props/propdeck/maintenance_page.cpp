// The maintenance page: every action needs the page's own connection,
// except the communication test, which reports its own result.
#include "props/propdeck/maintenance_page.h"

#include <cstdio>

#include "devgate/devgate_utils.h"
#include "props/propdeck/alignment_dialog.h"
#include "props/propdeck/page_controls.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/setting_boxes.h"
#include "uikit/alertbox/alertbox.h"

namespace propdeck {
namespace {

// Runs the device's care actions from buttons that the message map ties to handlers. Cleaning and
// alignment share RunToolbox, which starts an external program with arguments chosen by model and
// port. The self-test and the vertical alignment first check the page's own connection,
// device_io_, and show the communication error when it is down. The page passes no descriptor
// table to its base, so it shows no device values.
constexpr int kClean = 3078, kAlign = 3079, kVertical = 3274, kCommTest = 3083, kSelfTest = 3082;
constexpr DWORD kErrorStyle = 0xA108271C, kPassedStyle = 0x90080000;
constexpr UINT kCommErrorTitle = 3168, kCommErrorText = 3172;
constexpr UINT kTestPassedText = 3074, kTestFailedText = 3075, kTestPassedTitle = 3076, kTestFailedTitle = 3077,
               kPortBusyText = 3078;
constexpr VdiError kPortInUse = -278;
constexpr WORD kInfoModel = 8, kInfoPort = 9;
constexpr WORD kPageSelfTest = 4;
constexpr int kParmExtendedSelfTest = 183;

struct ToolboxModel {
  DWORD model;
  int number;
};
// Maps a model code to the number passed after -n; a model without a row gets no -n or -p
// argument.
constexpr ToolboxModel kToolboxModels[] = {{7508, 37}, {25168, 30}, {25424, 32}, {25680, 35}};

const tagNEBROLinkMapEntry kHelpMap[] = {{3078, 2050}, {3079, 2052}, {3274, 2054}, {3083, 2056}, {3082, 2058}, {0, 0}};

// Shared by all maintenance pages and looked up at each test, so a replacement takes effect from
// the next one.
PortTestCall port_test = nullptr;

}  // namespace

void SetPortTestCall(PortTestCall call) { port_test = call; }

BEGIN_MESSAGE_MAP(CMaintenancePage, CGraphicsPage)
  ON_COMMAND(kClean, OnClean)
  ON_COMMAND(kAlign, OnAlign)
  ON_COMMAND(kSelfTest, OnSelfTest)
  ON_COMMAND(kCommTest, OnCommunicationTest)
  ON_COMMAND(kVertical, OnVerticalAlignment)
END_MESSAGE_MAP()

CMaintenancePage::CMaintenancePage()
    : CGraphicsPage(kMaintenancePageTemplate, 0, 2008, kHelpMap, nullptr, 0),
      device_io_(std::make_unique<CDeviceIO>(DeviceIOPolicy::Library(ResourceModule(), &LoadText))) {}

CMaintenancePage::~CMaintenancePage() = default;

// The port number counts from zero: model 25424 on port 0 with align gives "-s50 -n32 -pLPT1". A
// negative port gives LPT0, and an unlisted model gives just "-s50" or "-s51".
std::string CMaintenancePage::ToolboxArguments(DWORD model, LONG port, bool align) {
  const char* choice = align ? "-s50" : "-s51";
  char port_text[16];
  std::snprintf(port_text, sizeof port_text, "LPT%ld", port < 0 ? 0L : port + 1);
  for (const ToolboxModel& m : kToolboxModels)
    if (m.model == model) return std::string(choice) + " -n" + std::to_string(m.number) + " -p" + port_text;
  return choice;
}

void CMaintenancePage::Box(DWORD style, UINT title, UINT text, LONG line) {
  // Both texts stay in locals because the box is given only pointers into them.
  std::string title_text = LoadText(title), body = LoadText(text);
  VorneMessageBoxEx(m_hWnd, style, DeviceNumber(), 0, ResourceModule(), body.c_str(), title_text.c_str(), 0,
                    "mntpage", line);
}

void CMaintenancePage::ShowCommunicationError(LONG line) { Box(kErrorStyle, kCommErrorTitle, kCommErrorText, line); }

void CMaintenancePage::RunToolbox(bool align, LONG line) {
  VdiClient client = device_io_->Client();
  std::string arguments = ToolboxArguments(vdiDevGetInfo(client, kInfoModel),
                                           static_cast<LONG>(vdiDevGetInfo(client, kInfoPort)), align);
  if (device_io_->IsConnected()) {
    WinExecByKey("carepanel", arguments.c_str(), SW_SHOW);
  } else {
    ShowCommunicationError(line);
  }
}

void CMaintenancePage::OnClean() { RunToolbox(false, 220); }
void CMaintenancePage::OnAlign() { RunToolbox(true, 387); }

void CMaintenancePage::OnSelfTest() {
  if (!device_io_->IsConnected()) {
    ShowCommunicationError(290);
    return;
  }
  // The parameter goes through the page's own connection, while the print request below uses the
  // client the sheet has set.
  device_io_->ParmSetInt(kParmExtendedSelfTest, 0);
  WORD page = kPageSelfTest;
  BYTE reply[256];
  DWORD reply_length = 0;
  vdiPMLSetObjectValue(Client(), kObjPrintPage, &page, kPmlTypeEnum, sizeof page, reply, sizeof reply, &reply_length);
}

void CMaintenancePage::OnCommunicationTest() {
  // The button stays disabled until the result box is closed, so the test cannot be started again
  // from it meanwhile.
  EnableItem(m_hWnd, kCommTest, false);
  PortTestCall call = port_test ? port_test : &vdiDevTestPort;
  VdiError result = call(Client(), 0, 8, nullptr, 0);
  if (result < 0) {
    // Any negative result is a failure; only -278 swaps in the port busy text, under the same
    // title.
    Box(kErrorStyle, kTestFailedTitle, result == kPortInUse ? kPortBusyText : kTestFailedText, 260);
  } else {
    Box(kPassedStyle, kTestPassedTitle, kTestPassedText, 243);
  }
  EnableItem(m_hWnd, kCommTest, true);
}

void CMaintenancePage::OnVerticalAlignment() {
  if (!device_io_->IsConnected()) {
    ShowCommunicationError(150);
    return;
  }
  CAlignmentDialog dialog;
  // The parameters are saved before the default row is written, and the pattern link is launched
  // before DoModal, which returns only once the dialog has closed.
  dialog.SaveParameters();
  dialog.WriteDefaultRow();
  dialog.LaunchPatternLink();
  dialog.DoModal();
}

}  // namespace propdeck
