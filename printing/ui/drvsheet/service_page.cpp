// The service page: its buttons, help and context-menu help.
#include "printing/ui/drvsheet/service_page.h"

#include <cstdio>

#include "platform/dialog/controls.h"
#include "platform/kernel/win_help.h"
#include "platform/user/window.h"
#include "printing/common/cs_process.h"
#include "printing/common/cs_strings.h"
#include "printing/printcore/vp_api.h"
#include "printing/ui/alertmon/alertmon.h"
#include "printing/ui/drvsheet/per_printer.h"

namespace {

// The link of each button, 1502 to 1506.
constexpr std::uint32_t kServiceLinks[] = {50, 51, 1, 52, 203};
// Controls no printer shows: two of the buttons, their texts, and two more.
constexpr int kHiddenControls[] = {1504, 1505, 1513, 1514, 1522, 323};
constexpr std::uint32_t kServiceHelpLink = 2008;
constexpr std::int32_t kShowNoActivate = 8;  // SW_SHOWNA

// Each pair joins a control to its help link, and the pair of zeros ends the table. A button and
// its text share a link, as 1502 and 1511 share 2052.
constexpr HelpLink kHelpTable[] = {{1502, 2052}, {1511, 2052}, {1503, 2050}, {1512, 2050}, {kHelpButton, 2116},
                                   {1521, 0},    {1522, 0},    {1504, 0},    {1513, 0},    {1505, 0},
                                   {1514, 0},    {0, 0}};

// (control, context) pairs for the help viewer, ending with a zero pair.
constexpr std::uint32_t kContextMenuPairs[] = {1502, 10025, 1511, 10025, 1503, 10026, 1512, 10026, 1504, 10027,
                                               1513, 10027, 1505, 10028, 1514, 10028, 248,  10041, 0,    0};

// Keeps ASCII and turns every other UTF-16 unit into one question mark, so the result is as long
// as the input and a surrogate pair gives two question marks.
std::string Narrow(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

BEGIN_MESSAGE_MAP(C_ServicePage, C_QXUIPropPage)
  ON_COMMAND_RANGE(kFirstServiceButton, kLastServiceButton, OnServiceButton)
  ON_COMMAND(kHelpButton, OnHelp)
  ON_MESSAGE(WM_CONTEXTMENU, OnContextMenu)
END_MESSAGE_MAP()

C_ServicePage::C_ServicePage(std::uint32_t printerIndex, const std::u16string& portName,
                             const std::u16string& helpFile, UINT templateId)
    : C_QXUIPropPage(0, templateId, helpFile), printerIndex_(printerIndex), portName_(portName) {}

BOOL C_ServicePage::OnInitDialog() {
  C_QXUIPropPage::OnInitDialog();
  // The handle is tested before each hide, so a template without one of these controls still
  // initialises. An empty help file name hides the Help button in the same way.
  for (int id : kHiddenControls)
    if (HWND control = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(control, SW_HIDE);
  if (helpFile_.empty())
    if (HWND help = ::GetDlgItem(m_hWnd, kHelpButton)) ::ShowWindow(help, SW_HIDE);
  return TRUE;
}

// Turns the control ID into a button number counted from 1: 1502 gives 1 and 1506 gives 5.
void C_ServicePage::OnServiceButton(UINT id) { DoGorselLink(static_cast<int>(id) - kFirstServiceButton + 1); }

void C_ServicePage::DoGorselLink(int button) {
  // The number less one indexes kServiceLinks, so anything outside 1 to 5 has to stop here. The
  // method is public, so the message map's ID range does not cover every caller.
  if (button < 1 || button > 5) return;
  char16_t directory[MAX_PATH] = {};
  CSGetPrinterDriverDirectory(directory);
  // The path is quoted, so a driver directory with a blank still names the program.
  char line[MAX_PATH + 160];
  // Button 3 with printer index 24 and port LPT1: puts P1 24 LPT1: after the quoted program path.
  // A line too long for the buffer is cut and still ends with a zero.
  std::snprintf(line, sizeof line, "\"%s\\linkexec.EXE\" %c%u %u %s", Narrow(directory).c_str(),
                static_cast<char>(component_), static_cast<unsigned>(kServiceLinks[button - 1]),
                static_cast<unsigned>(printerIndex_), Narrow(portName_).c_str());
  // Widening character by character loses nothing as long as the line is ASCII, which Narrow
  // ensures for the directory and the port.
  const std::u16string wide(line, line + std::char_traits<char>::length(line));
  CSCreateProcess(wide.c_str(), kShowNoActivate, 0);
}

void C_ServicePage::OnHelp() { MonDoNebroLink(0, kServiceHelpLink, m_hWnd); }

const HelpLink* C_ServicePage::HelpTable() const { return kHelpTable; }

LRESULT C_ServicePage::OnContextMenu(WPARAM wparam, LPARAM) {
  // The wparam of WM_CONTEXTMENU is the handle of the clicked window. The help viewer finds that
  // window's control ID in the pairs and shows the context number beside it.
  WinHelp(HWND::FromValue(static_cast<std::uint32_t>(wparam)), Narrow(helpFile_).c_str(), HELP_CONTEXTMENU,
          reinterpret_cast<ULONG_PTR>(kContextMenuPairs));
  return TRUE;
}

std::unique_ptr<C_ServicePage> MakeServicePage(PerPrinter* printer, std::uint32_t printerIndex,
                                               const std::u16string& helpFile) {
  if (printer == nullptr) return nullptr;
  char16_t port[128] = {};
  // The length passed is one less than the array's, which leaves a unit for the closing zero.
  printer->GetStr(kPPPort, port, 127);
  std::int32_t spooling = 0, networked = 0, printToFile = 0;
  VPGetPathAttributes(printer, &spooling, &networked, &printToFile);
  if (networked != 0 || printToFile != 0) return nullptr;
  return std::make_unique<C_ServicePage>(printerIndex, port, helpFile, kServiceTemplate);
}
