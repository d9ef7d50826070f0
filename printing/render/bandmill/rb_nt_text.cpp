// RBNTTextOut and RBNTTextClosePage: the page's system-drawn text state, set
// up on its first run and released when the page closes.
#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/draw_call.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/text_packet.h"
#include "printing/render/bandmill/user_mode_text.h"

using namespace bandmill;

std::int32_t RBNTTextOut(RBPAGEHANDLE* handle, void* device, std::uint32_t, const void* packet,
                         const std::uint16_t* textResolution, const char16_t* printerName, const QXRECT* clip) {
  RBPage* page = SelectTarget(handle, device);
  if (page == nullptr || page != handle->page || textResolution == nullptr) return 0;
  TextPacket run;
  if (!ReadTextPacket(static_cast<const std::uint8_t*>(packet), &run)) return 0;
  UserModeTextState* state = page->textState();
  if (state == nullptr) {
    // Answering 1 here would lose the run without a trace.
    state = GetUserModeTextCalls().AllocateState();
    if (state == nullptr) return 0;
    page->setTextState(state);
    const PAGESTUFFtag& d = page->descriptor();
    const std::uint16_t pageResolution[2] = {d.resolutionX, d.resolutionY};
    // A failed set-up leaves the state without a DC, so every later run of
    // the page answers 0 too.
    if (printerName == nullptr ||
        !OpenUserModeText(state, printerName, textResolution, pageResolution, d.pageExtentX, d.pageExtentY)) {
      return 0;
    }
  }
  return DrawUserModeText(handle, device, state, run, clip);
}

std::int32_t RBNTTextClosePage(RBPAGEHANDLE* handle, const void* flag) {
  if (flag == nullptr || handle == nullptr || handle->page == nullptr) return 0;
  CloseUserModeText(handle->page->textState());
  handle->page->setTextState(nullptr);
  return 0;
}
