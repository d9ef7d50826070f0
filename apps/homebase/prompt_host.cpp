// The auto-prompt host of the start window.
#include "apps/homebase/prompt_host.h"

#include "devgate/devgate_utils.h"

namespace homebase {
namespace {

// "PromptEnable" of the device INI's [Software Settings], 1 when missing.
bool PromptEnabled() {
  VdiClient client = vdiRegisterClient("AUTOPROM", 0);
  char ini[MAX_PATH] = "";
  bool enabled = true;
  if (client && vdiGetDevIniFileName(client, ini, sizeof ini) > 0)
    enabled = GetPrivateProfileInt("Software Settings", "PromptEnable", 1, ini) == 1;
  if (client) vdiUnregisterClient(client);
  return enabled;
}

}  // namespace

HWND PromptHost::Window() const {
  return window_ && window_->hwnd() && IsWindow(window_->hwnd()) ? window_->hwnd() : nullptr;
}

bool PromptHost::OnDemand() const { return Window() && window_->on_demand(); }

HWND PromptHost::Create(HWND, HINSTANCE resources, Mode mode) {
  if (Window()) return Window();
  window_ = std::make_unique<autoprompt::PromptWindow>(instance_, resources, mode == Mode::kOnDemand,
                                           [this] { AfterUserClosed(); });
  HWND made = window_->Create();
  if (!made) window_.reset();
  return made;
}

void PromptHost::SetOnDemand() {
  if (HWND w = Window()) SendMessage(w, autoprompt::kMsgSetOnDemand, 1, 0);
}

void PromptHost::Show() {
  if (Window()) window_->Show();
}

void PromptHost::Close() {
  if (HWND w = Window()) PostMessage(w, WM_CLOSE, 0, 0);
}

void PromptHost::Minimise() {
  if (HWND w = Window()) ShowWindow(w, SW_MINIMIZE);
}

void PromptHost::Destroy() {
  if (HWND w = Window()) SendMessage(w, autoprompt::kMsgDestroy, 0, 0);
  window_.reset();
}

// Called inside the window's WM_CLOSE: the destruction is posted, so the
// window finishes that message first.
void PromptHost::AfterUserClosed() {
  if (!PromptEnabled()) PostMessage(Window(), autoprompt::kMsgDestroy, 0, 0);
}

}  // namespace homebase
