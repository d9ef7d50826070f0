// Runs a hot spot's command in this process: an entry point of a module of
// the product's module table, called with (window, 3029, text), (window,
// 3029), (text) or () by its flags, or a program run with the window and
// 3029 on its command line.
#pragma once

#include "apps/homebase/autoprompt/skin_command.h"
#include "platform/windows.h"

namespace homebase::autoprompt {

class CommandRunner {
 public:
  struct Outcome {
    bool succeeded = false;
    bool reports_back = false;  // succeeded, and 3029 will come back
  };
  CommandRunner() = default;
  ~CommandRunner();  // frees a module still kept
  CommandRunner(const CommandRunner&) = delete;
  CommandRunner& operator=(const CommandRunner&) = delete;

  // A module key without a file, an export not found, a program that does
  // not start, or an entry point that throws: not succeeded, with a line in
  // the debug log. An entry point told the window keeps its module loaded
  // until Finished; any other is freed right after its call.
  Outcome Run(const SkinCommand& item, HWND window);
  // 3029 came back: the module kept for it goes.
  void Finished();
  bool KeepsModule() const { return kept_ != nullptr; }

 private:
  Outcome RunEntryPoint(const SkinCommand& item, HWND window);
  Outcome RunProgram(const SkinCommand& item, HWND window);

  HMODULE kept_{};
};

}  // namespace homebase::autoprompt
