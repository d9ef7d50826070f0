/*
 * Plays the application side of a TWAIN session: it loads the source manager, opens a source,
 * negotiates capabilities and runs the message loop in which the source's requests arrive. Every
 * call goes through the one entry point that OpenManager looks up, with the source as destination
 * in Send and none in SendManager. The order is OpenManager, OpenSource, Enable, Pump, and the
 * destructor unwinds it backwards. Capability values travel in global memory blocks, which are
 * built and decoded here byte by byte.
 */
#include "platform/twain/app/twain_app.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "platform/twain/twain_items.h"
#include "platform/user/modal_loop.h"

namespace lumaro::twain {
namespace {

constexpr char kWindowClass[] = "Lumaro TWAIN application";

LRESULT CALLBACK AppWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// Reads a container the source made, within its block.
void Decode(HGLOBAL handle, TW_UINT16 con_type, CapAnswer& answer) {
  // The block's real size bounds every read below, because the counts inside it come from the
  // source.
  std::size_t size = GlobalSize(handle);
  auto* p = static_cast<const std::uint8_t*>(GlobalLock(handle));
  if (!p) return;
  answer.con_type = con_type;
  if (size >= 2) answer.item_type = LoadLE16(p);
  // A size of 0 for the item type makes the loop below collect nothing.
  unsigned item = ItemSize(answer.item_type);
  std::size_t first = 0, count = 0;
  if (con_type == TWON_ONEVALUE && size >= sizeof(TW_ONEVALUE)) {
    first = kOneValueItemOffset, count = 1;
  } else if (con_type == TWON_ENUMERATION && size >= kEnumerationItemsOffset) {
    // The fields follow a 16-bit type without padding, so the 32-bit values at 2, 6 and 10 are not
    // aligned and are loaded bytewise. SetEnumeration writes the same layout.
    count = LoadLE32(p + 2);
    answer.current_index = LoadLE32(p + 6);
    answer.default_index = LoadLE32(p + 10);
    first = kEnumerationItemsOffset;
  } else if (con_type == TWON_ARRAY && size >= kArrayItemsOffset) {
    count = LoadLE32(p + 2);
    first = kArrayItemsOffset;
  }
  // Stops at the last item that lies wholly in the block, whatever count claims. With first 14,
  // items of 2 bytes and a size of 19, two items are read, since a third would end at 20.
  for (std::size_t i = 0; item && i < count && first + (i + 1) * item <= size; ++i)
    answer.items.push_back(LoadItem(p + first + i * item, answer.item_type));
  GlobalUnlock(handle);
}

}  // namespace

// A log that does not exist yet gives an empty list.
std::vector<std::string> DsmLog() {
  std::ifstream in(std::filesystem::path(SystemRootDirectory()) / "twain" / "dsm.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TwainApp::TwainApp(const std::string& product_name) {
  WNDCLASS wc{};
  wc.lpfnWndProc = AppWindowProc;
  wc.lpszClassName = kWindowClass;
  RegisterClass(&wc);
  // Serves as the parent handed to the manager and the source, and as the target of the message
  // that Pump posts to itself.
  window_ = CreateWindow(kWindowClass, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  identity_.Version.MajorNum = 1;
  identity_.Version.Language = TWLG_USA;
  identity_.Version.Country = TWCY_USA;
  std::strncpy(identity_.Version.Info, "1.0", sizeof identity_.Version.Info - 1);
  identity_.ProtocolMajor = TWON_PROTOCOLMAJOR;
  identity_.ProtocolMinor = TWON_PROTOCOLMINOR;
  identity_.SupportedGroups = DG_CONTROL | DG_IMAGE;
  std::strncpy(identity_.Manufacturer, "Lumaro", sizeof identity_.Manufacturer - 1);
  std::strncpy(identity_.ProductFamily, "Tests", sizeof identity_.ProductFamily - 1);
  std::memcpy(identity_.ProductName, product_name.data(), std::min(product_name.size(), sizeof identity_.ProductName));
}

// The order matters: the source is disabled and closed while the manager is open, the library is
// unloaded only after the last call through entry_, and the window goes last because the closing
// calls still pass it as parent.
TwainApp::~TwainApp() {
  if (source_open_) {
    Disable();
    CloseSource();
  }
  CloseManager();
  if (manager_) FreeLibrary(manager_);
  DestroyWindow(window_);
}

bool TwainApp::OpenManager() {
  // A repeated call reuses the loaded library, so the single FreeLibrary in the destructor
  // balances it.
  if (!manager_) manager_ = LoadLibrary("TWAIN_32.DLL");
  if (!manager_) return false;
  entry_ = reinterpret_cast<DSMENTRYPROC>(GetProcAddress(manager_, "DSM_Entry"));
  if (!entry_) return false;
  HWND parent = window_;
  manager_open_ = entry_(&identity_, nullptr, DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent) == TWRC_SUCCESS;
  return manager_open_;
}

void TwainApp::CloseManager() {
  // Makes a second close harmless, as when a test closes the manager and the destructor follows.
  if (!manager_open_) return;
  HWND parent = window_;
  entry_(&identity_, nullptr, DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent);
  manager_open_ = false;
}

std::vector<TW_IDENTITY> TwainApp::Sources() {
  std::vector<TW_IDENTITY> found;
  TW_IDENTITY one{};
  // The first code other than success ends the list, be it the normal end or a failure; without a
  // manager the result is empty.
  for (TW_UINT16 rc = SendManager(DG_CONTROL, DAT_IDENTITY, MSG_GETFIRST, &one); rc == TWRC_SUCCESS;
       rc = SendManager(DG_CONTROL, DAT_IDENTITY, MSG_GETNEXT, &one))
    found.push_back(one);
  return found;
}

TW_UINT16 TwainApp::OpenSource(const std::string& product_name) {
  source_ = TW_IDENTITY{};
  // One byte less than the field is copied at most, so the cleared structure keeps its terminating
  // zero and longer names are cut.
  std::memcpy(source_.ProductName, product_name.data(), std::min(product_name.size(), sizeof source_.ProductName - 1));
  // The manager gets source_ itself, so whatever it fills in is what Send later passes as the
  // destination.
  TW_UINT16 rc = SendManager(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source_);
  source_open_ = rc == TWRC_SUCCESS;
  return rc;
}

TW_UINT16 TwainApp::CloseSource() {
  TW_UINT16 rc = SendManager(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source_);
  // After a refused close the source still counts as open, and the destructor tries again.
  if (rc == TWRC_SUCCESS) source_open_ = false;
  return rc;
}

TW_UINT16 TwainApp::Send(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
  return entry_ ? entry_(&identity_, &source_, group, argument, message, data) : TWRC_FAILURE;
}

TW_UINT16 TwainApp::SendManager(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
  return entry_ ? entry_(&identity_, nullptr, group, argument, message, data) : TWRC_FAILURE;
}

TW_UINT16 TwainApp::Condition() {
  TW_STATUS status{};
  // 0xFFFF marks that the status query itself failed, in place of a condition code.
  if (Send(DG_CONTROL, DAT_STATUS, MSG_GET, &status) != TWRC_SUCCESS) return 0xFFFF;
  return status.ConditionCode;
}

CapAnswer TwainApp::Query(TW_UINT16 cap, TW_UINT16 message) {
  CapAnswer answer;
  TW_CAPABILITY capability{cap, 0, HGLOBAL()};
  answer.result = Send(DG_CONTROL, DAT_CAPABILITY, message, &capability);
  if (answer.result != TWRC_SUCCESS) {
    // Asked for at once, before another call to the source can replace the condition of this
    // failure.
    answer.condition = Condition();
    return answer;
  }
  if (capability.hContainer) {
    Decode(capability.hContainer, capability.ConType, answer);
    // The source allocated the container but the application owns it after a successful query, so
    // it is released once its items are copied.
    GlobalFree(capability.hContainer);
  }
  return answer;
}

// The container stays the caller's: SetOneValue and SetEnumeration free their own block
// afterwards, so only a different handle put in its place may be freed here.
TW_UINT16 TwainApp::SetContainer(TW_UINT16 cap, TW_UINT16 con_type, HGLOBAL container) {
  TW_CAPABILITY capability{cap, con_type, container};
  TW_UINT16 rc = Send(DG_CONTROL, DAT_CAPABILITY, MSG_SET, &capability);
  // A source that answers a set with a container hands it to the application.
  if (capability.hContainer && capability.hContainer != container) GlobalFree(capability.hContainer);
  return rc;
}

TW_UINT16 TwainApp::SetOneValue(TW_UINT16 cap, TW_UINT16 item_type, TW_UINT32 item) {
  // Zeroed memory leaves the rest of the item field 0 when the type is narrower than 32 bits.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(TW_ONEVALUE));
  auto* p = static_cast<std::uint8_t*>(GlobalLock(h));
  StoreLE16(p, item_type);
  StoreItem(p + kOneValueItemOffset, item_type, item);
  GlobalUnlock(h);
  TW_UINT16 rc = SetContainer(cap, TWON_ONEVALUE, h);
  GlobalFree(h);
  return rc;
}

TW_UINT16 TwainApp::SetEnumeration(TW_UINT16 cap, TW_UINT16 item_type, const std::vector<TW_UINT32>& items,
                                   TW_UINT32 current_index, TW_UINT32 default_index) {
  // A type without a known size gets 4 bytes per item, so the block still has room for every
  // entry; three items of a 2-byte type take 6 bytes after the header.
  unsigned size = ItemSize(item_type) ? ItemSize(item_type) : 4;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kEnumerationItemsOffset + items.size() * size);
  auto* p = static_cast<std::uint8_t*>(GlobalLock(h));
  StoreLE16(p, item_type);
  StoreLE32(p + 2, static_cast<TW_UINT32>(items.size()));
  StoreLE32(p + 6, current_index);
  StoreLE32(p + 10, default_index);
  for (std::size_t i = 0; i < items.size(); ++i) StoreItem(p + kEnumerationItemsOffset + i * size, item_type, items[i]);
  GlobalUnlock(h);
  TW_UINT16 rc = SetContainer(cap, TWON_ENUMERATION, h);
  GlobalFree(h);
  return rc;
}

TW_UINT16 TwainApp::Enable(bool show_ui, bool modal_ui, TW_BOOL* modal_back) {
  TW_USERINTERFACE ui{static_cast<TW_BOOL>(show_ui), static_cast<TW_BOOL>(modal_ui), HandleCast<HANDLE>(window_)};
  TW_UINT16 rc = Send(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui);
  // The source may change ModalUI in the structure, so the value is read after the call, whatever
  // the result.
  if (modal_back) *modal_back = ui.ModalUI;
  return rc;
}

TW_UINT16 TwainApp::Disable() {
  TW_USERINTERFACE ui{0, 0, HandleCast<HANDLE>(window_)};
  return Send(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
}

// An owned dialog is neither a top-level nor a child window to the window
// enumerations; it is found from the focus, which a shown dialog takes.
HWND TwainApp::ShownDialog() const {
  for (HWND w : {GetFocus(), GetActiveWindow()}) {
    // The focus is usually on a control inside the dialog, so the walk climbs through the parents
    // until it meets a visible dialog that belongs directly to window_. The active window is the
    // second starting point.
    for (; w && w != window_; w = GetParent(w)) {
      char cls[64] = "";
      GetClassName(w, cls, sizeof cls);
      if (std::strcmp(cls, kDialogClass) == 0 && IsWindowVisible(w) && GetParent(w) == window_) return w;
    }
  }
  return HWND();
}

TW_UINT16 TwainApp::ProcessEvent(MSG& msg, TW_UINT16* message_out) {
  // Starts at MSG_NULL so that a source which leaves the field alone reports no request.
  TW_EVENT event{&msg, MSG_NULL};
  TW_UINT16 rc = Send(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
  if (message_out) *message_out = event.TWMessage;
  return rc;
}

bool TwainApp::Pump(int limit_ms, const std::function<bool()>& done) {
  // Only requests that arrive during this call end it; earlier ones stay in the list without
  // counting.
  std::size_t heard = requests.size();
  DWORD start = GetTickCount();
  // A request the manager kept while another loop ran (a scripted click's)
  // has had its wake-up dispatched there: one message of our own collects it.
  if (source_open_) PostMessage(window_, WM_NULL, 0, 0);
  for (;;) {
    if (requests.size() > heard || (done && done())) return true;
    // The unsigned difference survives a wrap of the tick counter: from 0xFFFFFFF0 to 0x10 gives
    // 32 ms. The test above comes first, so a limit of 0 can still succeed.
    if (static_cast<int>(GetTickCount() - start) >= limit_ms) return false;
    MSG msg{};
    if (!PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      user::WaitForMessages(10);
      continue;
    }
    TW_UINT16 message = MSG_NULL;
    // While a source is open it must see every message before dispatch, for that is how it handles
    // its own windows and passes requests on.
    TW_UINT16 rc = source_open_ ? ProcessEvent(msg, &message) : TWRC_NOTDSEVENT;
    // The source has consumed this message, so dispatching it too would handle it twice. MSG_NULL
    // here means it was consumed without a request.
    if (rc == TWRC_DSEVENT) {
      if (message != MSG_NULL) requests.push_back(message);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace lumaro::twain
