// The phone book window and the device's speed-dial list: the list applied
// when the window opens and whenever the device reports a change (entries
// made at the keypad become persons and groups), the change reports of
// object 21, and the speed-dial boxes following "DeviceConnect".
// The device's entries are outside input: a name or number field is read
// only up to its own size, member slots only within 0-99 and at most 20.
#include <cstdio>
#include <cstring>

#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/pb_dialog_texts.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "uikit/widgetlib/did_you_know_dialog.h"

namespace dialcard {
namespace {

// Keeps the phone book and the device's speed-dial list in step while the window is open.
// SetUpDevice or OnDeviceConnect registers for change reports; a report reaches OnDeviceTrap,
// which starts SynchroniseSpeedDials. Each pass has the device's list fetched by sync_speed_dials
// and then applied by ApplyDeviceSpeedDials, which hands each filled slot to TakePersonSpeedDial
// or TakeGroupSpeedDial. m_hPmlRegistration tells whether reports are on, and m_bSyncBusy keeps a
// second synchronisation from starting inside the first.
constexpr LONG kTagDeleted = -1;
constexpr std::size_t kDeviceNameLength = 16;
constexpr std::size_t kDeviceNumberLength = 50;
constexpr std::size_t kDeviceMembersRead = 20;
constexpr int kMaxTrapsPerMessage = 64;
constexpr WORD kRegistrationEnded = 1;
constexpr char kSlowRevision[] = "3.03b";

std::string FieldText(const char* field, std::size_t size, std::size_t keep) {
  // A field filled to its last byte has no terminator, so the search stops at the field's size.
  // The result is then cut to keep characters.
  std::size_t length = strnlen(field, size);
  return std::string(field, length < keep ? length : keep);
}

// An entry without a name gets a generated one with its slot number, such as "07" for slot 7. The
// match functions build the name the same way, so such an entry is recognised again on the next
// pass.
std::string DeviceName(const VdiDialCode& code, std::int16_t slot, UINT generated_id) {
  std::string name = FieldText(code.name, sizeof code.name, kDeviceNameLength);
  if (!name.empty()) return name;
  char number[8];
  std::snprintf(number, sizeof number, "%02d", static_cast<int>(slot));
  return FillPercentOne(PbString(generated_id), number);
}

std::string DeviceNumber(const VdiDialCode& code) {
  return FieldText(reinterpret_cast<const char*>(code.number), sizeof code.number, kDeviceNumberLength);
}

bool SameNoCase(const std::string& a, const std::string& b) { return lumaro::CompareNoCase(a.c_str(), b.c_str()) == 0; }

// The entry takes the slot as the device holds it: nothing is pending to
// empty on the device, and an entry that held it before lets it go.
void GiveDeviceSlot(PhoneBookEntry& entry, std::int16_t slot) {
  // The slot indexes the table unchecked, so callers must pass one within the table, as the read
  // step in ApplyDeviceSpeedDials ensures.
  PhoneBookEntry* holder = ThePhoneBook().speed_dial[static_cast<std::size_t>(slot)];
  if (holder && holder != &entry) {
    holder->SetSlot(kNoSlot);
    // A previous slot left here would make the next SendSpeedDial empty a slot that now belongs to
    // the other entry.
    holder->SetPreviousSlot(kNoSlot);
  }
  entry.SetSlot(slot);
  entry.SetPreviousSlot(kNoSlot);
}

}  // namespace

// Changes memory only. Previous slots are cleared as well, so that no later send empties slots the
// device still uses.
void CPhoneBookDialog::ClearAllSpeedDials() {
  PhoneBook& book = ThePhoneBook();
  for (auto& [number, group] : book.groups) {
    group->SetSlot(kNoSlot);
    group->SetPreviousSlot(kNoSlot);
  }
  for (auto& [number, person] : book.persons) {
    person->SetSlot(kNoSlot);
    person->SetPreviousSlot(kNoSlot);
  }
}

bool CPhoneBookDialog::MatchPersonSpeedDial(const PersonEntry& person, const VdiDialCode& code) {
  std::string name = DeviceName(code, static_cast<std::int16_t>(code.entry), kStrSpdDialName);
  // Only the first 16 characters of the name are compared, because a longer name is cut when read
  // from the device.
  if (!SameNoCase(person.SpeedDialName().substr(0, kDeviceNameLength), name)) return false;
  std::string fax = person.Fax().substr(0, kDeviceNumberLength);
  std::string number = DeviceNumber(code);
  // The device's number may go on after the person's: fax 5551234 matches 555123499, but not the
  // shorter 555123.
  return number.size() >= fax.size() && SameNoCase(number.substr(0, fax.size()), fax);
}

bool CPhoneBookDialog::MatchGroupSpeedDial(const GroupEntry& group, const VdiDialCode& code) {
  std::string name = DeviceName(code, static_cast<std::int16_t>(code.entry), kStrGrpDialName);
  if (!SameNoCase(group.Name().substr(0, kDeviceNameLength), name)) return false;
  // The limit of 20 also bounds the reads of code.number below.
  if (group.MemberCount() != code.digits || code.digits > kDeviceMembersRead) return false;
  const SpeedDialTable& table = ThePhoneBook().speed_dial;
  for (std::size_t i = 0; i < group.MemberCount(); ++i) {
    BYTE slot = code.number[i];
    PersonEntry* member = group.Members()[i];
    // Members must agree in order and in slot. This relies on the persons' slots being up to date,
    // so persons have to be taken before groups.
    if (slot >= kSpeedDialSlots || table[slot] != member || member->Slot() != slot) return false;
  }
  return true;
}

// Returns true when the phone book changed, and false for an entry that already matched or could
// not be stored. A match still takes the slot, which ClearAllSpeedDials may have removed.
bool CPhoneBookDialog::TakePersonSpeedDial(std::int16_t slot, const VdiDialCode& code) {
  PhoneBook& book = ThePhoneBook();
  // The tag is compared with cross-reference numbers; 0 belongs to no entry, so the lookup is
  // skipped.
  if (code.tag != 0) {
    auto held = book.persons.find(static_cast<std::uint32_t>(code.tag));
    if (held != book.persons.end() && MatchPersonSpeedDial(*held->second, code)) {
      GiveDeviceSlot(*held->second, slot);
      return false;
    }
  }
  auto* person = new PersonEntry("", "", DeviceName(code, slot, kStrSpdDialName), DeviceNumber(code), "", "");
  if (std::uint32_t duplicate = FindDuplicatePerson(*person)) {
    delete person;
    PersonEntry* same = book.persons[duplicate];
    GiveDeviceSlot(*same, slot);
    // The device's entry gets the person's number, so the next pass matches.
    SendSpeedDial(same, slot);
    m_list.RedrawRow(*same);
    return true;
  }
  // The slot is set before the record is written, since kSendWhenSlot sends only entries that have
  // one. The send puts the new cross-reference number on the device, and the next pass finds the
  // person by it.
  GiveDeviceSlot(*person, slot);
  if (!AddPersonRecord(*person, kSendWhenSlot)) {
    delete person;
    return false;
  }
  book.persons[person->CrossRef()] = person;
  m_list.AddPersonRow(*person);
  return true;
}

bool CPhoneBookDialog::TakeGroupSpeedDial(std::int16_t slot, const VdiDialCode& code) {
  PhoneBook& book = ThePhoneBook();
  if (code.tag != 0) {
    auto held = book.groups.find(static_cast<std::uint32_t>(code.tag));
    if (held != book.groups.end() && MatchGroupSpeedDial(*held->second, code)) {
      GiveDeviceSlot(*held->second, slot);
      return false;
    }
  }
  std::string name = DeviceName(code, slot, kStrGrpDialName);
  GroupEntry* group = nullptr;
  {
    // A temporary group serves only to search by name and is gone before a real one is made.
    GroupEntry probe(name);
    if (std::uint32_t same = FindDuplicateGroup(probe)) group = book.groups[same];
  }
  bool made = group == nullptr;
  if (made) group = new GroupEntry(name);
  GiveDeviceSlot(*group, slot);
  // The device's member list replaces the old one; nothing is merged.
  group->RemoveAllMembers(true);
  const SpeedDialTable& table = book.speed_dial;
  // A count of 25 is cut to 20, a count of 3 stays 3.
  std::size_t listed = code.digits < kDeviceMembersRead ? code.digits : kDeviceMembersRead;
  for (std::size_t i = 0; i < listed; ++i) {
    BYTE member_slot = code.number[i];
    if (member_slot >= kSpeedDialSlots) continue;
    PhoneBookEntry* holder = table[member_slot];
    // Slots that are empty or held by another group are passed over, so the group can end up with
    // fewer members than the device listed.
    if (!holder || holder->Kind() != kKindPerson) continue;
    auto* person = static_cast<PersonEntry*>(holder);
    if (!group->HasMember(person)) group->AddMember(person, true);
  }
  if (!made) {
    UpdateGroupRecord(*group, kSendWhenSlot);
    m_list.RedrawRow(*group);
    return true;
  }
  if (!AddGroupRecord(*group, kSendWhenSlot)) {
    delete group;
    return false;
  }
  book.groups[group->CrossRef()] = group;
  m_list.AddGroupRow(*group);
  if (m_bGroupPanel) {
    // Read before the insertion, after which the count is no longer zero.
    bool first = m_groupName.GetCount() == 0;
    ReinsertGroupItem(group);
    if (first) ShowGroup(0);
  }
  return true;
}

// With reassign, slots are cleared first, so that afterwards only entries the device lists have
// one; without it, slots already in the phone book stay. The window is refreshed and the user told
// only if something changed.
void CPhoneBookDialog::ApplyDeviceSpeedDials(bool reassign) {
  int free_before = CountFreeSpeedDials(kNoSlot);
  if (reassign) ClearAllSpeedDials();
  bool changed = false;
  auto read = [&](int n, VdiDialCode* code) {
    *code = VdiDialCode{};
    // An answer counts only if the slot is in range, the call succeeded and the code names the
    // slot that was asked for.
    return n >= 0 && n < kSpeedDialSlots && DeviceCalls().get_dial_code(m_hClient, n, code) >= 0 && code->entry == n;
  };
  VdiDialCode code{};
  for (int n = m_nPersonFirst; n <= m_nPersonLast; ++n) {
    // Deleted entries are replaced by empty ones first, so the passes below no longer meet them.
    if (!read(n, &code) || code.tag != kTagDeleted) continue;
    VdiDialCode empty{};
    DeviceCalls().set_dial_code(m_hClient, n, &empty);
    changed = true;
  }
  // Persons come before groups, because a group lists its members as slots and those are looked up
  // in the table this pass fills.
  for (int n = m_nPersonFirst; n <= m_nPersonLast; ++n) {
    // A person's code has digits at 0; in a group's code that field is the number of members.
    if (!read(n, &code) || code.tag == kTagDeleted || code.digits != 0 || DeviceNumber(code).empty()) continue;
    if (TakePersonSpeedDial(static_cast<std::int16_t>(n), code)) changed = true;
  }
  for (int n = m_nGroupFirst; n <= m_nGroupLast; ++n) {
    if (!read(n, &code) || code.tag == kTagDeleted || code.digits == 0) continue;
    if (TakeGroupSpeedDial(static_cast<std::int16_t>(n), code)) changed = true;
  }
  // Entries that match report no change, so slots lost on the device show up only in the count: 90
  // free before and 91 after means one entry lost its slot.
  if (reassign && CountFreeSpeedDials(kNoSlot) != free_before) changed = true;
  if (!changed) return;
  m_list.SortItems(m_list.m_nSortColumn);
  m_list.Invalidate();
  PhoneBookEntry* current = CurrentEntry();
  if (current && current->Kind() == kKindPerson) ShowEntryFields(static_cast<PersonEntry*>(current), nullptr);
  if (m_bGroupPanel && CurrentGroup()) ShowGroup(m_nCurGroup);
  ShowMessage(kStyleUpdated, PbString(kStrSpeedDialsUpdated), kCapSpeedDialsUpdated);
}

bool CPhoneBookDialog::ReadSpeedDialObject(DWORD* value) {
  DWORD read = 0;
  BYTE type = 0;
  DWORD length = 0;
  // On failure the caller's value stays as it was.
  if (DeviceCalls().pml_get(m_hClient, kSpeedDialObject, &read, sizeof read, &type, &length) < 0) return false;
  *value = read;
  return true;
}

BOOL CPhoneBookDialog::DeviceConnected() {
  if (!m_hDeviceConnect) return TRUE;
  WORD type = 0;
  LONG value = 0;
  // Without a readable integer the device counts as connected, so the speed-dial boxes are
  // disabled only on a definite value other than 1.
  if (ObjGetValue(m_hDeviceConnect, &type, &value, sizeof value) < 0 || type != OBJ_TYPE_INT) return TRUE;
  return value == 1;
}

void CPhoneBookDialog::SetConnected(BOOL connected) {
  m_personSpeedDial.Allow(connected);
  m_groupSpeedDial.Allow(connected);
}

void CPhoneBookDialog::SetUpDevice() {
  if (m_dwSpeedDialList) {
    CDidYouKnowDialog tips(3101, this, 0, "SpeedDialSynch", 9972, m_dwDeviceID, 5700, 12861);
    tips.DoModal(FALSE);
    // Reports are switched on before the object is read, so a change is seen either as a report or
    // as the bit already set. The result is not applied here; OnInitDialog does that next.
    m_hPmlRegistration = DeviceCalls().pml_register(m_hClient, m_hWnd, WM_PB_DEVICE_TRAP);
    DWORD value = 0;
    if (m_hPmlRegistration &&
        DeviceCalls().pml_enable(m_hClient, kSpeedDialObject, static_cast<WORD>(kSpeedDialObject)) >= 0 &&
        ReadSpeedDialObject(&value) && (value & kSpeedDialChangedBit))
      DeviceCalls().sync_speed_dials(m_hClient);
    m_hDeviceConnect = ObjRegisterObject("DeviceConnect", m_dwDeviceID);
    if (m_hDeviceConnect) ObjSetTrapEventMsg(m_hDeviceConnect, OBJ_EVENT_SET, m_hWnd, WM_PB_DEVICE_CONNECT, 0);
  }
  SetConnected(DeviceConnected());
}

void CPhoneBookDialog::ReleaseDevice() {
  if (!m_dwSpeedDialList) return;
  if (m_hPmlRegistration) {
    DeviceCalls().pml_disable(m_hClient, kSpeedDialObject);
    DeviceCalls().pml_unregister(m_hClient);
    // Zeroed handles make a second call harmless.
    m_hPmlRegistration = 0;
  }
  if (m_hDeviceConnect) {
    ObjClearAllEvents(m_hDeviceConnect);
    ObjUnregisterObject(m_hDeviceConnect);
    m_hDeviceConnect = 0;
  }
}

// Passes while the object shows the bit; the loop ends after the pass whose
// upload failed, on the firmware that never clears the bit, when the
// registration has gone or the object cannot be read, and after at most
// kMaxSyncPasses passes, so that a device stuck at the bit cannot hold the
// window.
void CPhoneBookDialog::SynchroniseSpeedDials(DWORD value) {
  // Applying a pass can show a message, and further reports may arrive meanwhile. OnDeviceTrap
  // drops them while this is set; reading the object again after each pass picks up what they
  // announced.
  m_bSyncBusy = TRUE;
  char revision[64] = "";
  DeviceCalls().firmware_revision(m_hClient, revision);
  revision[sizeof revision - 1] = '\0';
  bool slow_revision = SameNoCase(revision, kSlowRevision);
  for (int pass = 0; pass < kMaxSyncPasses && (value & kSpeedDialChangedBit); ++pass) {
    if (DeviceCalls().sync_speed_dials(m_hClient) < 0) break;
    ApplyDeviceSpeedDials(true);
    if (slow_revision || !m_hPmlRegistration) break;
    if (!ReadSpeedDialObject(&value)) break;
  }
  m_bSyncBusy = FALSE;
}

LRESULT CPhoneBookDialog::OnDeviceTrap(WPARAM, LPARAM lparam) {
  // The handle is zeroed so that OnDeviceConnect registers anew when the device comes back.
  if (LOWORD(static_cast<DWORD>(lparam)) == kRegistrationEnded) {
    DeviceCalls().pml_unregister(m_hClient);
    m_hPmlRegistration = 0;
    return 0;
  }
  // Reads all waiting reports, but at most 64, so a device that keeps sending cannot hold the
  // message loop.
  for (int i = 0; i < kMaxTrapsPerMessage; ++i) {
    WORD tag = 0;
    DWORD value = 0, length = 0;
    BYTE type = 0;
    if (DeviceCalls().pml_read_trap(m_hClient, &tag, &value, sizeof value, &length, &type) <= 0) break;
    if (tag == kSpeedDialObject && (value & kSpeedDialChangedBit) && !m_bSyncBusy) SynchroniseSpeedDials(value);
  }
  return 0;
}

LRESULT CPhoneBookDialog::OnDeviceConnect(WPARAM, LPARAM lparam) {
  if (!m_dwSpeedDialList) return 0;
  BOOL connected = static_cast<LONG>(lparam) == 1;
  SetConnected(connected);
  // A live registration needs nothing more. After a lost one, changes may have gone unreported, so
  // the list is fetched without asking for the bit and the slots are reassigned.
  if (!connected || m_hPmlRegistration) return 0;
  m_hPmlRegistration = DeviceCalls().pml_register(m_hClient, m_hWnd, WM_PB_DEVICE_TRAP);
  if (m_hPmlRegistration &&
      DeviceCalls().pml_enable(m_hClient, kSpeedDialObject, static_cast<WORD>(kSpeedDialObject)) >= 0 &&
      DeviceCalls().sync_speed_dials(m_hClient) >= 0)
    ApplyDeviceSpeedDials(true);
  return 0;
}

}  // namespace dialcard
