// Store throughput on the machine's disk. The stores live in a fresh folder under $GUNSIM_BENCH_DIR
// (default: the system's temporary folder), so the figures are those of that file system's fsync.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"

namespace {

namespace fs = std::filesystem;

// Temporary folder that lives as long as one benchmark run. Each benchmark declares it before its
// store, so the store is destroyed first and its files are removed only afterwards.
class BenchFolder {
  public:
    BenchFolder() {
        const char* root = std::getenv("GUNSIM_BENCH_DIR");
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string rather than a path or a literal.
        std::string pattern =
            ((root != nullptr ? fs::path(root) : fs::temp_directory_path()) / "store-bench-XXXXXX").string();
        // On failure path_ stays empty, which the destructor takes as nothing to remove.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        // The overload with an error code reports a failed removal through ec, where the other one
        // would throw out of a destructor.
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

constexpr int kKeys = 1000;

// Wraps at kKeys, so 1000 gives the same key as 0 and the store holds at most 1000 entries however
// many iterations run.
std::string Key(int i) {
    return "Gun_IsUnlock" + std::to_string(i % kKeys);
}

// Repeatable text in the Base64 alphabet whose last two characters stay '=' as padding. The
// multiplication scatters the index: 0 picks 'A', while 1 gives 2654435761 >> 7 = 20737779, whose
// low six bits are 51, so 'z'.
std::string Base64Text(std::size_t size) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(size, '=');
    for (std::size_t i = 0; i + 2 < size; ++i) text[i] = kAlphabet[(i * 2654435761u) >> 7 & 63];
    return text;
}

// Each Save is one durable commit.
void SaveStoreSaveInt(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.Path());
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Save(Key(i), std::int32_t{i}));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time, because a thread waiting for the disk uses hardly any CPU time and the rate would
// otherwise look far too high.
BENCHMARK(SaveStoreSaveInt)->UseRealTime();

void SaveStoreLoadInt(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.Path());
    // Fills all 1000 keys before the timed loop, so the loop asks only for keys that were saved
    // and the -1 fallback stands apart from the stored 0 to 999.
    for (int i = 0; i < kKeys; ++i) store.Save(Key(i), std::int32_t{i});
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.Load<std::int32_t>(Key(i++), -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SaveStoreLoadInt)->UseRealTime();

void SaveStoreSaveImage256KiB(benchmark::State& state) {
    BenchFolder folder;
    engine::SaveStore store(folder.Path());
    const std::vector<std::uint8_t> png(256 * 1024, 0x42);
    int i = 0;
    // Sixteen names in rotation: from the 17th iteration on, a save goes to a name already used,
    // which bounds the images at 16 x 256 KiB = 4 MiB.
    for (auto _ : state)
        benchmark::DoNotOptimize(store.SaveImage("Pistol_capture_" + std::to_string(i++ % 16) + ".png", png));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(png.size()));
}
BENCHMARK(SaveStoreSaveImage256KiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Durable at every set: a Save after each.
void PreferenceSetIntAndSave(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.Path());
    int i = 0;
    for (auto _ : state) {
        // A key that comes round again gets a new value: key 0 is set to 0, then to 1000, so no
        // set repeats what is already there.
        store.SetInt(Key(i), i);
        ++i;
        benchmark::DoNotOptimize(store.Save());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PreferenceSetIntAndSave)->UseRealTime();

// Visible at once, durable at the Save that follows every 1000 sets.
void PreferenceSetIntSaveEvery1000(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.Path());
    int i = 0;
    for (auto _ : state) {
        store.SetInt(Key(i), i);
        // The increment comes first, so the first commit follows the 1000th set, when each key has
        // been set once.
        if (++i % 1000 == 0) benchmark::DoNotOptimize(store.Save());
    }
    // Commits the sets left after the last full thousand, outside the timing: of 2500 sets, the
    // last 500.
    store.Save();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PreferenceSetIntSaveEvery1000)->UseRealTime();

void PreferenceGetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.Path());
    for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), i);
    store.Save();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt(Key(i++), -1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PreferenceGetInt)->UseRealTime();

// One painted part: set a 4 MiB Base64 text and commit it.
void PreferenceStore4MiBTextAndSave(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.Path());
    const std::string skin = Base64Text(4 * 1024 * 1024);
    int i = 0;
    for (auto _ : state) {
        // Eight keys in rotation, so the live text stays within 8 x 4 MiB = 32 MiB while each
        // commit still follows a full-size set.
        store.SetString("Body" + std::to_string(i++ % 8) + "painting_key", skin);
        benchmark::DoNotOptimize(store.Save());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(skin.size()));
}
BENCHMARK(PreferenceStore4MiBTextAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void PreferenceGet4MiBText(benchmark::State& state) {
    BenchFolder folder;
    engine::PreferenceStore store(folder.Path());
    const std::string skin = Base64Text(4 * 1024 * 1024);
    store.SetString("Bodypainting_key", skin);
    store.Save();
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("Bodypainting_key"));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(skin.size()));
}
BENCHMARK(PreferenceGet4MiBText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
