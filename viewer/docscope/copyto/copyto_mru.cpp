// The recently used programs of Copy To in [COPYTO.MRUApp].
#include "viewer/docscope/copyto/copyto_mru.h"

#include "platform/windows.h"

namespace docscope {

namespace {

constexpr const char* kMruSection = "COPYTO.MRUApp";
constexpr const char* kLetters = "ABCDE";

std::string StoredList(const std::string& ini) {
  char list[6] = "";  // five letters and the terminator
  GetPrivateProfileString(kMruSection, "MRULIST", "", list, sizeof list, ini.c_str());
  return list;
}

std::string AppKey(char letter) { return std::string("APP") + letter; }

std::string AppValue(const std::string& ini, char letter) {
  char path[MAX_PATH] = "";
  GetPrivateProfileString(kMruSection, AppKey(letter).c_str(), "", path, sizeof path, ini.c_str());
  return path;
}

}  // namespace

std::string CleanMruList(const std::string& stored) {
  std::string list;
  for (char c : stored) {
    if (c < 'A' || c > 'E' || list.find(c) != std::string::npos) continue;
    list += c;
    if (list.size() == 5) break;
  }
  return list;
}

MruChoice ChooseMruLetter(const std::string& stored_list, char found_letter) {
  const std::string list = CleanMruList(stored_list);
  MruChoice choice;
  if (found_letter >= 'A' && found_letter <= 'E') {
    choice.letter = found_letter;
  } else if (list.empty()) {
    choice.letter = 'A';
  } else {
    choice.letter = list.back();
    for (const char* c = kLetters; *c; ++c) {
      if (list.find(*c) == std::string::npos) {
        choice.letter = *c;
        break;
      }
    }
  }
  choice.list = std::string(1, choice.letter);
  for (char c : list) {
    if (c != choice.letter) choice.list += c;
  }
  return choice;
}

void RecordMostRecentlyUsed(const std::string& ini, const std::string& program_path) {
  char found = 0;
  for (const char* c = kLetters; *c && !found; ++c) {
    const std::string value = AppValue(ini, *c);
    if (!value.empty() && lstrcmpi(value.c_str(), program_path.c_str()) == 0) found = *c;
  }
  const MruChoice choice = ChooseMruLetter(StoredList(ini), found);
  WritePrivateProfileString(kMruSection, "MRULIST", choice.list.c_str(), ini.c_str());
  if (!found) WritePrivateProfileString(kMruSection, AppKey(choice.letter).c_str(), program_path.c_str(), ini.c_str());
}

std::vector<std::string> MostRecentlyUsedPrograms(const std::string& ini) {
  std::vector<std::string> programs;
  for (char letter : CleanMruList(StoredList(ini))) {
    std::string path = AppValue(ini, letter);
    if (!path.empty()) programs.push_back(std::move(path));
  }
  return programs;
}

}  // namespace docscope
