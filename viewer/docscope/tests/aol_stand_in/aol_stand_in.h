// The stand-in of the America Online client, "aol.exe", that the viewer's
// mail tests drive: its settings and its log, both below the test's root.
#pragma once

namespace aol_stand_in {

// [StandIn] of this INI: "SignOnDelay" (milliseconds of the root clock
// before the sign-on or welcome window shows; -1 never, default 300),
// "AttachLabel" (0: the 3.0 Compose Mail has no child titled "Attach"),
// "Minimized" (1: the main window starts minimised), "OwnedDialogs" (0: its
// dialogs are owned by no window).
inline constexpr const char* kSettings = "C:\\aol_stand_in.ini";
// One line per event: "started", "command <class>|<title>|<word>|<button's
// title or ->" (the file dialog's name field's own notices left out),
// "settext <class>|<text>", "attached <path>", "signon".
inline constexpr const char* kLog = "C:\\aol_stand_in.log";

}  // namespace aol_stand_in
