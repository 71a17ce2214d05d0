// SPDX-License-Identifier: MIT
// The progress store's costs: the twelve read accesses a level select's stars
// controller makes every frame (served from memory), and one durable write
// access (temp file, fsync, rename, directory fsync) on the real disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backends/file/file_ini_store.h"
#include "game/progress/keys.h"
#include "game/progress/progress_store.h"

namespace skyshot {
namespace {

namespace fs = std::filesystem;

/// A fresh directory under the system's temporary directory, removed at the end.
struct BenchDir {
  fs::path path;
  BenchDir() {
    std::string name = (fs::temp_directory_path() / "skyshot-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path = name;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void BM_TwelveCachedReadAccesses(benchmark::State& state) {
  BenchDir dir;
  FileIniStore file;
  NullServices trace;
  ProgressStore progress(file, trace, dir.path.string());
  for (int n = 1; n <= 48; ++n) progress.write(starKey(n), n % 2);
  for (int level = 1; level <= 16; ++level) progress.write(bestScoreKey(level), level * 1000);
  std::vector<std::string> keys;
  for (int n = 13; n <= 24; ++n) keys.push_back(starKey(n));
  for (auto _ : state) {
    long long sum = 0;
    for (const std::string& key : keys) sum += progress.read(key);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TwelveCachedReadAccesses);

void BM_DurableWriteAccess(benchmark::State& state) {
  BenchDir dir;
  FileIniStore file;
  NullServices trace;
  ProgressStore progress(file, trace, dir.path.string());
  for (int n = 1; n <= 48; ++n) progress.write(starKey(n), 1);
  long long score = 0;
  for (auto _ : state) progress.write(starKey(7), 1, bestScoreKey(3), ++score);
}
BENCHMARK(BM_DurableWriteAccess)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skyshot
