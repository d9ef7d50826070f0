// A group of the phone book: its members on both sides, order and stored body.
#include "fax/addressbook/phonebook_entry.h"

#include <algorithm>

#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/phonebook_messages.h"
#include "platform/windows.h"

namespace dialcard {
namespace {
// Keeps a group's member list in step with the persons' links to their groups, and moves it to and
// from the stored record. Records hold members as cross-reference numbers, which ReadMembers looks
// up in the process's person map, so persons must be loaded before group bodies are read. With
// back_link set, adding or removing a member also updates the person.
inline constexpr std::size_t kMemberSlotBytes = 20;
}

GroupEntry::~GroupEntry() {
  RemoveAllMembers(true);
  GroupMap& map = ThePhoneBook().groups;
  auto found = map.find(cross_ref_);
  // Erases the map's item only if it still points to this object; another group may hold the
  // number by now.
  if (found != map.end() && found->second == this) map.erase(found);
}

std::string GroupEntry::ColumnText(int column) const {
  if (column == 0 || column == 1) return name_;
  if (column == 2) return PbString(kStrGroupColumn);
  return {};
}

std::string GroupEntry::SortKey(int column) const {
  return column == 0 || column == 1 ? name_ : std::string();
}

// Two groups compare by name whatever the column. Against a person, columns 0 and 1 compare names,
// column 3 puts the group after, and any other column puts it before.
int GroupEntry::Compare(const PhoneBookEntry& other, int column) const {
  if (other.Kind() == kKindGroup)
    return lumaro::CompareNoCase(name_.c_str(), static_cast<const GroupEntry&>(other).name_.c_str());
  if (column == 0 || column == 1) return lumaro::CompareNoCase(name_.c_str(), other.SortKey(column).c_str());
  return column == 3 ? 1 : -1;
}

void GroupEntry::WriteBody(RecordBuffer& record) const {
  PutText(record, kGroupName, name_);
  // One capped count governs both the number stored and the loop, so a record never claims more
  // members than it lists.
  std::size_t count = std::min(members_.size(), kMaxGroupMembers);
  SetRecordU32(record, kGroupMemberCount, static_cast<std::uint32_t>(count));
  for (std::size_t i = 0; i < count; ++i) SetRecordU32(record, kGroupMembers + 4 * i, members_[i]->CrossRef());
  SetRecordU32(record, kGroupZero1, 0);
  SetRecordU32(record, kGroupZero2, 0);
}

void GroupEntry::ReadMembers(const RecordBuffer& record, std::vector<PersonEntry*>* kept, bool report_missing) {
  // A count above 80 (or negative as a signed value) reads the 80 slots.
  std::size_t count = std::min<std::size_t>(RecordU32(record, kGroupMemberCount), kMaxGroupMembers);
  const PersonMap& persons = ThePhoneBook().persons;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t number = RecordU32(record, kGroupMembers + 4 * i);
    auto found = persons.find(number);
    if (found == persons.end()) {
      if (report_missing) ShowCorruptRecord(static_cast<std::uint32_t>(record_), cross_ref_, this);
      continue;
    }
    PersonEntry* person = found->second;
    // A number stored twice counts once.
    if (HasMember(person)) continue;
    if (kept) {
      auto was = std::find(kept->begin(), kept->end(), person);
      if (was != kept->end()) {
        kept->erase(was);
        members_.push_back(person);
        continue;
      }
    }
    AddMember(person, true);
  }
}

void GroupEntry::ReadBody(const RecordBuffer& record) {
  name_ = GetText(record, kGroupName);
  previous_slot_ = kNoSlot;
  ReadMembers(record, nullptr, false);
}

// Changes only the links that differ. With members A and B and a record listing B and C, B moves
// back from kept untouched, C is linked, and A, left in kept, is unlinked.
void GroupEntry::UpdateFromBody(const RecordBuffer& record) {
  std::vector<PersonEntry*> kept;
  kept.swap(members_);
  name_ = GetText(record, kGroupName);
  previous_slot_ = kNoSlot;
  ReadMembers(record, &kept, true);
  for (PersonEntry* person : kept) person->RemoveGroup(this, false);
}

void GroupEntry::AddMember(PersonEntry* person, bool back_link) {
  if (!HasMember(person)) members_.push_back(person);
  // Runs even when the person was already a member, so a missing link on the person's side is made
  // good.
  if (back_link) person->AddGroup(this, false);
}

void GroupEntry::RemoveMember(PersonEntry* person, bool back_link) {
  std::erase(members_, person);
  if (back_link) person->RemoveGroup(this, false);
}

void GroupEntry::RemoveAllMembers(bool back_link) {
  std::vector<PersonEntry*> members;
  // The list is emptied before any person is called, and the loop walks a local copy that changes
  // to members_ cannot disturb.
  members.swap(members_);
  if (back_link)
    for (PersonEntry* person : members) person->RemoveGroup(this, false);
}

bool GroupEntry::HasMember(const PersonEntry* person) const {
  return std::find(members_.begin(), members_.end(), person) != members_.end();
}

std::vector<std::uint8_t> GroupEntry::MemberSlots() const {
  std::vector<std::uint8_t> slots;
  for (PersonEntry* person : members_) {
    if (slots.size() == kMemberSlotBytes) break;
    // A person without a slot still takes a place, as 0: slots 5, none, 7 give 5, 0, 7.
    slots.push_back(person->Slot() < 0 ? 0 : static_cast<std::uint8_t>(person->Slot()));
  }
  return slots;
}

}  // namespace dialcard
