// Starts the viewer's application object in this process under the test's
// own root (the simulated device's product INI, the image and cover-page
// directories), with the imaging reports recorded instead of shown, and
// ends it at the end; helpers make image files with outside tools.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/test_root.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"

namespace docscope_test {

inline constexpr const char* kProductIni = "C:\\Program Files\\Lumaro\\prodinfo.ini";
inline constexpr const char* kImageDir = "C:\\Lumaro\\Images";
inline constexpr const char* kCoverDir = "C:\\Lumaro\\CoverPgs";

// One imaging report the viewer made: its code (as shown) and location.
struct Report {
  long code;
  long location;
};
std::vector<Report>& Reports();

class ViewerTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // InitInstance's answer for the arguments.
  BOOL Start(const std::string& arguments);
  // Ends the program as its loop would: the main window goes, then ExitInstance.
  void Stop();

  CViewrApp& App() { return *app_; }
  CMainFrame* Frame() const { return CMainFrame::Get(); }
  CViewrDoc* ActiveDoc() const { return CViewrDoc::GetActiveViewrDoc(); }
  // Sends a menu command to the main frame, as a click on its item does, and lets it settle.
  void Command(UINT id);
  // Pumps the queue and runs the idle work (bars brought up to date).
  void Settle();

  std::string Host(const std::string& windows_path) const { return root_.HostPath(windows_path); }
  // Runs a shell command line; false when it fails.
  static bool Shell(const std::string& command);
  // A file of `pages` pages made by ImageMagick at `windows_path`: each page
  // white with a black bar at a height that gives its number.
  void MakeImage(const std::string& windows_path, int pages, const std::string& options = "");
  bool WriteWindowPng(const std::string& windows_path) const;

  std::unique_ptr<CViewrApp> app_;
  std::string arguments_;
};

}  // namespace docscope_test
