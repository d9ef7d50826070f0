// The maintenance procedures' tests: the model-37 printer with a scripted
// encapsulator, its status server monitoring for a page window, the status
// monitor's alerts recorded, and every dialog answered in turn by a list of
// clicks (one list per dialog).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxwin.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/message_box.h"
#include "platform/windows.h"
#include "printing/toolbox/carepanel/maintenance/procedure_steps.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/status_server.h"
#include "printing/toolbox/carepanel/tests/scripted_encapsulator.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"

namespace carepanel_test {

// A dialog as the responder saw it: its caption and the text of control 100.
struct SeenDialog {
  std::string caption, text;
};

// A test fills answers_ first, then calls a procedure with Context(). The scripted encapsulator
// records the requests while the responders record dialogs and message boxes, so the checks read
// those lists once the call returns.
class MaintenanceTest : public ScriptedPrinterTest {
 protected:
  void SetUp() override {
    ScriptedPrinterTest::SetUp();
    ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
    AfxSetInstanceHandle(GetModuleHandle(nullptr));
    ASSERT_TRUE(lumaro::SetRootClockScale(50));  // the 12 s pump passes in a quarter second
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "CpMaintenancePage";
    RegisterClass(&wc);
    page_ = CreateWindowEx(0, "CpMaintenancePage", "", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
    WNDCLASS main{};
    main.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      // A window procedure must be a plain function pointer, so this lambda cannot capture the
      // fixture and finds the recording list through the static MainMessages(). A null pointer
      // there means no test is recording.
      if (m == 1040 && MainMessages() != nullptr) MainMessages()->push_back(MSG{w, m, wp, lp, 0, {}});
      return DefWindowProc(w, m, wp, lp);
    };
    main.lpszClassName = "CpMaintenanceMain";
    RegisterClass(&main);
    MainMessages() = &mainMessages_;
    main_ = CreateWindowEx(0, "CpMaintenanceMain", "", WS_POPUP, 0, 0, 0, 0, HWND(), HMENU(), HINSTANCE(), nullptr);
    // The server is given main_ here and page_ below, so both windows have to exist before this
    // point.
    server_ = std::make_unique<carepanel::StatusServer>(entry_, carepanel::SelectModelRecord(37), main_);
    ASSERT_TRUE(server_->Create());
    ASSERT_TRUE(server_->StartMonitoring(page_, 1054));
    printer_.encapsulator->photoPen = 0;
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT style) {
      // The icon is a multi-bit field: MB_ICONEXCLAMATION is 0x30 and shares bits with the stop
      // icon 0x10 and the question icon 0x20. Comparing the whole mask keeps those two from being
      // recorded with the "!" mark.
      boxes_.push_back(caption + " | " + text + ((style & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION ? " | !" : ""));
      return IDOK;
    });
    lumaro::dialog::SetModalResponder(
        [this](HWND dialog) {
          // Caption and text are read before any click, because a click may destroy the dialog.
          // The zeroed buffers leave an empty string when there is nothing to read, and longer
          // texts are cut to 127 and 255 characters.
          char caption[128] = {}, text[256] = {};
          GetWindowText(dialog, caption, sizeof caption);
          GetDlgItemText(dialog, 100, text, sizeof text);
          seen_.push_back({caption, text});
          // The hook runs before the answer is taken, so it can still change answers_ for this
          // same dialog.
          if (onDialog_) onDialog_(dialog);
          std::vector<int> clicks;
          // With no list left, nothing is clicked here, yet the dialog is still counted in seen_.
          if (!answers_.empty()) {
            clicks = answers_.front();
            answers_.pop_front();
          }
          for (int id : clicks) {
            // A click can close the dialog, in which case the remaining ids of its list are
            // dropped and do not pass on to the next dialog.
            if (!IsWindow(dialog)) break;
            lumaro::dialog::ClickDlgItem(dialog, id);
          }
        },
        20000);
  }
  void TearDown() override {
    // Both responders capture this fixture, so they are removed before anything they use goes
    // away. The server goes before the windows it was given, and the static list pointer is
    // cleared because mainMessages_ ends with the fixture.
    lumaro::dialog::ClearModalResponder();
    lumaro::SetMessageBoxResponder(nullptr);
    server_.reset();
    DestroyWindow(page_);
    DestroyWindow(main_);
    MainMessages() = nullptr;
    carepanel::DeleteButtonFaceBrush();
    ScriptedPrinterTest::TearDown();
  }
  carepanel::ProcedureContext Context(std::uint16_t model) {
    carepanel::ProcedureContext context;
    // The context points at the live record of entry_, so state a procedure writes there is
    // visible to the test. The model may differ from the 37 the server was created with.
    context.record = &entry_.Record();
    context.model = carepanel::SelectModelRecord(model);
    context.modelNumber = model;
    context.mainWindow = main_;
    context.parent = page_;
    return context;
  }
  std::vector<std::string>& Requests() { return printer_.encapsulator->requests; }
  // Only the recordings are emptied. Scripted answers, hooks, controlAnswers and mainMessages_
  // keep their contents, so a loop over cases has to reset those it uses.
  void Clear() {
    printer_.encapsulator->requests.clear();
    printer_.encapsulator->requestTicks.clear();
    seen_.clear();
    boxes_.clear();
  }
  // The root-clock time between two recorded requests.
  std::uint32_t TicksBetween(std::size_t from, std::size_t to) const {
    // An index past the end yields 0, so a missing request fails a minimum-time check instead of
    // reading outside the vector.
    const auto& ticks = printer_.encapsulator->requestTicks;
    return to < ticks.size() && from < ticks.size() ? ticks[to] - ticks[from] : 0;
  }
  // The messages 1040 posted to the main window, handled or still queued.
  std::vector<MSG> Posted(UINT message) {
    // PostMessage only queues, so the queue is drained first and the window procedure gets to
    // record what was waiting. The list is not emptied afterwards: a second call returns the
    // earlier messages again.
    MSG msg;
    while (PeekMessage(&msg, main_, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    std::vector<MSG> out;
    for (const MSG& m : mainMessages_)
      if (m.message == message) out.push_back(m);
    return out;
  }
  // Returning a reference to the static pointer lets SetUp and TearDown assign it while the window
  // procedure reads it.
  static std::vector<MSG>*& MainMessages() {
    static std::vector<MSG>* messages = nullptr;
    return messages;
  }

  HWND page_, main_;
  std::unique_ptr<carepanel::StatusServer> server_;
  // Lists are taken from the front, one per dialog, and the ids in a list are clicked in order.
  std::deque<std::vector<int>> answers_;
  std::vector<SeenDialog> seen_;
  std::vector<std::string> boxes_;
  std::function<void(HWND)> onDialog_;
  std::vector<MSG> mainMessages_;
};

}  // namespace carepanel_test
