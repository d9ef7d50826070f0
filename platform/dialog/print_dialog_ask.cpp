// Where the print dialog is asked: the process's responder answers it as a
// person would; without one it is cancelled.
#include <mutex>

#include "platform/dialog/print_dialog.h"

namespace lumaro::dialog {
namespace {

struct PrintResponder {
  std::mutex lock;
  PrintDialogResponder answer;
};

PrintResponder& State() {
  static auto* state = new PrintResponder;  // lives as long as the process
  return *state;
}

}  // namespace

void SetPrintDialogResponder(PrintDialogResponder responder) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().answer = std::move(responder);
}

bool HasPrintDialogResponder() {
  std::lock_guard<std::mutex> guard(State().lock);
  return static_cast<bool>(State().answer);
}

std::optional<PrintDialogChoice> AskPrintDialog(const PrintDialogQuestion& question) {
  PrintDialogResponder responder;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    responder = State().answer;
  }
  return responder ? responder(question) : std::nullopt;
}

}  // namespace lumaro::dialog
