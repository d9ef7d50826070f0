// The start window's auto-prompt host: it makes, shows, closes and destroys
// the one prompt window of the program, and destroys it after the user
// closed an on-demand prompt unless "PromptEnable" keeps it.
#pragma once

#include <memory>

#include "apps/homebase/autoprompt/prompt_window.h"
#include "apps/homebase/autoprompt_host.h"

namespace homebase {

class PromptHost : public AutoPromptHost {
 public:
  explicit PromptHost(HINSTANCE instance) : instance_(instance) {}
  HWND Window() const override;
  bool OnDemand() const override;
  HWND Create(HWND owner, HINSTANCE resources, Mode mode) override;
  void SetOnDemand() override;
  void Show() override;
  void Close() override;
  void Minimise() override;
  void Destroy() override;

 private:
  void AfterUserClosed();

  HINSTANCE instance_;
  std::unique_ptr<autoprompt::PromptWindow> window_;
};

}  // namespace homebase
