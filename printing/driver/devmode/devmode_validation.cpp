// Validity of a devmode: its public part, its private part (read only within
// the record's declared size), and the private geometry the driver reports to
// the graphics engine and builds its surface from.
#include <cstring>

#include "printing/driver/devmode/devmode.h"

namespace {

constexpr std::size_t kSignatureAt = 220;
constexpr std::size_t kEndSignatureAt = 1348;

std::uint32_t DwordAt(const DEVMODEW* d, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, reinterpret_cast<const BYTE*>(d) + at, sizeof v);
  return v;
}

}  // namespace

BOOL ValidPublicDevMode(const DEVMODEW* devmode) {
  return devmode != nullptr && devmode->dmDriverVersion == kDriverVersion && devmode->dmSize == kPublicSize;
}

BOOL ValidPrivateDevMode(const DEVMODEW* devmode) {
  // The signatures sit where a 220-byte public part puts them; a record with
  // another public size does not reach 1348.
  return devmode != nullptr && devmode->dmDriverExtra == kPrivateSize && devmode->dmSize == kPublicSize &&
         DwordAt(devmode, kSignatureAt) == kDevmodeSignature && DwordAt(devmode, kEndSignatureAt) == kDevmodeSignature;
}

BOOL ValidDevMode(const DEVMODEW* devmode) { return ValidPublicDevMode(devmode) && ValidPrivateDevMode(devmode); }

BOOL ValidPrivateGeometry(const NTDEVMODE* devmode) {
  if (devmode == nullptr) return FALSE;
  const BRENMARDEVMODE& p = devmode->dmPrivate;
  if (p.xResolution == 0 || p.yResolution == 0 || p.printableWidth == 0 || p.printableLength == 0 ||
      p.paperWidth == 0 || p.paperLength == 0)
    return FALSE;
  return p.leftMargin + p.printableWidth <= p.paperWidth && p.topMargin + p.printableLength <= p.paperLength;
}
