// The numbers of the library's resources.
#pragma once

namespace cleanaway {

inline constexpr int kOptionsDialogId = 129;
inline constexpr int kRemoveDocumentsId = 1000;
inline constexpr int kRemoveFaxImagesId = 1001;
inline constexpr int kRemoveCoverPagesId = 1002;
inline constexpr int kRemovePhoneBookId = 1003;

}  // namespace cleanaway
