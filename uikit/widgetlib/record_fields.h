// Record texts and devices for the suite's programs: a field of a
// comma-separated record with its escapes and macros expanded, the macros
// in the texts of a window, and the first device of a model.
#pragma once

#include "platform/windows.h"
#include "uikit/widgetlib/widgetlib_export.h"

// The caller's macros: writes the value of `name` into `out` (room for
// `size` bytes with the terminator) and answers its length; 0 when the
// caller has no text for it, so the built-in macros are tried.
using FieldMacroProc = int (*)(LPCSTR name, LPSTR out, int size);

extern "C" {

// Replaces `text` (room for `size` bytes) by its field `field` (0 the first)
// of the comma-separated fields. A backslash takes the next character
// literally ("\," keeps a comma, "\%" a percent sign); "%name%" is a macro,
// by `macros` first, then "date" and "time" (short date, time), "username",
// "cpu" (the processor type) and "ram" (total kilobytes), else empty. A
// macro's value is put in as it is, never expanded again. The result is cut
// to fit; FALSE when the record has no such field (the text is then empty).
WIDGETLIB_API BOOL ExpandFieldInPlace(LPSTR text, int size, int field, FieldMacroProc macros);

// Expands the "$name$" macros in the texts of the window and its
// descendants, passing over combo boxes and edits: the extra table at
// `extra_table_id` (0 for none) and the product's at `table_id`.
WIDGETLIB_API int ExpandWindowTextMacros(HWND window, HMODULE module, UINT extra_table_id, UINT table_id, WORD flags);

// The first registered device of the model, 0 when none.
WIDGETLIB_API LONG FindDeviceForModel(WORD model_id);

}
