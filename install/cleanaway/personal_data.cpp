// Keeping and returning the phone book and the cover pages.
//
// A keep copy or a kept cover page left by an earlier uninstall that stopped
// halfway is stale: the file that exists now is the user's current one, so it
// replaces the older copy rather than being lost to it.
#include "install/cleanaway/personal_data.h"

#include <string>

#include "install/cleanaway/orphan_files.h"
#include "install/cleanaway/tree_delete.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/paths.h"

namespace cleanaway {
namespace {

constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED;

std::string PhoneBook(const UninstState& s) { return s.install_dir + "\\Data\\QXLMaddr.dat"; }
std::string PhoneBookCopy(const UninstState& s) { return s.install_dir + "\\Data\\QXLMaddr.dat.back"; }
std::string CoverPages(const UninstState& s) { return s.install_dir + "\\Coverpgs"; }
std::string CoverPagesKeep(const UninstState& s) { return s.install_dir + "\\Coverpgs\\TEMPUNINST"; }

// Moves every file (no directories, no links to them) of `from` into `to`;
// a failed move ends the moving.
void MoveFiles(const std::string& from, const std::string& to) {
  for (const DirEntry& entry : ListDirectory(from)) {
    if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (!MoveFileEx((from + "\\" + entry.name).c_str(), (to + "\\" + entry.name).c_str(), kReplace)) return;
  }
}

}  // namespace

void KeepOrRemovePersonalData() {
  const UninstState& s = State();
  if (!s.install_dir_usable) return;
  if (!s.remove_phone_book) CopyFile(PhoneBook(s).c_str(), PhoneBookCopy(s).c_str(), FALSE);
  if (!s.remove_cover_pages) {
    CreateDirectory(CoverPagesKeep(s).c_str(), nullptr);
    MoveFiles(CoverPages(s), CoverPagesKeep(s));
  }
  if (s.remove_docs) DeleteTree(s.install_dir + "\\Docs");
  if (s.remove_faxes) DeleteTree(s.install_dir + "\\Faxes");
}

void ReturnKeptData() {
  const UninstState& s = State();
  if (!s.install_dir_usable) return;
  if (!s.remove_phone_book) MoveFileEx(PhoneBookCopy(s).c_str(), PhoneBook(s).c_str(), kReplace);
  if (!s.remove_cover_pages) {
    MoveFiles(CoverPagesKeep(s), CoverPages(s));
    RemoveOrphanDir(s.install_dir, "Coverpgs\\TEMPUNINST");
  }
}

}  // namespace cleanaway
