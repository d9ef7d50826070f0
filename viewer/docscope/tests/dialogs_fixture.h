// What the dialog tests share: the program's resources, the stand-in link
// service (which logs each link it is asked for), running a dialog with a
// scripted person in front of it, and reading what a dialog shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/testing/test_root.h"

namespace docscope_test {

class DialogsTest : public lumaro::test::RootedTest {
 public:
  static std::string Text(HWND window);
  static std::string ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  static bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
  // A combo box's or list box's items joined by "|", each ended by one.
  static std::string ComboItems(HWND dialog, int id);
  static std::string ListItems(HWND dialog, int id);
  // Runs the dialog modally with `act` as the person; its DoModal answer.
  // `act` closes it (OK, Cancel); one that does not ends it by time-out (-1).
  static INT_PTR Run(CDialog& dialog, const std::function<void(HWND)>& act);

 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the dialog's picture to the test's temporary folder as `name`.
  static void WritePicture(HWND dialog, const std::string& name);

  // The links the service was asked for, in order ("7039 7036 ..."), with
  // `devices` each with its device ("7034@3").
  std::string Links(bool devices = false) const;
  // The message boxes shown so far, their texts in order.
  static std::vector<std::string> MessageTexts();
};

}  // namespace docscope_test
