// Answers the library's message boxes as a user would, keeping what each
// showed: its headline and its message, read from the box's controls.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/windows.h"

namespace devgate::test {

struct ShownBox {
  std::string headline;
  std::string text;
};

class BoxAnswers {
 public:
  // Each box is answered by the next of `answers` (IDOK, IDCANCEL), and by
  // `otherwise` once they are used up; `on_box` (may be empty) runs first.
  explicit BoxAnswers(std::deque<int> answers = {}, int otherwise = IDOK, std::function<void()> on_box = {})
      : answers_(std::move(answers)), otherwise_(otherwise), on_box_(std::move(on_box)) {
    lumaro::dialog::SetModalResponder([this](HWND box) {
      shown_.push_back({Item(box, kHeadlineControl), Item(box, kMessageControl)});
      if (on_box_) on_box_();
      int answer = otherwise_;
      if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
      }
      PostMessage(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    });
  }
  ~BoxAnswers() { lumaro::dialog::ClearModalResponder(); }
  BoxAnswers(const BoxAnswers&) = delete;
  BoxAnswers& operator=(const BoxAnswers&) = delete;

  const std::vector<ShownBox>& shown() const { return shown_; }
  std::vector<std::string> Headlines() const {
    std::vector<std::string> out;
    for (const ShownBox& b : shown_) out.push_back(b.headline);
    return out;
  }

  static std::string Item(HWND dialog, int id) {
    char text[1024] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
  }
  // The suite message box's headline and message controls.
  static constexpr int kHeadlineControl = 1501;
  static constexpr int kMessageControl = 1503;

 private:
  std::deque<int> answers_;
  int otherwise_;
  std::function<void()> on_box_;
  std::vector<ShownBox> shown_;
};

}  // namespace devgate::test
