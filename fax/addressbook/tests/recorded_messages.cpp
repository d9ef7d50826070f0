// Message boxes recorded; strings from the test program's own resources.
#include "fax/addressbook/tests/recorded_messages.h"

#include "fax/addressbook/pb_messages.h"

namespace dialcard {

// Stands in for the phone book's message functions: each box is appended to RecordedMessages and
// answered at once. Questions and labelled boxes take the front of MessageAnswers, or a default
// when it is empty, while plain messages leave that queue alone. ShowPBMessage turns its ids into
// texts with PbString and passes them on. Both lists are statics, so their contents stay until
// somebody clears them.
std::string PbString(UINT id) {
  char text[1024];
  // The null module means the program's own resources. A missing id gives length 0 and so an empty
  // string.
  int length = LoadString(nullptr, id, text, sizeof text);
  return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

int ShowPBMessageText(HWND, DWORD style, DWORD, const std::string& text, const std::string& caption, const char*,
                      int) {
  test::RecordedMessages().push_back({style, text, caption, 0, {}});
  return IDOK;
}

// Answered from the queue of answers, else with the first button.
int ShowPBQuestion(HWND, DWORD style, DWORD, const std::string& text, const std::string& caption, DWORD type,
                   const char*, int) {
  test::RecordedMessages().push_back({style, text, caption, type, {}});
  auto& answers = test::MessageAnswers();
  if (answers.empty()) return type == kButtonsYesNo ? IDYES : IDOK;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

int ShowPBLabelled(HWND, DWORD style, DWORD, const std::string& text, const std::string& caption, DWORD type,
                   const std::vector<std::string>& labels, const char*, int) {
  test::RecordedMessages().push_back({style, text, caption, type, labels});
  auto& answers = test::MessageAnswers();
  // Without a queued answer the result is IDOK, whatever the labels say.
  if (answers.empty()) return IDOK;
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

int ShowPBMessage(HWND owner, DWORD style, DWORD device, UINT text_id, UINT caption_id, const char* file,
                  int line) {
  return ShowPBMessageText(owner, style, device, PbString(text_id), PbString(caption_id), file, line);
}

namespace test {
std::deque<int>& MessageAnswers() {
  static std::deque<int> answers;
  return answers;
}
std::vector<RecordedMessage>& RecordedMessages() {
  static std::vector<RecordedMessage> messages;
  return messages;
}
}  // namespace test

}  // namespace dialcard
