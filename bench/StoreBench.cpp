/*
 * Times integer writes and reads against an SQLite-backed progress store with Google Benchmark. A
 * helper makes a temporary folder for each run, and the store is opened on a file inside it. In
 * each benchmark the helper is declared before the store, so the store is destroyed first and the
 * folder is deleted after that.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/Log.h"
#include "platform/store/SqliteProgressStore.h"

namespace {

// A progress file in a fresh temporary folder, removed with the benchmark.
class BenchProgressFile {
public:
    BenchProgressFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-store-bench-XXXXXX").string();
        // mkdtemp fills in the Xs in place, so it needs the writable buffer; it returns null on
        // failure, and m_folder then stays empty, which Ok() reports.
        if (char* made = mkdtemp(pattern.data())) m_folder = made;
        qv::Log::SetEcho(false);
    }
    ~BenchProgressFile() {
        std::error_code ec;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
    }
    std::string Path() const { return m_folder + "/progress.db"; }
    bool Ok() const { return !m_folder.empty(); }

private:
    std::string m_folder;
};

void BM_StoreSetInt(benchmark::State& state) {
    BenchProgressFile file;
    if (!file.Ok()) return state.SkipWithError("no temporary folder");
    qv::SqliteProgressStore store(file.Path());
    if (!store.IsSaving()) return state.SkipWithError("progress file did not open for writing");
    int value = 0;
    // Counting up gives each write a value different from the one before.
    for (auto _ : state) store.SetInt("mission.cash", ++value);
    if (!store.IsSaving()) state.SkipWithError("a write failed");
}
BENCHMARK(BM_StoreSetInt);

void BM_StoreGetInt(benchmark::State& state) {
    BenchProgressFile file;
    if (!file.Ok()) return state.SkipWithError("no temporary folder");
    qv::SqliteProgressStore store(file.Path());
    for (int i = 0; i < 500; ++i) store.SetInt("district." + std::to_string(i) + ".unlocked", i);
    // Built outside the timed loop, so the string building is not measured.
    const std::string key = "district.250.unlocked";
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(key, 0));
}
BENCHMARK(BM_StoreGetInt);

void BM_StoreSetIntUnchanged(benchmark::State& state) {
    BenchProgressFile file;
    if (!file.Ok()) return state.SkipWithError("no temporary folder");
    qv::SqliteProgressStore store(file.Path());
    store.SetInt("mission.cash", 1200);
    for (auto _ : state) store.SetInt("mission.cash", 1200);
}
BENCHMARK(BM_StoreSetIntUnchanged);

}  // namespace
