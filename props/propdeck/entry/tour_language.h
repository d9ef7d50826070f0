// The tour's language folder: three letters chosen by the language of the
// system's user.exe ("enu", "eni", "chs", "cht", "deu", "esn", "fra", "ita",
// "kor", "nld", "ptg"); "eni" for every other language and when user.exe
// has no readable version block.
#pragma once

#include <string>

#include "platform/windows.h"

namespace propdeck {

std::string TourLanguageFolder();
// The rule itself, for a language word (primary in bits 0-9, sublanguage
// above) and the locale's abbreviated language name.
std::string TourLanguageFolderOf(WORD language, const std::string& abbreviation);

}  // namespace propdeck
