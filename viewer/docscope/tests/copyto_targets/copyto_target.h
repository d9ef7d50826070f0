// The programs the Copy To tests hand pictures to: one program, installed
// below the test's root under several names, each name behaving as its
// section of the settings says and logging what it received.
#pragma once

namespace copyto_target {

// One section per installed name (the program's file name without ".EXE",
// upper case), keys:
//  "Kind": "paste" (an Edit menu with "&Paste\tCtrl+V"; Ctrl+V takes CF_DIB),
//    "drop" (accepts dropped files), "ole" (an Edit menu without Ctrl+V and
//    an OLE drop target), "launcher" (starts "Launch" and ends), "dialog" (a
//    start-up dialog disables the main window until Esc), "splash" (a
//    visible "SplashWnd" window for "SplashMs" milliseconds, default 2000);
//  "Menu" 0: no menu at all (paste); "PasteEnabled" 0: the Paste item greyed;
//  "Caption" 1: the window answers WM_NCHITTEST with HTCAPTION everywhere;
//  "DialogStays" 1: the start-up dialog ignores Esc; "Title": the window's.
inline constexpr const char* kSettings = "C:\\COPYTO\\TARGETS.INI";
// One line per event, "<NAME> <event> ...":
//  "started <command line>", "initmenu", "initmenupopup <position>",
//  "pasted <width> <height> <bits>" (the picture written to
//  "C:\COPYTO\<NAME>.BMP" with its file header), "pastefailed",
//  "dropped <count> <first name> <x> <y> <client 1|0> <record's bytes in hex>",
//  "escape", "splashgone".
inline constexpr const char* kLog = "C:\\COPYTO\\TARGETS.LOG";
inline constexpr const char* kReceivedFolder = "C:\\COPYTO\\";

}  // namespace copyto_target
