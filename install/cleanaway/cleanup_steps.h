// The steps of the second export, after the engine's own removal.
#pragma once

#include <string>

namespace cleanaway {

// Removes the product's directories (only empty ones go).
void RemoveProductDirectories();
// Deletes the product's registry keys and values.
void CleanRegistry();
// Deletes `path` at the next start: MoveFileEx on NT, wininit.ini on 9x.
void MarkForDeletionAtReboot(const std::string& path);
// Writes S\qxlqqq05.xyz and marks it, so that its pending deletion tells
// the engine a restart is due.
void WriteRebootProbe();

}  // namespace cleanaway
