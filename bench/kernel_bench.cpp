// The kernel layer's hot paths that the suite calls all the time: profile and
// registry reads (whole-file stores), the root clock, macro expansion; and the
// two stores side by side under many writing processes at once.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"
#include "platform/windows.h"

namespace {

// A root of the benchmark's own with its INI file and registry values.
struct BenchRoot : lumaro_bench::BenchRoot {
  // The base class is constructed first, so `path` can be used here. The INI file and the key hold
  // 50 entries each, among them the Key40 and V40 that the read benchmarks ask for.
  BenchRoot() {
    std::string ini;
    ini += "[Global Strings]\r\n";
    for (int i = 0; i < 50; ++i) ini += "Key" + std::to_string(i) + "=Value number " + std::to_string(i) + "\r\n";
    ini += "[Globals]\r\nProduct=AB\r\n";
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    std::ofstream(lumaro::RootHostPath(path, "C:\\WINDOWS\\bench.ini")) << ini;
    HKEY key;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\Lumaro Series B\\Env", 0, nullptr, 0, KEY_ALL_ACCESS,
                   nullptr, &key, nullptr);
    // Five bytes: "text" and its terminating zero, which a REG_SZ size includes.
    for (int i = 0; i < 50; ++i)
      RegSetValueEx(key, ("V" + std::to_string(i)).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("text"), 5);
    RegCloseKey(key);
  }
};

// Built on the first call. Benchmarks that need the stores call it ahead of their loop, so the
// setup is not timed.
BenchRoot& Root() {
  static BenchRoot root;
  return root;
}

// The file is asked for by its bare name, which the profile functions look up in the Windows
// directory, where the constructor put it. Key40 is the 41st of the section's 50 keys.
void BM_GetPrivateProfileString(benchmark::State& state) {
  Root();
  char value[64];
  for (auto _ : state)
    benchmark::DoNotOptimize(GetPrivateProfileString("Global Strings", "Key40", "", value, sizeof value, "bench.ini"));
}
BENCHMARK(BM_GetPrivateProfileString);

void BM_RegQueryValueEx(benchmark::State& state) {
  Root();
  HKEY key;
  RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\Lumaro Series B\\Env", 0, KEY_READ, &key);
  char data[32];
  for (auto _ : state) {
    // Set again on each pass because the call replaces it with the size of the value, here 5; left
    // alone, the next query would be offered a 5-byte buffer.
    DWORD size = sizeof data;
    benchmark::DoNotOptimize(RegQueryValueEx(key, "V40", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size));
  }
  RegCloseKey(key);
}
BENCHMARK(BM_RegQueryValueEx);

void BM_GetTickCount(benchmark::State& state) {
  Root();
  for (auto _ : state) benchmark::DoNotOptimize(GetTickCount());
}
BENCHMARK(BM_GetTickCount);

// Ignores the macro's name and answers every one with the same text, so the benchmark measures the
// expansion and not a lookup.
SHORT Lookup(LPCSTR, WORD, LPSTR out, SHORT room, LPVOID) { return CopyStringN(out, "expanded value", room); }

void BM_MacroExpandString(benchmark::State& state) {
  char text[256];
  for (auto _ : state) {
    // The expander works on this buffer itself, so the source text is restored before every call.
    // The copy is included in the time.
    std::strcpy(text, "  The $Product$ of $Maker$ ; with a comment  ");
    benchmark::DoNotOptimize(MacroExpandString(text, sizeof text, 0x3C00, Lookup, nullptr));
  }
}
BENCHMARK(BM_MacroExpandString);

// Eight processes at once each write 500 values of their own into one
// registry key or one INI section: every write rereads, rewrites and renames
// the whole store under its lock, as the suite's processes do.
constexpr int kWriters = 8;
constexpr int kValuesEach = 500;

// Runs one round per iteration: delete the store, fork the writers, wait for all of them.
// `write_one(writer, i)` runs in the child and returns false on failure, which ends that writer's
// work.
template <class WriteOne>
void RunConcurrentWriters(benchmark::State& state, const std::string& store, WriteOne write_one) {
  Root();
  for (auto _ : state) {
    state.PauseTiming();
    // Every round starts without the store, so its size grows the same way each time. A store that
    // is not there yet is no error for remove. This is kept out of the time.
    std::filesystem::remove(store);
    state.ResumeTiming();
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
      pid_t pid = fork();
      if (pid == 0) {
        bool ok = true;
        for (int i = 0; i < kValuesEach && ok; ++i) ok = write_one(w, i);
        // _exit, not exit: the child has a copy of the parent's statics and stdio buffers, and
        // must neither run destructors such as the root's nor flush output the parent will also
        // write.
        _exit(ok ? 0 : 1);
      }
      writers.push_back(pid);
    }
    bool all_ok = true;
    for (pid_t pid : writers) {
      int status = 0;
      waitpid(pid, &status, 0);
      // A writer killed by a signal counts as failed, as does one with a nonzero exit code. All
      // are waited for even after a failure, so none is left running.
      all_ok = all_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!all_ok) state.SkipWithError("a writer failed");
  }
  // The constant is the work of one iteration, 8 * 500 = 4000 writes, and the flag scales it by
  // the iterations: a round of 2 seconds shows as 2000 writes/s.
  state.counters["writes/s"] =
      benchmark::Counter(static_cast<double>(kWriters * kValuesEach), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RegistryEightProcessesWrite500ValuesEach(benchmark::State& state) {
  std::string hive = Root().path + "/registry/HKCU.reg";
  RunConcurrentWriters(state, hive, [](int writer, int i) {
    HKEY key;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Bench", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS)
      return false;
    // Names such as W3V17 are unique to writer and value, so the store grows with each write and
    // no writer replaces another's value. The key is opened and closed for each value, and that is
    // measured too.
    std::string name = "W" + std::to_string(writer) + "V" + std::to_string(i);
    LONG rc = RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("value"), 6);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
  });
}
// Wall-clock time, because the work is done in the children and the parent's own CPU time would
// hardly show it.
BENCHMARK(BM_RegistryEightProcessesWrite500ValuesEach)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_IniEightProcessesWrite500ValuesEach(benchmark::State& state) {
  // This host path and the bare name given to WritePrivateProfileString must mean the same file,
  // or the removal between rounds would miss the store.
  std::string ini = lumaro::RootHostPath(Root().path, "C:\\WINDOWS\\concurrent.ini");
  RunConcurrentWriters(state, ini, [](int writer, int i) {
    std::string name = "W" + std::to_string(writer) + "V" + std::to_string(i);
    return WritePrivateProfileString("Bench", name.c_str(), "value", "concurrent.ini") != FALSE;
  });
}
BENCHMARK(BM_IniEightProcessesWrite500ValuesEach)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
BENCHMARK_MAIN();
