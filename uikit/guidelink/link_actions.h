// What each link type does, and whether it can be done.
#pragma once

#include "uikit/guidelink/link_database.h"

namespace guidelink {

// The help type of a target field ("RF" 1 ... "TU" 6, case-insensitive); 0
// for any other.
int HelpTypeOf(const std::string& target);

// Carries a record out; false with the failure to show. A "WX" the user
// cancels is no failure.
bool CarryOutLink(const LinkRecord& record, DWORD link_id, DWORD device_id, HWND owner, LinkFailure* failure);
bool PreTestLink(const LinkRecord& record);

}  // namespace guidelink
