// The PML module's access to management objects: raw reads and sets by
// identifier through mgmtio, and the typed accessors by table index that
// the library's other modules use with the device's own registration.
// Results: 0 or above success (a read's value length), mgmtio's failures
// shifted by -768, -266 (with a beep) for an index outside 1 to 174, -789
// for a type the accessor does not take or a missing value or buffer.
#pragma once

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiPmlBadIndex = -788;
inline constexpr VdiError kVdiPmlBadType = -789;

// mgmtio's result in the PML block: a negative code plus -768, as a signed
// 16-bit value; other results pass as they are.
VdiError PmlResult(LONG result);

// Reads into `buffer` (`capacity` bytes): a string loses its two-byte
// prefix and ends with a zero byte (its length less 2 is the answer and
// *length); any other value fills the capacity. *type (may be null) gets
// the device's type.
VdiError PmlGetRaw(DWORD registration, const BYTE* identifier, DWORD identifier_length, void* buffer,
                   DWORD capacity, BYTE* type, DWORD* length);
// Sets a value (a string gets its prefix); the value as the device holds it
// afterwards goes to `reply` (may be null) as a read would put it.
VdiError PmlSetRaw(DWORD registration, const BYTE* identifier, DWORD identifier_length, const void* value,
                   BYTE type, DWORD value_length, void* reply, DWORD reply_capacity, DWORD* reply_length);

VdiError PmlGetInt(DWORD registration, DWORD index, DWORD* value);
VdiError PmlSetInt(DWORD registration, DWORD index, DWORD value);
VdiError PmlGetString(DWORD registration, DWORD index, LPSTR buffer, WORD capacity);
// The device's reply overwrites `text`, at most its own length.
VdiError PmlSetString(DWORD registration, DWORD index, LPSTR text);
VdiError PmlGetBinary(DWORD registration, DWORD index, void* buffer);
VdiError PmlSetBinary(DWORD registration, DWORD index, const void* data);
VdiError PmlEnableNotify(DWORD registration, DWORD index, WORD tag);
VdiError PmlDisableNotify(DWORD registration, DWORD index);
// Objects 65, 90 and 129 only (-266, no beep, for others).
VdiError PmlGetResolution(DWORD registration, DWORD index, PmlResolution* resolution);
VdiError PmlSetResolution(DWORD registration, DWORD index, const PmlResolution* resolution);
// The identifier bytes of an entry, the empty text for 0 and 175 on.
const BYTE* PmlObjectOID(DWORD index);

// Reverses the two bytes of each of the record's four words.
void PMLSwapResolution(BYTE bytes[8]);

// The PMLRes rule around a set of object 130, or of 66 when the device has
// the customization "PMLRes": object 65 is set to fixed bytes for the set
// and back to its value afterwards. Open it before the set, close after.
class PmlResolutionRule {
 public:
  PmlResolutionRule(DWORD registration, DWORD index);
  ~PmlResolutionRule();
  PmlResolutionRule(const PmlResolutionRule&) = delete;
  PmlResolutionRule& operator=(const PmlResolutionRule&) = delete;

 private:
  DWORD registration_;
  bool saved_ = false;
  BYTE old_[8] = {};
};

}  // namespace devgate
