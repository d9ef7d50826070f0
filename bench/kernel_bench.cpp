// The kernel layer's hot paths that the suite calls all the time: profile and
// registry reads (whole-file stores), the root clock, macro expansion.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"
#include "platform/windows.h"

namespace {

// A root of the benchmark's own, removed at exit.
struct BenchRoot {
  BenchRoot() {
    char templ[] = "/tmp/lumaro-bench-XXXXXX";
    path = mkdtemp(templ);
    setenv("LUMARO_ROOT", path.c_str(), 1);
    lumaro::PrepareSystemRoot(path);
    std::string ini;
    ini += "[Global Strings]\r\n";
    for (int i = 0; i < 50; ++i) ini += "Key" + std::to_string(i) + "=Value number " + std::to_string(i) + "\r\n";
    ini += "[Globals]\r\nProduct=AB\r\n";
    std::ofstream(lumaro::RootHostPath(path, "C:\\WINDOWS\\bench.ini")) << ini;
    HKEY key;
    RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\Lumaro Series B\\Env", 0, nullptr, 0, KEY_ALL_ACCESS,
                   nullptr, &key, nullptr);
    for (int i = 0; i < 50; ++i)
      RegSetValueEx(key, ("V" + std::to_string(i)).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("text"), 5);
    RegCloseKey(key);
  }
  ~BenchRoot() { std::filesystem::remove_all(path); }
  std::string path;
};

BenchRoot& Root() {
  static BenchRoot root;
  return root;
}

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

SHORT Lookup(LPCSTR, WORD, LPSTR out, SHORT room, LPVOID) { return CopyStringN(out, "expanded value", room); }

void BM_MacroExpandString(benchmark::State& state) {
  char text[256];
  for (auto _ : state) {
    std::strcpy(text, "  The $Product$ of $Maker$ ; with a comment  ");
    benchmark::DoNotOptimize(MacroExpandString(text, sizeof text, 0x3C00, Lookup, nullptr));
  }
}
BENCHMARK(BM_MacroExpandString);

}  // namespace
BENCHMARK_MAIN();
