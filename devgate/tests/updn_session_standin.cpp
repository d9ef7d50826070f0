// Stands in for the transfer engine around the thumbnail files, which the
// thumbnail tests compile on their own: notifications are kept, the session
// record frees only its thumbnail.
#include <utility>
#include <vector>

#include "devgate/page/thumb_bitmap.h"
#include "devgate/tests/updn_session_standin.h"
#include "devgate/updn/updn_types.h"

namespace devgate {

std::vector<std::pair<WORD, LPARAM>>& StandInNotifications() {
  static std::vector<std::pair<WORD, LPARAM>> got;
  return got;
}

void UpDnNotify(UpDnSession&, WORD code, LPARAM value) { StandInNotifications().emplace_back(code, value); }

UpDnSession::~UpDnSession() { FreeThumbBitmap(*this); }

}  // namespace devgate
