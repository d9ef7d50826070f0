#include "viewer/docscope/mail/aol_mail.h"

// The client's windows are not driven yet: no window is found or started,
// and nothing is attached.
HWND FindOrStartAol(LPCSTR) { return nullptr; }
void AttachFileInAol(HWND, LPCSTR) {}
void AttachFileInAol30(HWND, LPCSTR) {}
void AttachFileInAol40(HWND, LPCSTR) {}
void AttachFileInAol50(HWND, LPCSTR) {}
