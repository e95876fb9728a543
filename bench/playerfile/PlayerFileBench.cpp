// Player file save and load, in microseconds: the codec alone and the whole file operation (the save
// includes its two fsyncs, so it measures the disk as much as the code).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "foundation/GameUtility.h"
#include "foundation/PlayerFile.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace {

UserData Record(int quests) {
    UserData data;
    data.playerGold = 12345.5;
    data.playerName = "Player \xC3\xA9";
    for (int i = 0; i < quests; ++i) data.questValue["quest_" + std::to_string(i)] = i;
    return data;
}

// A data folder for the run; the log is silenced so it does not dominate the figures.
class DataFolder {
  public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gunsim-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
        engine::Application::SetPersistentDataPath(path_);
        sink_ = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    }
    ~DataFolder() {
        engine::Log::RemoveSink(sink_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::string path_;
    int sink_;
};

void BM_Encode(benchmark::State& state) {
    const UserData data = Record(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Ozmira::PlayerFile::Encode(data));
}
BENCHMARK(BM_Encode)->Arg(0)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Decode(benchmark::State& state) {
    const auto bytes = Ozmira::PlayerFile::Encode(Record(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Ozmira::PlayerFile::Decode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Decode)->Arg(0)->Arg(20)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SavePlayerData(benchmark::State& state) {
    DataFolder folder;
    const UserData data = Record(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Ozmira::GameUtility::SavePlayerData(data));
}
BENCHMARK(BM_SavePlayerData)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_LoadPlayerData(benchmark::State& state) {
    DataFolder folder;
    Ozmira::GameUtility::SavePlayerData(Record(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(Ozmira::GameUtility::LoadPlayerData());
}
BENCHMARK(BM_LoadPlayerData)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
