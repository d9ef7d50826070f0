// The acquisition's image files: "qxlm<n>.<ext>" in the image directory
// (the registry value "ImageDir" of section Env, read afresh each time),
// the lowest free number from 1 to 999, and their deletion.
#pragma once

#include "scan/scanport/scan_client_record.h"

namespace scanport {

inline constexpr int kMaxImageNumber = 999;

// False when the value is missing or empty.
bool ReadImageDirectory(char (&directory)[kImagePathSize]);
// The lowest number whose file could be created anew (then closed and
// deleted again), its path in `path`. False when none is free, or when the
// longest name ("qxlm999.<ext>") would not fit in a record's path.
bool PickFreeImageName(LPCSTR directory, LPCSTR extension, char (&path)[kImagePathSize], DWORD* number);
// Every "qxlm<n>.tif" from the first to the last image number when a last
// number is set, else the single image file. Failures are not reported.
void DeleteImageFiles(const ScanClient& client);

}  // namespace scanport
