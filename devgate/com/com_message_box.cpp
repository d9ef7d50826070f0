// The library's message box: the suite's message box without an owner, with
// the library's resources, while the shared message-box counter is raised
// (the wait for the manager program holds its clock meanwhile).
#include "devgate/com/com_services.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_state.h"
#include "uikit/alertbox/alertbox.h"

namespace devgate {
namespace {

// Category 3; the icon kind in bits 28 to 31, a help link in bits 0 to 15
// with bit 24 to ask for the link service.
constexpr DWORD kBoxStyle = 0x80030000;
constexpr DWORD kIconShift = 28;
constexpr DWORD kHelpLinkFlag = 0x01000000;

}  // namespace

int VdiMessageBox(VdiClient client, DWORD icon_kind, LPCSTR text, LPCSTR caption, WORD help_link, UINT buttons) {
  GlobalBlock g;
  g.AddToCounter(kGlobalMessageBoxCount, +1);
  MessageBeep(0);
  DWORD style = kBoxStyle | (icon_kind << kIconShift);
  if (help_link) style |= kHelpLinkFlag | help_link;
  int pressed = VorneMessageBox(nullptr, style, client, 0, ResourceModule(), text, caption, buttons);
  g.AddToCounter(kGlobalMessageBoxCount, -1);
  return pressed;
}

}  // namespace devgate
