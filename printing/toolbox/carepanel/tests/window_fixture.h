// The toolbox's windows run in the test's process: model-37 printers with
// the model-37 capability file (or one of the test's), the application
// started on a command line, pages switched by clicks on the tabs, and
// windows written to PNG files that ImageMagick reads.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/dialog/tab_control.h"
#include "platform/paint/paint.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/toolbox/carepanel/drawing/button_face_brush.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"
#include "printing/toolbox/carepanel/toolbox_app.h"
#include "printing/toolbox/carepanel/toolbox_sheet.h"
#include "printing/toolbox/carepanel/toolbox_state.h"

namespace carepanel_test {

inline constexpr const char* kInkQxc = "C:\\INK.QXC";

class ToolboxWindowTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(INK_QXC_PATH, root_.HostPath(kInkQxc));
    ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));  // alerts are recorded, never waited on
    AfxSetInstanceHandle(GetModuleHandle(nullptr));
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    if (app_ != nullptr) app_->ExitInstance();
    app_.reset();
    // The closed sheet posted the quit message the program's loop ends on.
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    }
    carepanel::DeleteButtonFaceBrush();
  }
  void Printer(const std::u16string& name, const std::u16string& port, const std::string& qxc = "~C:\\INK.QXC") {
    DefineModelPrinter(name, port, "Lumaro QX 2040", qxc);
  }
  bool Start(const std::u16string& line) {
    app_ = std::make_unique<carepanel::CToolboxApp>();
    return app_->Start(line);
  }
  carepanel::CToolboxSheet& Sheet() { return *app_->Sheet(); }
  HWND Window() { return app_->Sheet()->GetSafeHwnd(); }
  HWND Page() { return Sheet().GetActivePage()->GetSafeHwnd(); }
  static void Pump(int ms = 50) {
    for (int i = 0; i < ms / 10; ++i) {
      MSG msg;
      while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
      Sleep(10);
    }
  }
  void ClickTab(int index) {
    HWND tabs = Sheet().GetTabControlWindow();
    RECT r{};
    SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    lumaro::dialog::Click(tabs, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    Pump();
  }
  // Writes the window as PNG into LUMARO_TOOLBOX_IMAGES (kept to look at),
  // else into the test's root.
  std::string Png(HWND window, const std::string& name) {
    const char* folder = std::getenv("LUMARO_TOOLBOX_IMAGES");
    const std::string path = (folder && *folder ? std::string(folder) : root_.path()) + "/" + name + ".png";
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(window, path)) << name;
    return path;
  }
  // How many pixels of the picture's marker colour (200, id / 256, id % 256)
  // ImageMagick finds in the PNG.
  static int MarkerPixels(const std::string& png, int id) {
    const std::string colour = "rgb(200," + std::to_string(id / 256) + "," + std::to_string(id % 256) + ")";
    const std::string command = "convert '" + png + "' -fill black +opaque '" + colour + "' -fill white -opaque '" +
                                colour + "' -format '%[fx:round(mean*w*h)]' info: 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char text[64] = {};
    const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
    pclose(pipe);
    return read ? std::atoi(text) : -1;
  }

  std::unique_ptr<carepanel::CToolboxApp> app_;
};

}  // namespace carepanel_test
