/*
 * Shows two device settings as radio buttons and writes a new value as soon as a button is
 * clicked, without waiting for OK. Tables tie each device value to its radio button and
 * explanation text: reading goes from value to radio, clicking from radio to value. Device access
 * goes through Connect, which takes whatever part of the connection is lacking, and every way of
 * leaving the page goes through Disconnect. Change reports from the device are drained but do not
 * update the controls.
 */
#include "fax/control/faxjournal/fax_log_settings_page.h"

#include "fax/control/faxjournal/log_texts.h"
#include "fax/control/faxjournal/resource_ids.h"
#include "platform/base/byte_order.h"

namespace faxjournal {
namespace {

constexpr char kClientName[] = "Fax Log Settings";
constexpr DWORD kClientFlags = 4;
constexpr DWORD kReceiveDestination = 35;
constexpr DWORD kInternalPageRequest = 62;
constexpr DWORD kReportPrinting = 63;
constexpr DWORD kPrintFaxLogPage = 4;
constexpr BYTE kEnumeration = 1;
// The lengths the device takes each object's value in.
constexpr DWORD kReportLength = 2;
constexpr DWORD kReceiveLength = 4;
constexpr DWORD kPageRequestLength = 4;
constexpr WORD kRegistrationEnded = 1;

struct Choice {
  DWORD value;
  int radio;
  UINT text;
};

// Object 63's values, their radio buttons and their explanations.
constexpr Choice kReportChoices[] = {
    {1, kReportOff, kStrNoReport},           {2, kReportAnyError, kStrReportAnyError},
    {3, kReportAfterSend, kStrReportAfterSend}, {5, kReportEveryFax, kStrReportEveryFax},
    {6, kReportSendError, kStrReportSendError}, {7, kReportReceiveError, kStrReportReceiveError},
};
// Object 35's.
constexpr Choice kReceiveChoices[] = {{1, kReceiveToPrinter, kStrToPrinter}, {4, kReceiveToPC, kStrToPC}};

// The result points into the table itself, or is null for an unknown value. CheckChoice compares
// addresses, so it must be given a pointer from the same table.
template <std::size_t N>
const Choice* ByValue(const Choice (&table)[N], DWORD value) {
  for (const Choice& c : table)
    if (c.value == value) return &c;
  return nullptr;
}

template <std::size_t N>
const Choice* ByRadio(const Choice (&table)[N], UINT radio) {
  for (const Choice& c : table)
    if (static_cast<UINT>(c.radio) == radio) return &c;
  return nullptr;
}

// Checks the choice's radio (none for no choice) among the table's.
template <std::size_t N>
void CheckChoice(HWND page, const Choice (&table)[N], const Choice* choice) {
  for (const Choice& c : table) ::CheckDlgButton(page, c.radio, &c == choice ? BST_CHECKED : BST_UNCHECKED);
}

// The sheet holds the page: boxes and the wait are the sheet's.
class SheetBusy {
 public:
  explicit SheetBusy(HWND page) : sheet_(::GetParent(page)) {
    if (sheet_) ::EnableWindow(sheet_, FALSE);
  }
  ~SheetBusy() {
    if (sheet_) ::EnableWindow(sheet_, TRUE);
  }
  // A copy would enable the sheet again when it was destroyed, while the original was still meant
  // to hold it disabled.
  SheetBusy(const SheetBusy&) = delete;
  SheetBusy& operator=(const SheetBusy&) = delete;

 private:
  CWaitCursor wait_;
  HWND sheet_;
};

const tagNEBROLinkMapEntry kSettingsLinks[] = {{kReportOff, 6356},        {kReportSendError, 6358},
                                               {kReportReceiveError, 6360}, {kReportAnyError, 6362},
                                               {kReportAfterSend, 6364},  {kReportEveryFax, 6366},
                                               {kPrintDeviceLog, 6368},   {0, 0}};

}  // namespace

// The range entries rely on the numbering in the resource ids: the report radios must lie from
// kReportOff to kReportEveryFax, and the receive radios from kReceiveToPrinter to kReceiveToPC. An
// id inside a range but without a table row is dropped by ByRadio.
BEGIN_MESSAGE_MAP(CFaxLogSettingsPage, CVornePropertyPage)
  ON_COMMAND_RANGE(kReportOff, kReportEveryFax, OnReportRadio)
  ON_COMMAND_RANGE(kReceiveToPrinter, kReceiveToPC, OnReceiveRadio)
  ON_BN_CLICKED(kPrintDeviceLog, OnPrintDeviceLog)
  ON_MESSAGE(kDeviceObjectMessage, OnDeviceObject)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CFaxLogSettingsPage::CFaxLogSettingsPage(DWORD device_id)
    : CVornePropertyPage(kSettingsTemplate, device_id, kSettingsHelp, kSettingsLinks, nullptr, FALSE) {}

CFaxLogSettingsPage::~CFaxLogSettingsPage() { Disconnect(); }

// Connects in two steps and can be called repeatedly: a step already done is skipped. If the
// client registers but the object registration fails, client_ is kept and the next call retries
// only the second step. The page's window must exist, as device messages are sent to it.
bool CFaxLogSettingsPage::Connect() {
  if (!client_) client_ = vdiRegisterClient(kClientName, kClientFlags);
  if (client_ && !registered_) registered_ = vdiPMLRegister(client_, m_hWnd, kDeviceObjectMessage) != 0;
  return registered_;
}

// Undoes Connect in reverse order, the object registration before the client it belongs to.
// Clearing both fields makes further calls harmless, which matters because closing the page can
// reach this from OnOK or OnCancel, then OnDestroy, then the destructor.
void CFaxLogSettingsPage::Disconnect() {
  if (client_ && registered_) vdiPMLUnRegister(client_);
  registered_ = false;
  if (client_) vdiUnregisterClient(client_);
  client_ = 0;
}

BOOL CFaxLogSettingsPage::OnSetActive() {
  // Declared first so that it lasts until the return: the sheet is disabled through both the base
  // call and the device reads.
  SheetBusy busy(m_hWnd);
  BOOL result = CVornePropertyPage::OnSetActive();
  ReadSettings();
  return result;
}

// A value that cannot be read leaves that object's controls as they are.
void CFaxLogSettingsPage::ReadSettings() {
  Connect();
  for (DWORD index : {kReceiveDestination, kReportPrinting}) {
    // The buffer starts at zero, so a value shorter than four bytes still loads correctly: 05 00
    // from the device reads as 05 00 00 00, which is 5.
    BYTE value[4] = {};
    BYTE type = 0;
    DWORD length = 0;
    if (vdiPMLGetObjectValue(client_, index, value, sizeof value, &type, &length) < 0) continue;
    if (index == kReceiveDestination) ShowReceive(lumaro::LoadLE32(value));
    if (index == kReportPrinting) ShowReport(lumaro::LoadLE32(value));
  }
}

// A value without a table row, such as 4, gives a null choice. No row's address matches it, so all
// six radios are unchecked and the explanation goes blank.
void CFaxLogSettingsPage::ShowReport(DWORD value) {
  const Choice* choice = ByValue(kReportChoices, value);
  CheckChoice(m_hWnd, kReportChoices, choice);
  ::SetDlgItemText(m_hWnd, kReportExplanation, LoadText(choice ? choice->text : kStrBlank).c_str());
}

void CFaxLogSettingsPage::ShowReceive(DWORD value) {
  const Choice* choice = ByValue(kReceiveChoices, value);
  CheckChoice(m_hWnd, kReceiveChoices, choice);
  ::SetDlgItemText(m_hWnd, kReceiveExplanation, LoadText(choice ? choice->text : kStrBlank).c_str());
}

bool CFaxLogSettingsPage::WriteChoice(DWORD index, DWORD value, DWORD length, UINT radio, int explanation) {
  BYTE bytes[4];
  // The value is laid out low byte first and `length` says how much of it is sent: report choice 6
  // is stored as 06 00 00 00, and with a length of 2 only 06 00 counts. Every value in the tables
  // fits in the shorter length.
  lumaro::StoreLE32(bytes, value);
  if (Connect() && vdiPMLSetObjectValue(client_, index, bytes, kEnumeration, length, nullptr, 0, nullptr) >= 0)
    return true;
  ShowLogBox(::GetParent(m_hWnd), kNotRespondingBox, m_dwDeviceID, kStrNotResponding, kStrSettingsCaption);
  ::CheckDlgButton(m_hWnd, static_cast<int>(radio), BST_UNCHECKED);
  ::SetDlgItemText(m_hWnd, explanation, LoadText(kStrBlank).c_str());
  return false;
}

void CFaxLogSettingsPage::OnReportRadio(UINT id) {
  const Choice* choice = ByRadio(kReportChoices, id);
  if (!choice) return;
  // The explanation changes only after the device has accepted the value; on failure WriteChoice
  // has already blanked it.
  if (WriteChoice(kReportPrinting, choice->value, kReportLength, id, kReportExplanation))
    ::SetDlgItemText(m_hWnd, kReportExplanation, LoadText(choice->text).c_str());
}

void CFaxLogSettingsPage::OnReceiveRadio(UINT id) {
  const Choice* choice = ByRadio(kReceiveChoices, id);
  if (!choice) return;
  if (WriteChoice(kReceiveDestination, choice->value, kReceiveLength, id, kReceiveExplanation))
    ::SetDlgItemText(m_hWnd, kReceiveExplanation, LoadText(choice->text).c_str());
}

void CFaxLogSettingsPage::OnPrintDeviceLog() {
  // The two failures show different boxes: kNotConnectedBox when no connection could be made,
  // kNotRespondingBox when the request itself failed.
  if (!Connect()) {
    ShowLogBox(::GetParent(m_hWnd), kNotConnectedBox, m_dwDeviceID, kStrNotResponding, kStrSettingsCaption);
    return;
  }
  BYTE request[4];
  lumaro::StoreLE32(request, kPrintFaxLogPage);
  if (vdiPMLSetObjectValue(client_, kInternalPageRequest, request, kEnumeration, kPageRequestLength, nullptr, 0,
                           nullptr) < 0)
    ShowLogBox(::GetParent(m_hWnd), kNotRespondingBox, m_dwDeviceID, kStrNotResponding, kStrSettingsCaption);
}

// The registration ended, or change reports wait: this page shows none of
// them, so they are read and let go.
LRESULT CFaxLogSettingsPage::OnDeviceObject(WPARAM, LPARAM lparam) {
  // Only the registration is dropped here. client_ stays, so the next Connect registers again with
  // the same client.
  if (LOWORD(static_cast<DWORD>(lparam)) == kRegistrationEnded) {
    if (client_) vdiPMLUnRegister(client_);
    registered_ = false;
    return 0;
  }
  // Reading stops when no report is left or a read fails. The limit of 1000 keeps a steady stream
  // of reports from holding the message handler, and with it the window, forever.
  for (int reports = 0; client_ && reports < 1000; ++reports) {
    BYTE buffer[257] = {};
    WORD tag = 0;
    DWORD length = 0;
    BYTE type = 0;
    if (vdiPMLReadTrap(client_, &tag, buffer, 256, &length, &type) <= 0) break;
  }
  return 0;
}

BOOL CFaxLogSettingsPage::OnKillActive() {
  // The connection is released before the base class decides on the page change. If the page stays
  // active after all, the next click connects again.
  Disconnect();
  return CVornePropertyPage::OnKillActive();
}

void CFaxLogSettingsPage::OnOK() {
  Disconnect();
  CVornePropertyPage::OnOK();
}

void CFaxLogSettingsPage::OnCancel() {
  Disconnect();
  CVornePropertyPage::OnCancel();
}

void CFaxLogSettingsPage::OnDestroy() {
  // Runs before the default handling, while the window that the registration names still exists.
  Disconnect();
  Default();
}

}  // namespace faxjournal
