/*
 * Settles the path a cover page is saved under by comparing its folder with the cover-page folder
 * and, when it lies elsewhere, asking up to two Yes/No questions. Nothing is moved or written
 * here; the returned string alone carries the outcome to the caller.
 */
#include "viewer/docscope/document/cover_page_folder.h"

#include <cstring>
#include <strings.h>

#include "platform/windows.h"
#include "uikit/widgetlib/macro_string.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/viewer_ids.h"

namespace docscope {

std::string MoveCoverPageIntoFolder(const std::string& path, const char* cover_dir) {
  // A trailing separator would make the folder test fail for a file directly inside: "C:\Covers\"
  // is longer than the "C:\Covers" cut from "C:\Covers\a.cvr".
  std::string dir = cover_dir ? cover_dir : "";
  while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  const std::size_t slash = path.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  if (dir.empty() || (folder.size() >= dir.size() && strncasecmp(folder.c_str(), dir.c_str(), dir.size()) == 0))
    return path;
  CMacroString text, caption;
  text.LoadStringEx(kIdsCoverPageLocation, 0, 0x3C00);
  caption.LoadStringEx(kIdsProductCaption, 0, 0x3C00);
  CViewrApp* app = ViewrApp();
  HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : HWND();
  if (MessageBox(owner, text, caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return path;
  // With a slash at index 4, "D:\a\fax.cvr" gives "fax.cvr"; a bare file name is taken whole.
  const std::string moved = dir + "\\" + path.substr(slash == std::string::npos ? 0 : slash + 1);
  // The person confirmed the folder first chosen only: a cover page of the
  // same name in the cover-page folder is replaced only when they say so.
  if (GetFileAttributes(moved.c_str()) != INVALID_FILE_ATTRIBUTES) {
    CMacroString question;
    question.LoadStringEx(kIdsReplaceFile, 0, 0x3C00);
    const std::string ask = moved + static_cast<LPCSTR>(question);
    if (MessageBox(owner, ask.c_str(), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return std::string();
  }
  return moved;
}

}  // namespace docscope
