// The modeless scan dialogs whose windows live: the close message carries a
// dialog object as a raw pointer, and a message still queued when its
// dialog was destroyed must not be read through.
#pragma once

namespace scanface {

void RegisterLiveDialog(const void* dialog);
void UnregisterLiveDialog(const void* dialog);
bool IsLiveDialog(const void* dialog);

}  // namespace scanface
