// Cross-reference numbers taken under the device's shared lock.
#include "fax/addressbook/crossref_allocator.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fax/addressbook/phonebook_file.h"
#include "foundation/objbus/objbus.h"

namespace dialcard {
namespace {

constexpr char kObject[] = "QXLABP.CrossReferenceNumber";
constexpr char kOwner[] = "Increment";
constexpr char kSection[] = "PhoneBook Generic";
constexpr char kKey[] = "NextCrossRefNumber";
constexpr std::uint32_t kFirstNumber = 501;

// The stored value, when it is a decimal number that fits.
std::optional<std::uint32_t> StoredNumber(const std::string& ini_path) {
  char text[32] = {};
  GetPrivateProfileString(kSection, kKey, "", text, sizeof text, ini_path.c_str());
  if (text[0] < '0' || text[0] > '9') return std::nullopt;
  char* end = nullptr;
  unsigned long long value = std::strtoull(text, &end, 10);
  if (*end != '\0' || value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

void StoreNumber(const std::string& ini_path, std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
  WritePrivateProfileString(kSection, kKey, text, ini_path.c_str());
}

}  // namespace

CrossRefAllocator::CrossRefAllocator(DWORD device, std::string ini_path) : ini_path_(std::move(ini_path)) {
  registration_ = ObjRegisterObject(kObject, device);
  if (static_cast<LONG>(registration_) <= 0) {
    TesterNotice("register", static_cast<int>(registration_));
    registration_ = 0;
  }
}

CrossRefAllocator::~CrossRefAllocator() {
  if (registration_) ObjUnregisterObject(registration_);
}

bool CrossRefAllocator::Lock() {
  int result = LockWithinBound(registration_, kOwner);
  if (result < 0) TesterNotice("lock", result);
  return result >= 0;
}

std::uint32_t CrossRefAllocator::Next() {
  if (!registration_ || !Lock()) return 0;
  // Not a number reads as the first one; the load's Raise lifts it above
  // every number of the file. 0 means "none", so it is never handed out, and
  // the last value is not wrapped to it.
  std::uint32_t value = StoredNumber(ini_path_).value_or(kFirstNumber);
  if (value == 0) value = kFirstNumber;
  if (value == 0xFFFFFFFFu) {
    ObjUnlockObject(registration_, nullptr);
    return 0;
  }
  StoreNumber(ini_path_, value + 1);
  ObjUnlockObject(registration_, nullptr);
  return value;
}

void CrossRefAllocator::Raise(std::uint32_t highest) {
  if (!registration_ || highest == 0xFFFFFFFFu || !Lock()) return;
  // A missing or unreadable value stands for the first number, as in Next:
  // raising an empty database's highest number (0) must not bring the next
  // number below 501.
  if (StoredNumber(ini_path_).value_or(kFirstNumber) < highest + 1) StoreNumber(ini_path_, highest + 1);
  ObjUnlockObject(registration_, nullptr);
}

void CrossRefAllocator::TesterNotice(const char* what, int result) const {
  if (GetPrivateProfileInt("Tester Info", "PhoneBookXref", 0, "QXLTEST.INI") == 0) return;
  char text[160];
  std::snprintf(text, sizeof text,
                "The phone book could not %s its cross reference object (result %d).\nPlease report this failure.",
                what, result);
  MessageBox(nullptr, text, "Software Error", MB_OK);
}

}  // namespace dialcard
