// Where the cover-page templates lie and which one is the default: the
// product's "CoverPgsDir" and "ProdIniFile" settings and the product INI's
// "Fax Cover Pages" section.
#pragma once

#include <string>

namespace markup {

inline constexpr char kCoverPagesSection[] = "Fax Cover Pages";
inline constexpr char kUserDefaultKey[] = "UserDefault";

// "CoverPgsDir", or "S:\product\CoverPgs\Enu" when it is empty; no
// backslash at the end. Read whole, so a folder too long for the dialog's
// 260 bytes is seen as such rather than cut.
std::string CoverPagesDirectory();
// The product INI's path ("ProdIniFile"), empty when there is none.
std::string ProductIniFile();
// "UserDefault", else "SystemDefault", else string 6508: a template's name
// without ".cvr".
std::string DefaultCoverName();

}  // namespace markup
