// The redirector's resource numbers: its two dialog templates, their
// controls, its strings, and the first string of each of the trace's name
// tables (a name's string is the table's first plus the TWAIN code).
#pragma once

namespace twainshim {

inline constexpr int kLocateDialog = 1900;
inline constexpr int kSettingsDialog = 1901;

inline constexpr int kSettingsButton = 2000;
inline constexpr int kPathEdit = 2001;
inline constexpr int kBrowseButton = 2002;
inline constexpr int kManufacturerEdit = 2003;
inline constexpr int kProductNameEdit = 2004;
inline constexpr int kProductFamilyEdit = 2005;
inline constexpr int kVersionMajorEdit = 2006;
inline constexpr int kVersionMinorEdit = 2007;
inline constexpr int kLanguageCombo = 2008;
inline constexpr int kCountryCombo = 2009;
inline constexpr int kVersionInfoEdit = 2010;
inline constexpr int kProtocolMajorEdit = 2013;
inline constexpr int kProtocolMinorEdit = 2014;
inline constexpr int kEntryNameEdit = 2015;

inline constexpr int kDefaultEntryString = 33;
inline constexpr int kExceptionString = 34;  // format: the entry's name, the exception code
inline constexpr int kBrowseTitleString = 47;
inline constexpr int kBrowseFilterString = 48;  // pairs separated by '|'
inline constexpr int kBrowseExtensionString = 50;

inline constexpr int kGroupNames = 1000;
inline constexpr int kReturnCodeNames = 1100;
inline constexpr int kLanguageNames = 1200;
inline constexpr int kArgumentNames = 2000;
inline constexpr int kMessageNames = 10000;
inline constexpr int kCountryNames = 20000;

}  // namespace twainshim
