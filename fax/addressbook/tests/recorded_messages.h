// The phone book's messages, recorded instead of shown: the tests compile the
// library's internals with this in place of the suite message box.
#pragma once

#include <string>
#include <vector>

#include "platform/windows.h"

namespace dialcard::test {

struct RecordedMessage {
  DWORD style;
  std::string text;
  std::string caption;
};

std::vector<RecordedMessage>& RecordedMessages();

}  // namespace dialcard::test
