// The phone book's messages, recorded instead of shown: the tests compile the
// library's internals with this in place of the suite message box.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/windows.h"

namespace dialcard::test {

struct RecordedMessage {
  DWORD style;
  std::string text;
  std::string caption;
  DWORD type = 0;                   // the button set
  std::vector<std::string> labels;  // the buttons' own labels, if any
};

std::vector<RecordedMessage>& RecordedMessages();
// Answers of the next questions (Yes/No boxes), taken in order.
std::deque<int>& MessageAnswers();

}  // namespace dialcard::test
