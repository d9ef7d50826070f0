// homebase's process tests with requester processes: each requester's
// window, the replies it got and the buttons pressed in the boxes homebase
// shows it.
#pragma once

#include <string>
#include <vector>

#include "apps/homebase/tests/homebase_fixture.h"
#include "apps/homebase/tests/remote_dialogs.h"

namespace homebase::test {

class RequesterTest : public HomebaseTest {
 protected:
  // The requester `name`'s window, once it has posted its request.
  static HWND RequesterWindow(const std::string& name) {
    HWND w = nullptr;
    EXPECT_TRUE(Until([&] { return HasLine(name, "posted") && (w = FindWindow("HomebaseRequester", name.c_str())); }))
        << name << " did not post";
    return w;
  }
  // The reply lines ("WPARAM LPARAM") the requester `name` got so far.
  static std::vector<std::string> Replies(const std::string& name) {
    std::vector<std::string> replies;
    for (const std::string& l : TestLogLines(name))
      if (l.rfind("got 4000 ", 0) == 0) replies.push_back(l.substr(9));
    return replies;
  }
  static bool Replied(const std::string& name) { return !Replies(name).empty(); }
  static bool Press(HWND box, const std::string& label) {
    if (PressButton(box, label)) return true;
    ADD_FAILURE() << "no button " << label << " in " << DialogTexts(box);
    return false;
  }
};

}  // namespace homebase::test
