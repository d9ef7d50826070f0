// The e-mail bar's first state: the image's name, the types it can be
// mailed as (JPEG chosen), and the copy-keeping controls by the e-mail
// method (with the online-service client a copy is always kept).
#pragma once

#include "platform/framework/afxwin.h"

namespace docscope {

inline constexpr int kEmailNameEdit = 7192;
inline constexpr int kEmailTypeList = 7193;
inline constexpr int kEmailSaveCheck = 7194;
inline constexpr int kEmailFolderEdit = 7195;
inline constexpr int kEmailBrowse = 7196;
inline constexpr int kEmailFolderLabel = 7197;

// Fills the bar made from template 3525 for e-mail method `method`.
void InitEmailBar(CWnd& bar, int method);
// The method the bar was filled for.
int EmailBarMethod();
// The device INI's [ScanToEmail] "SaveDir" of the default device, else ImageDir.
std::string EmailSaveFolder();

}  // namespace docscope
