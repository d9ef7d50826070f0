// What the remote operator's tests and their peer program share: the peer's
// windows and the items of its dialogs.
#pragma once

namespace remote_peer {

inline constexpr const char* kHostClass = "RemoteOperatorHost";
inline constexpr const char* kHostTitle = "host";
inline constexpr const char* kDialogTitle = "Operated";
inline constexpr const char* kSecondTitle = "Second";

inline constexpr int kEdit = 101;
inline constexpr int kOpenSecond = 105;  // opens the modal dialog "Second", owned by the first
inline constexpr int kVanish = 106;      // ends the peer's process with code 7 in the middle of the click
inline constexpr int kDisabled = 107;    // a button that is disabled
inline constexpr int kVanishCode = 7;

}  // namespace remote_peer
