// What the copy's device tests share: the simulated device set up for a
// PC-assisted copy (devwatch's copy device fixture), a host window in this
// process that hands the transfers' 2030 and 2031 to the copy as the main
// program's window does, a requester window that keeps every reply, the
// device's shared objects, and the copy dialog and boxes answered as a
// person would.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/devwatch/tests/copy_device_fixture.h"
#include "apps/homebase/copy/copy_ids.h"
#include "apps/homebase/copy/pc_copy.h"
#include "apps/homebase/requests/tests/box_buttons.h"
#include "devgate/tests/devgate_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"
#include "scan/scanface/scanface_ids.h"

namespace homebase::test {

inline constexpr UINT kReplyMessage = WM_USER + 612;
inline constexpr DWORD kDevice = 12345;
inline constexpr LONG kActiveUiCopyBit = 0x10;
inline constexpr LONG kActiveTaskCopyBit = 0x04;
inline constexpr LONG kAdfEmpty = 1, kAdfLoaded = 2;

// A box as a person saw it: its headline (the caption text) and its text.
struct SeenBox {
  std::string headline, text;
};

// The program's client of the library, bound to the installed device,
// with a window of this process standing for the device manager program.
class CopyClientTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5150;
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(ProductSections());
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    client_ = vdiRegisterClient("homebase", 0);
    ASSERT_NE(client_, 0u);
  }
  void TearDown() override {
    vdiUnregisterClient(client_);
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  virtual std::string ProductSections() { return ""; }
  std::unique_ptr<devgate::test::FakeManager> manager_;
  VdiClient client_ = 0;
};

class PcCopyTest : public devwatch::test::CopyDeviceFixture<CopyClientTest> {
 protected:
  // Within [Product Baselines]: up to 99 copies, collation offered.
  std::string ProductSections() override {
    return std::string(devwatch::test::kCopyDeviceSections) + "CopyCopies=99\nCopyCollation=1\n";
  }
  void SetUp() override {
    CopyDeviceFixture::SetUp();
    PrepareCopyDevice();
    active_ = this;
    dialog_answer_.reset();
    upload_answer_.reset();
    download_answer_.reset();
    dialog_sets_its_bit_ = false;
    uploads_ = downloads_ = 0;
    destroyed_.clear();
    RegisterWindowClass("homebase copy host", HostProc);
    RegisterWindowClass("homebase copy requester", RequesterProc);
    host_ = CreateWindow("homebase copy host", "QXLStartWindow", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    requester_ =
        CreateWindow("homebase copy requester", "requester", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(vdiPMLRegister(client_, host_, 2032), 0u);
    for (const char* n : {"ActiveUI", "ActiveTask", "ADFState", "DeviceConnect"}) objects_[n] = ObjRegisterObject(n, kDevice);
    ASSERT_EQ(ObjSetTrapEventMsg(objects_.at("DeviceConnect"), OBJ_EVENT_SET, host_, kDeviceConnectTrap, 0), 0);
    SetObject("DeviceConnect", 1);
    SetObject("ADFState", kAdfLoaded);
    copy_ = std::make_unique<PcCopy>(CopyContext{host_, client_, kDevice, GetModuleHandle(nullptr)});
    copy_->SetCopyCalls(CopyCalls{CountedDialog, CountedUpload, CountedDownload, CountedDestroy});
    lumaro::dialog::SetModalResponder([this](HWND dialog) { Respond(dialog); }, 20000);
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    copy_.reset();
    for (auto& [n, r] : objects_) ObjUnregisterObject(r);
    vdiPMLUnRegister(client_);
    DestroyWindow(requester_);
    DestroyWindow(host_);
    active_ = nullptr;
    CopyDeviceFixture::TearDown();
  }

  static void RegisterWindowClass(const char* name, WNDPROC proc) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterClass(&wc);
  }
  static LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (active_ && active_->copy_) {
      // The trap of "DeviceConnect", as the main program's window has it.
      if (msg == kDeviceConnectTrap && lparam == 2) active_->copy_->Abort();
      if (msg == kUploadDone) active_->copy_->OnUploadDone(wparam, lparam);
      if (msg == kDownloadDone) active_->copy_->OnDownloadDone(wparam, lparam);
      if (msg == kCopyRequest) active_->copy_->OnRequest(HWND::FromValue(static_cast<std::uint32_t>(wparam)),
                                                         static_cast<UINT>(lparam));
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  static LRESULT CALLBACK RequesterProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (active_ && msg == kReplyMessage) active_->replies_.push_back(static_cast<int>(wparam));
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }

  // Posts 3026 as a requester of another program does.
  void RequestCopy() {
    PostMessage(host_, kCopyRequest, static_cast<WPARAM>(requester_.Value()), static_cast<LPARAM>(kReplyMessage));
  }
  // Requests a copy and serves the windows until it has ended; false when
  // it did not end.
  bool RunCopy(int limit_ms = 60000) {
    const std::size_t before = replies_.size();
    RequestCopy();
    bool started = lumaro::user::PumpMessagesUntil([&] { return copy_->Busy() || replies_.size() > before; }, 10000);
    bool ended = started && lumaro::user::PumpMessagesUntil([&] { return !copy_->Busy(); }, limit_ms);
    return ended && AwaitReplies(before + 1);
  }
  // Serves the windows until the requester holds `count` replies (posted
  // ones arrive late on a loaded machine), then a little longer for any
  // reply too many.
  bool AwaitReplies(std::size_t count) {
    bool got = lumaro::user::PumpMessagesUntil([&] { return replies_.size() >= count; }, 20000);
    Pump(50);
    return got;
  }
  static void Pump(int ms) { lumaro::user::PumpMessagesUntil([] { return false; }, ms); }

  void SetObject(const std::string& name, LONG value) { ObjSetValueInt(objects_.at(name), value, HWND()); }
  LONG Object(const std::string& name) {
    WORD type = 0;
    LONG v = -1;
    ObjGetValue(objects_.at(name), &type, &v, sizeof v);
    return v;
  }

  // The copy dialog: `on_dialog_` acts on it (OK by default); every other
  // modal dialog is a box, kept and answered with the next of
  // `box_answers_` (OK once they are used up), after `on_box_`.
  void Respond(HWND dialog) {
    char caption[256] = "";
    GetWindowText(dialog, caption, sizeof caption);
    if (std::string(caption).find("Copy Settings") != std::string::npos) {
      ++dialogs_;
      active_ui_in_dialog_ = Object("ActiveUI");
      requester_enabled_in_dialog_ = IsWindowEnabled(requester_) != FALSE;
      if (on_dialog_) on_dialog_(dialog);
      else lumaro::dialog::ClickDlgItem(dialog, IDOK);
      return;
    }
    boxes_.push_back({Item(dialog, 1501), Item(dialog, 1503)});
    if (on_box_) on_box_(dialog);
    int answer = IDOK;
    if (!box_answers_.empty()) {
      answer = box_answers_.front();
      box_answers_.pop_front();
    }
    ClickBoxButton(dialog, answer);
  }
  static std::string Item(HWND dialog, int id) {
    char text[1024] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  // The copy sheet's page that holds the number of copies.
  static HWND CopiesPage(HWND sheet) {
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (IsWindowVisible(c) && GetDlgItem(c, scanface::kCopiesEdit)) return c;
    return HWND();
  }
  // Types the number of copies and sets collation as a person does.
  static void ChooseCopies(HWND sheet, int copies, bool collate) {
    HWND page = CopiesPage(sheet);
    ASSERT_TRUE(page);
    HWND edit = GetDlgItem(page, scanface::kCopiesEdit);
    lumaro::dialog::Click(edit);
    SendMessage(edit, EM_SETSEL, 0, -1);
    lumaro::dialog::PressKey(VK_DELETE);
    lumaro::dialog::TypeText(std::to_string(copies));
    bool checked = IsDlgButtonChecked(page, scanface::kCollateBox) == BST_CHECKED;
    if (checked != collate) lumaro::dialog::ClickDlgItem(page, scanface::kCollateBox);
  }
  std::vector<std::string> Headlines() const {
    std::vector<std::string> out;
    for (const SeenBox& b : boxes_) out.push_back(b.headline);
    return out;
  }

  // The copy's calls, counted, each with a stand-in answer when a test
  // gives one: the dialog (filling the record with `dialog_record_`), the
  // upload and the download (a made-up transfer when they succeed).
  static LONG CountedDialog(HWND owner, CopySettings* record, DWORD device) {
    if (!dialog_answer_) return DisplayCopyUI(owner, record, device);
    if (dialog_sets_its_bit_) vdiUIMSetCopyPommetUIObject(active_->client_, TRUE);
    *record = dialog_record_;
    return *dialog_answer_;
  }
  static VdiError CountedUpload(VdiClient client, HWND window, UINT message, WORD events, WORD copies, WORD content,
                                WORD contrast, WORD scale, BOOL collate, DWORD quality, DWORD media, SHORT max_pages,
                                HWND* transfer) {
    ++uploads_;
    if (!upload_answer_)
      return vdiUpDnUploadCopy(client, window, message, events, copies, content, contrast, scale, collate, quality,
                               media, max_pages, transfer);
    if (*upload_answer_ >= 0) *transfer = kMadeUpUpload;
    return *upload_answer_;
  }
  static VdiError CountedDownload(VdiClient client, HWND window, UINT message, WORD events, WORD copies,
                                  WORD content, WORD contrast, WORD scale, BOOL collate, DWORD quality, DWORD media,
                                  HWND* transfer) {
    ++downloads_;
    if (!download_answer_)
      return vdiUpDnDownloadCopy(client, window, message, events, copies, content, contrast, scale, collate, quality,
                                 media, transfer);
    if (*download_answer_ >= 0) *transfer = kMadeUpDownload;
    return *download_answer_;
  }
  static VdiError CountedDestroy(HWND transfer) {
    destroyed_.push_back(transfer);
    if (transfer == kMadeUpUpload || transfer == kMadeUpDownload) return 0;
    return vdiUpDnDestroy(transfer);
  }
  static constexpr HWND kMadeUpUpload = HWND::FromValue(0x7E000001u);
  static constexpr HWND kMadeUpDownload = HWND::FromValue(0x7E000002u);
  static constexpr UINT kDeviceConnectTrap = 2027;
  static inline std::optional<LONG> dialog_answer_;
  static inline CopySettings dialog_record_{2, 100, 1, 1, 2, 0, 0};
  static inline bool dialog_sets_its_bit_ = false;
  static inline std::optional<VdiError> upload_answer_, download_answer_;
  static inline int uploads_ = 0, downloads_ = 0;
  static inline std::vector<HWND> destroyed_;

  static inline PcCopyTest* active_ = nullptr;
  HWND host_{}, requester_{};
  std::map<std::string, ObjRegistration> objects_;
  std::unique_ptr<PcCopy> copy_;
  std::vector<int> replies_;
  std::vector<SeenBox> boxes_;
  std::deque<int> box_answers_;
  std::function<void(HWND)> on_dialog_, on_box_;
  int dialogs_ = 0;
  LONG active_ui_in_dialog_ = -1;
  bool requester_enabled_in_dialog_ = true;
};

}  // namespace homebase::test
