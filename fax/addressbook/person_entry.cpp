// A person of the phone book: names, columns, order and the stored body.
#include "fax/addressbook/phonebook_entry.h"

#include <algorithm>

#include "fax/addressbook/phonebook_state.h"
#include "platform/windows.h"

namespace dialcard {
namespace {

inline constexpr std::size_t kPhoneNumberLength = 46;

std::string Join(std::initializer_list<const std::string*> parts) {
  std::string out;
  for (const std::string* part : parts) {
    if (part->empty()) continue;
    if (!out.empty()) out += ' ';
    out += *part;
  }
  return out;
}

// The columns after the first one compared, in the order that breaks ties.
constexpr int kTieColumns[] = {1, 3, 2, 4};

}  // namespace

PersonEntry::PersonEntry(std::string title, std::string first, std::string last, std::string fax,
                         std::string voice, std::string company, std::string notes)
    : title_(std::move(title)), first_(std::move(first)), last_(std::move(last)), company_(std::move(company)),
      fax_(std::move(fax)), voice_(std::move(voice)), notes_(std::move(notes)) {}

PersonEntry::~PersonEntry() {
  for (GroupEntry* group : std::vector<GroupEntry*>(groups_)) group->RemoveMember(this, false);
  PersonMap& map = ThePhoneBook().persons;
  auto found = map.find(cross_ref_);
  if (found != map.end() && found->second == this) map.erase(found);
}

std::string PersonEntry::FullName(bool reversed) const {
  return reversed || FamilyNameFirst() ? Join({&last_, &first_, &title_}) : Join({&title_, &first_, &last_});
}

std::string PersonEntry::ShortName(bool reversed) const {
  return reversed || FamilyNameFirst() ? Join({&last_, &first_}) : Join({&first_, &last_});
}

std::string PersonEntry::SpeedDialName() const {
  std::string name = ShortName(false);
  if (name.empty()) name = company_;
  return CutText(name, kSpeedDialNameLength);
}

std::string PersonEntry::DisplayName(bool reversed) const {
  std::string name = FullName(reversed);
  if (name.empty()) name = company_;
  if (name.empty()) name = fax_;
  return name;
}

std::string PersonEntry::ColumnText(int column) const {
  switch (column) {
    case 0: return FullName(false);
    case 1: return ShortName(false);
    case 2: return fax_;
    case 3: return company_;
    case 4: return SlotText();
    default: return {};
  }
}

std::string PersonEntry::SortKey(int column) const {
  switch (column) {
    case 0:
    case 1: return Join({&last_, &first_});
    case 2: return fax_;
    case 3: return company_;
    case 4: return slot_ == kNoSlot ? std::string("::") : SlotText();
    default: return {};
  }
}

int PersonEntry::Compare(const PhoneBookEntry& other, int column) const {
  if (other.Kind() != kKindPerson) return -other.Compare(*this, column);
  const auto& person = static_cast<const PersonEntry&>(other);
  if (column == 0) column = 1;
  if (column != 5) {
    int result = lumaro::CompareNoCase(SortKey(column).c_str(), person.SortKey(column).c_str());
    if (result != 0) return result;
  }
  for (int tie : kTieColumns) {
    if (tie == column) continue;
    int result = lumaro::CompareNoCase(SortKey(tie).c_str(), person.SortKey(tie).c_str());
    if (result != 0) return result;
  }
  return 0;
}

void PersonEntry::WriteBody(RecordBuffer& record) const {
  PutText(record, kPersonTitle, title_);
  PutText(record, kPersonFirst, first_);
  PutText(record, kPersonLast, last_);
  PutText(record, kPersonFax, fax_);
  PutText(record, kPersonVoice, voice_);
  PutText(record, kPersonCompany, company_);
  PutText(record, kPersonNotes, notes_);
}

void PersonEntry::ReadBody(const RecordBuffer& record) {
  title_ = GetText(record, kPersonTitle);
  first_ = GetText(record, kPersonFirst);
  last_ = GetText(record, kPersonLast);
  fax_ = GetText(record, kPersonFax, kPhoneNumberLength);
  voice_ = GetText(record, kPersonVoice, kPhoneNumberLength);
  company_ = GetText(record, kPersonCompany);
  notes_ = GetText(record, kPersonNotes);
  previous_slot_ = kNoSlot;
}

void PersonEntry::AddGroup(GroupEntry* group, bool back_link) {
  if (!IsMemberOf(group)) groups_.push_back(group);
  if (back_link) group->AddMember(this, false);
}

void PersonEntry::RemoveGroup(GroupEntry* group, bool back_link) {
  std::erase(groups_, group);
  if (back_link) group->RemoveMember(this, false);
}

bool PersonEntry::IsMemberOf(const GroupEntry* group) const {
  return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

}  // namespace dialcard
