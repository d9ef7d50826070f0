// The phone book's load of a 10,000-entry database (9,500 persons, 500 groups
// of 10) and the sort of its persons by the name column, as the dialogs do
// them, beside SQLite reading the same rows from a database file in the same
// root in the same order (ORDER BY last, first NOCASE, company, fax).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "fax/addressbook/phonebook_file.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/phonebook_store.h"
#include "platform/base/system_root.h"

namespace {

constexpr int kPersons = 9500;
constexpr int kGroups = 500;
constexpr int kMembers = 10;
constexpr char kDatabase[] = "C:\\pb.dat";
constexpr char kIni[] = "C:\\prod.ini";

// Name(12, 1) takes parts 5 and 2 and the number 12: "Orrdiaz12". The two parts repeat after 100
// values of i and the number after 97, so a name comes back only after 9700, more than kPersons.
// No two persons therefore share a last name, and the later sort columns have no ties to break.
// The mixed case makes the order depend on ignoring case.
std::string Name(int i, int salt) {
  static const char* kParts[] = {"lee", "Kay", "diaz", "Rao", "ng", "Orr", "Poe", "adams", "Baker", "cole"};
  return std::string(kParts[(i * 7 + salt) % 10]) + kParts[(i / 10 + salt) % 10] + std::to_string(i % 97);
}

struct Fixture {
  // Declared first so that it is constructed before the constructor body opens files on the C:
  // drive, and destroyed last.
  lumaro_bench::BenchRoot root;
  std::string sqlite_path;

  Fixture() {
    dialcard::PhoneBookFile file(kDatabase, 1, nullptr);
    file.Open();
    sqlite3* db = nullptr;
    sqlite_path = lumaro::RootHostPath(root.path, "C:\\pb.sqlite");
    sqlite3_open(sqlite_path.c_str(), &db);
    // The BEGIN puts the inserts into one transaction. Without it SQLite would commit after each
    // of the 9,500 rows, and the setup would take far longer.
    sqlite3_exec(db, "CREATE TABLE person(xref INTEGER, title, first, last, fax, voice, company, notes);"
                     "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO person VALUES(?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
    for (int i = 0; i < kPersons; ++i) {
      dialcard::PersonEntry person("", Name(i, 1), Name(i, 3), "555-" + std::to_string(1000 + i), "",
                                   "Company " + std::to_string(i % 300), "notes");
      dialcard::RecordBuffer record = dialcard::NewRecord(501 + i, dialcard::kTypePerson);
      person.WriteBody(record);
      file.AppendRecord(record);
      // The texts are read back from the entry, so SQLite stores what the phone book's own object
      // holds. Their order must follow the table's columns after xref.
      const std::string fields[] = {person.Title(), person.First(), person.Last(), person.Fax(),
                                    person.Voice(), person.Company(), person.Notes()};
      sqlite3_bind_int(insert, 1, 501 + i);
      // Parameters count from 1 and the first is xref, so field 0 goes to parameter 2.
      // SQLITE_TRANSIENT makes SQLite copy the text, which lives only for this pass.
      for (int f = 0; f < 7; ++f) sqlite3_bind_text(insert, f + 2, fields[f].c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    for (int g = 0; g < kGroups; ++g) {
      dialcard::RecordBuffer record = dialcard::NewRecord(501 + kPersons + g, dialcard::kTypeGroup);
      dialcard::PutText(record, dialcard::kGroupName, "Group " + std::to_string(g));
      dialcard::SetRecordU32(record, dialcard::kGroupMemberCount, kMembers);
      for (int m = 0; m < kMembers; ++m)
        dialcard::SetRecordU32(record, dialcard::kGroupMembers + 4 * m, 501 + (g * kMembers + m) % kPersons);
      dialcard::SetRecordU32(record, dialcard::kGroupZero1, 0);
      dialcard::SetRecordU32(record, dialcard::kGroupZero2, 0);
      file.AppendRecord(record);
    }
    // The statement has to be finalized before the close, because sqlite3_close refuses a
    // connection that still has one.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void BM_PhoneBookLoad(benchmark::State& state) {
  // Builds both databases before the timing starts, if no earlier benchmark has done so.
  Data();
  for (auto _ : state) {
    dialcard::LoadPhoneBook(kDatabase, kIni, 1, nullptr);
    // The check and the unload are off the clock, so this measures the load alone.
    state.PauseTiming();
    if (dialcard::ThePhoneBook().persons.size() != kPersons) state.SkipWithError("persons missing");
    dialcard::UnloadPhoneBook();
    state.ResumeTiming();
  }
  state.counters["entries/s"] =
      benchmark::Counter(static_cast<double>(kPersons + kGroups) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PhoneBookSortByName(benchmark::State& state) {
  Data();
  dialcard::LoadPhoneBook(kDatabase, kIni, 1, nullptr);
  std::vector<dialcard::PersonEntry*> persons;
  for (auto& [number, person] : dialcard::ThePhoneBook().persons) persons.push_back(person);
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass sorts a fresh copy of the pointers in their loaded order. Sorting the same vector
    // again would measure input that is already sorted.
    std::vector<dialcard::PersonEntry*> order = persons;
    state.ResumeTiming();
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->Compare(*b, 0) < 0; });
    benchmark::DoNotOptimize(order.data());
  }
  dialcard::UnloadPhoneBook();
  state.counters["entries/s"] =
      benchmark::Counter(static_cast<double>(kPersons) * state.iterations(), benchmark::Counter::kIsRate);
}

// What a dialog does when it opens: the load, then the first sort by name
// (which also makes the entries' sort keys).
void BM_PhoneBookLoadAndSort(benchmark::State& state) {
  Data();
  for (auto _ : state) {
    dialcard::LoadPhoneBook(kDatabase, kIni, 1, nullptr);
    std::vector<dialcard::PersonEntry*> order;
    order.reserve(dialcard::ThePhoneBook().persons.size());
    for (auto& [number, person] : dialcard::ThePhoneBook().persons) order.push_back(person);
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->Compare(*b, 0) < 0; });
    benchmark::DoNotOptimize(order.data());
    state.PauseTiming();
    if (order.size() != kPersons) state.SkipWithError("persons missing");
    // After this the pointers in `order` must not be followed. Its destructor frees just the array
    // of pointers, not the entries.
    dialcard::UnloadPhoneBook();
    state.ResumeTiming();
  }
  state.counters["entries/s"] =
      benchmark::Counter(static_cast<double>(kPersons + kGroups) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_SqliteReadOrdered(benchmark::State& state) {
  const std::string& path = Data().sqlite_path;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    // The table has no index, so SQLite sorts the rows in each pass, as the phone book does.
    sqlite3_prepare_v2(db,
                       "SELECT xref, title, first, last, fax, voice, company, notes FROM person "
                       "ORDER BY last COLLATE NOCASE, first COLLATE NOCASE, company, fax",
                       -1, &query, nullptr);
    std::size_t bytes = 0;
    while (sqlite3_step(query) == SQLITE_ROW)
      for (int c = 1; c < 8; ++c) bytes += static_cast<std::size_t>(sqlite3_column_bytes(query, c));
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(query);
    sqlite3_close(db);
  }
  // The table holds no groups, so this rate counts 9,500 entries a pass where the load benchmarks
  // count 10,000.
  state.counters["entries/s"] =
      benchmark::Counter(static_cast<double>(kPersons) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PhoneBookLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneBookSortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhoneBookLoadAndSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteReadOrdered)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
