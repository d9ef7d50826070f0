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

// The name key (family name, a space, given name) of one person, joined on
// the stack for names that fit: a sort compares it many times over.
class NameKey {
 public:
  NameKey(const std::string& last, const std::string& first) {
    if (last.size() + first.size() + 2 > sizeof(buffer_)) {
      joined_ = Join({&last, &first});
      text_ = joined_.c_str();
      return;
    }
    char* end = buffer_;
    end = std::copy(last.begin(), last.end(), end);
    if (!last.empty() && !first.empty()) *end++ = ' ';
    end = std::copy(first.begin(), first.end(), end);
    *end = '\0';
    text_ = buffer_;
  }
  const char* c_str() const { return text_; }

 private:
  char buffer_[128];
  std::string joined_;
  const char* text_;
};

// Reads the name key byte by byte without joining it; 0 at its end (the
// first zero byte, as the joined text ends there).
class NameCursor {
 public:
  NameCursor(const std::string& last, const std::string& first)
      : p_(last.c_str()), end_(last.c_str() + last.size()), next_(last.empty() ? nullptr : &first) {
    if (last.empty()) {
      p_ = first.c_str();
      end_ = p_ + first.size();
    }
  }
  unsigned char Next() {
    if (*p_ == '\0' && p_ == end_ && next_ && !next_->empty()) {
      p_ = next_->c_str();
      end_ = p_ + next_->size();
      next_ = nullptr;
      return ' ';
    }
    unsigned char c = static_cast<unsigned char>(*p_);
    if (c) ++p_;
    return c;
  }

 private:
  const char* p_;
  const char* end_;
  const std::string* next_;
};

// The name keys compared as CompareNoCase compares them joined: ASCII
// directly, anything else joined and compared under the root's code page.
int CompareNames(const PersonEntry& a, const PersonEntry& b) {
  const std::string* key_a = a.AsciiNameKey();
  const std::string* key_b = b.AsciiNameKey();
  if (key_a && key_b) return key_a->compare(*key_b);
  NameCursor x(a.Last(), a.First());
  NameCursor y(b.Last(), b.First());
  for (;;) {
    unsigned char cx = x.Next();
    unsigned char cy = y.Next();
    if ((cx | cy) & 0x80)
      return lumaro::CompareNoCase(NameKey(a.Last(), a.First()).c_str(), NameKey(b.Last(), b.First()).c_str());
    if (cx >= 'a' && cx <= 'z') cx = static_cast<unsigned char>(cx - 32);
    if (cy >= 'a' && cy <= 'z') cy = static_cast<unsigned char>(cy - 32);
    if (cx != cy) return cx < cy ? -1 : 1;
    if (!cx) return 0;
  }
}

// The text of a column as Compare orders it.
// Texts alike byte for byte are equal under any case rules, which is quicker
// to see: ties are where a sort spends its time.
int CompareColumn(const PersonEntry& a, const PersonEntry& b, int column) {
  switch (column) {
    case 1: return CompareNames(a, b);
    case 2: return a.Fax() == b.Fax() ? 0 : lumaro::CompareNoCase(a.Fax().c_str(), b.Fax().c_str());
    case 3: return a.Company() == b.Company() ? 0 : lumaro::CompareNoCase(a.Company().c_str(), b.Company().c_str());
    default: return lumaro::CompareNoCase(a.SortKey(column).c_str(), b.SortKey(column).c_str());
  }
}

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
    int result = CompareColumn(*this, person, column);
    if (result != 0) return result;
  }
  for (int tie : kTieColumns) {
    if (tie == column) continue;
    int result = CompareColumn(*this, person, tie);
    if (result != 0) return result;
  }
  return 0;
}

const std::string* PersonEntry::AsciiNameKey() const {
  if (name_key_state_ == kNameKeyUnknown) {
    // Up to the first zero byte, where the compared text ends.
    NameCursor cursor(last_, first_);
    name_key_.clear();
    name_key_state_ = kNameKeyAscii;
    for (unsigned char c = cursor.Next(); c; c = cursor.Next()) {
      if (c & 0x80) {
        name_key_state_ = kNameKeyNotAscii;
        name_key_.clear();
        break;
      }
      name_key_ += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
  }
  return name_key_state_ == kNameKeyAscii ? &name_key_ : nullptr;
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
  name_key_state_ = kNameKeyUnknown;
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
