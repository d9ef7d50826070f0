// The user's personal data: kept out of harm's way before the engine removes
// the program files and put back afterwards, or deleted, as the options
// dialog chose.
#pragma once

namespace cleanaway {

// Copies the phone book to its keep copy and moves the cover pages to
// Coverpgs\TEMPUNINST when kept; deletes Docs and Faxes when removed.
void KeepOrRemovePersonalData();
// Puts the kept phone book and cover pages back, and removes TEMPUNINST.
void ReturnKeptData();

}  // namespace cleanaway
