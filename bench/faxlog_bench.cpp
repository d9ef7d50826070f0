// The fax log program's walk of a 10,000-record "send.log" (a quarter of it
// deleted, written by the tests' Python writer), newest first through
// FCLogGetEntries, one entry a call as its refill reads and 30 a call.
// Beside it SQLite reads the same valid rows from a database in the same
// directory, one row a call, opening and closing the database at each call
// as the log is opened for each step. And the compaction of that file when
// one more delete tips it over a quarter deleted, beside copying its valid
// records forward with fread and fwrite.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "fax/control/faxflow/logs/fclog.h"
#include "fax/control/faxflow/logs/tests/log_judge_script.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"

namespace {

constexpr int kRecords = 10000;
constexpr std::size_t kHead = 3072, kEntry = 317;
constexpr char kLogDir[] = "C:\\FAXLOG";

bool Deleted(int number) { return number % 4 == 0; }

struct Fixture {
  lumaro_bench::BenchRoot root;
  std::string dir, log, pristine, database;

  Fixture() {
    dir = lumaro::RootHostPath(root.path, kLogDir);
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(lumaro::RootHostPath(root.path, "C:\\FAXQ"));
    SetRegString(kRegModelEnv, 0, "FaxLogDir", kLogDir);
    SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\FAXQ");
    log = dir + "/send.log";
    pristine = dir + "/send.pristine";
    database = dir + "/send.sqlite";
    std::string records;
    for (int n = 1; n <= kRecords; ++n) records += std::to_string(n) + (Deleted(n) ? ":0:;" : ":1:;");
    std::string script = dir + "/writer.py";
    std::ofstream(script) << faxflow::test::kLogJudge;
    std::string command = "python3 '" + script + "' write '" + pristine + "' '" + records + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "the log writer failed\n");
    std::filesystem::copy_file(pristine, log, std::filesystem::copy_options::overwrite_existing);
    WriteDatabase();
  }

  // The same records as rows: number, valid, job, status, time, the texts.
  void WriteDatabase() {
    sqlite3* db = nullptr;
    sqlite3_open(database.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE log(number INTEGER PRIMARY KEY, valid INTEGER, job, status, time, connect, station, "
                 "fax, name, pages, image);BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO log VALUES(?,?,?,2,?,30,?,?,'',1,'')", -1, &insert, nullptr);
    for (int n = 1; n <= kRecords; ++n) {
      std::string station = "ST" + std::to_string(n), fax = "555" + std::to_string(n);
      sqlite3_bind_int(insert, 1, n);
      sqlite3_bind_int(insert, 2, Deleted(n) ? 0 : 1);
      sqlite3_bind_int(insert, 3, 1000 + n);
      sqlite3_bind_int(insert, 4, 978307200 + n);
      sqlite3_bind_text(insert, 5, station.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 6, fax.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void Walk(benchmark::State& state, WORD per_call) {
  Shared();
  FCLogClient* client = nullptr;
  FCLogRegister(&client);
  std::vector<FCLogEntry> entries(per_call);
  std::size_t read = 0;
  for (auto _ : state) {
    FCLogReset(client, kFCLogViewSent, 0, 0);
    for (;;) {
      WORD count = 0;
      LONG got = FCLogGetEntries(client, kFCLogViewSent, entries.data(), per_call, &count);
      read += count;
      benchmark::DoNotOptimize(entries.data());
      if (got != 0) break;  // -1 at the end
    }
  }
  FCLogUnregister(client);
  state.counters["entries"] = benchmark::Counter(static_cast<double>(read), benchmark::Counter::kAvgIterations);
}

void BM_FaxLogWalkOnePerCall(benchmark::State& state) { Walk(state, 1); }
void BM_FaxLogWalkThirtyPerCall(benchmark::State& state) { Walk(state, 30); }

// One call: open the database, the next valid row below `before`, close.
bool SqliteStep(const std::string& path, int& before) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* step = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT number, job, status, time, connect, station, fax, name, pages, image FROM log "
                     "WHERE number < ? AND valid = 1 ORDER BY number DESC LIMIT 1",
                     -1, &step, nullptr);
  sqlite3_bind_int(step, 1, before);
  bool found = sqlite3_step(step) == SQLITE_ROW;
  if (found) {
    before = sqlite3_column_int(step, 0);
    benchmark::DoNotOptimize(sqlite3_column_text(step, 5));
  }
  sqlite3_finalize(step);
  sqlite3_close(db);
  return found;
}

void BM_SqliteOneRowPerCall(benchmark::State& state) {
  Fixture& f = Shared();
  std::size_t read = 0;
  for (auto _ : state) {
    int before = kRecords + 1;
    while (SqliteStep(f.database, before)) ++read;
  }
  state.counters["entries"] = benchmark::Counter(static_cast<double>(read), benchmark::Counter::kAvgIterations);
}

// One more delete (2,501 of 10,000) compacts the file to 7,499 records.
void BM_FaxLogCompaction(benchmark::State& state) {
  Fixture& f = Shared();
  FCLogClient* client = nullptr;
  FCLogRegister(&client);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(f.pristine, f.log, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    if (FCLogDeleteEntry(client, kFCLogViewSent, 1, 0) != 0) state.SkipWithError("the delete failed");
  }
  FCLogUnregister(client);
  if (std::filesystem::file_size(f.log) != kHead + 7499 * kEntry) state.SkipWithError("not compacted");
}

// The peer: the valid records read and written forward with fread/fwrite.
void BM_CopyValidRecords(benchmark::State& state) {
  Fixture& f = Shared();
  std::string copy = f.dir + "/send.copy";
  std::vector<unsigned char> record(kEntry), head(kHead);
  for (auto _ : state) {
    FILE* in = std::fopen(f.pristine.c_str(), "rb");
    FILE* out = std::fopen(copy.c_str(), "wb");
    std::fread(head.data(), 1, kHead, in);
    std::fwrite(head.data(), 1, kHead, out);
    while (std::fread(record.data(), 1, kEntry, in) == kEntry)
      if (record[0] & 1) std::fwrite(record.data(), 1, kEntry, out);
    std::fclose(in);
    std::fclose(out);
  }
}

}  // namespace

BENCHMARK(BM_FaxLogWalkOnePerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaxLogWalkThirtyPerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteOneRowPerCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FaxLogCompaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyValidRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
