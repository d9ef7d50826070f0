// Telling the user a link failed: the error text in the message library's
// box ("ProgramDir" + "\alertbox", loaded once and kept), or the
// exclamation beep when that library cannot be loaded.
#pragma once

#include <string>

#include "uikit/guidelink/link_database.h"

namespace guidelink {

inline constexpr UINT kTitleString = 2;       // "Help System Error": headline and caption
inline constexpr UINT kErrorStringBase = 3;   // + the error code
inline constexpr UINT kRetryPromptString = 15;
// Warning severity, category 12, and the error code as help link ID.
inline constexpr DWORD kErrorStyle = 0xA00C0000;

HMODULE OwnModule();
void SetOwnModule(HMODULE module);
std::string OwnString(UINT id);
// `format` with its first "%s" replaced by `value`; nothing else of it is
// read as a conversion.
std::string FillOne(const std::string& format, const std::string& value);

std::string LinkErrorText(const LinkFailure& failure);
// Shows the failure, once; FALSE, for the caller to return.
BOOL ReportLinkFailure(const LinkFailure& failure);

}  // namespace guidelink
