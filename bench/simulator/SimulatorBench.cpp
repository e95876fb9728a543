// The simulator's costs: saving and loading a painted skin of five 1024 x 1024 parts through the gun
// visual (PNG encode, Base64, preference store, one commit; and back), beside the same path with libpng
// at its default settings in the same run; and one frame of the simulator firing automatic.
// Counters: "bytes" is the stored text of the whole skin, "vs_libpng" that size over the baseline's;
// for the paired save, "project" and "baseline" in milliseconds, "ratio" the first over the second, and
// "project_bytes" and "baseline_bytes" the most memory one save holds.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/image/LibpngBaseline.h"
#include "bench/image/PartTexture.h"
#include "bench/support/Paired.h"
#include "bench/support/PeakMemory.h"
#include "content/guns/GunCatalogue.h"
#include "content/guns/GunVisualTemplate.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/input/InputFeed.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "simulator/FlashlightPlugin.h"
#include "simulator/GunSourceManager.h"
#include "simulator/GunVisualController.h"
#include "simulator/InputManager.h"
#include "simulator/SimulatorSceneManager.h"

namespace {

using engine::GameObject;

constexpr int kSide = 1024;
constexpr int kParts = 5;
constexpr float kFrame = 1.0f / 60;

std::filesystem::path BenchFolder(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("gunsim-simulator-bench-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

// A gun visual of five painted 1024 x 1024 parts, bound, in a world of its own.
struct PaintedGun {
    std::filesystem::path folder = BenchFolder("skin");
    engine::Runtime world;
    GunVisualController* visual = nullptr;
    std::shared_ptr<GunSO> gun = std::make_shared<GunSO>();

    PaintedGun() {
        engine::Application::SetPersistentDataPath(folder.string());
        gun->keyName = "bench_gun";
        content::GunVisualDesign design;
        design.name = gun->keyName;
        for (int i = 0; i < kParts; ++i) {
            content::GunPartDesign part;
            part.name = "Part" + std::to_string(i);
            part.mesh = engine::MeshPrimitives::Box();
            part.texture =
                std::make_shared<engine::Texture2D>(kSide, kSide, engine::Color32{128, 128, 128, 255});
            part.material = std::make_shared<engine::Material>(part.name);
            design.parts.push_back(std::move(part));
        }
        visual = content::BuildGunVisual(design, nullptr).GetComponent<GunVisualController>();
        visual->Initialize(gun, false);
        for (int i = 0; i < kParts; ++i)
            visual->PaintableTextures()[static_cast<size_t>(i)]->Replace(
                gunsim_bench::MakePartTexture(kSide, 1234u + static_cast<unsigned>(i)));
    }
    ~PaintedGun() {
        engine::PreferenceStore::Shared().Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // One texel of every part changed, as a stroke would: a save of unchanged paint repeats the text of
    // the last one instead of encoding, and the row is the save of a painted skin.
    void Touch(int stroke) {
        for (int i = 0; i < kParts; ++i)
            visual->PaintableTextures()[static_cast<size_t>(i)]->PaintTexture()->SetPixel32(
                stroke % kSide, 0, engine::Color32{static_cast<std::uint8_t>(stroke), 0, 0, 255});
    }
    const engine::Texture2D& Paint(int i) const {
        return *visual->PaintableTextures()[static_cast<size_t>(i)]->PaintTexture();
    }
    std::string Key(int i, const std::string& skin) const {
        return GunVisualController::PartKey(*visual->PaintableTextures()[static_cast<size_t>(i)], skin);
    }
    std::size_t StoredSize(const std::string& skin) const {
        std::size_t total = 0;
        for (int i = 0; i < kParts; ++i)
            total += engine::PreferenceStore::Shared().GetString(Key(i, skin)).size();
        return total;
    }
};

// The baseline: the same steps with libpng's defaults in place of the codec.
void LibpngSave(const PaintedGun& gun, const std::string& skin) {
    auto& prefs = engine::PreferenceStore::Shared();
    for (int i = 0; i < kParts; ++i)
        prefs.SetString(gun.Key(i, skin), engine::Base64Encode(gunsim_bench::LibpngEncode(gun.Paint(i))));
    prefs.Save();
}

void LibpngLoad(const PaintedGun& gun, const std::string& skin) {
    auto& prefs = engine::PreferenceStore::Shared();
    for (int i = 0; i < kParts; ++i) {
        const auto bytes = engine::Base64Decode(prefs.GetString(gun.Key(i, skin)));
        gun.visual->PaintableTextures()[static_cast<size_t>(i)]->Replace(gunsim_bench::LibpngDecode(*bytes));
    }
}

void SetCounters(benchmark::State& state, const PaintedGun& gun, const std::string& skin) {
    const std::size_t bytes = gun.StoredSize(skin);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["vs_libpng"] = static_cast<double>(bytes) / static_cast<double>(gun.StoredSize("libpng"));
    state.SetBytesProcessed(state.iterations() * kParts * kSide * kSide * 4);
}

// The whole save beside the baseline, and the size of what each stores.
void BM_SkinSave(benchmark::State& state) {
    PaintedGun gun;
    std::size_t ourBytes = 0, libpngBytes = 0;
    {
        const gunsim_bench::PeakMemory memory;
        gun.visual->SaveSkin("ours");
        ourBytes = memory.PeakBytes();
    }
    {
        const gunsim_bench::PeakMemory memory;
        LibpngSave(gun, "libpng");
        libpngBytes = memory.PeakBytes();
    }
    {
        gunsim_bench::Paired paired(state, 1e-6);
        int stroke = 0;
        for (auto _ : state) {
            gun.Touch(++stroke);
            paired.Project([&] { gun.visual->SaveSkin("ours"); });
            paired.Baseline([&] { LibpngSave(gun, "libpng"); });
        }
    }
    SetCounters(state, gun, "ours");
    state.counters["project_bytes"] = static_cast<double>(ourBytes);
    state.counters["baseline_bytes"] = static_cast<double>(libpngBytes);
}
BENCHMARK(BM_SkinSave)->Iterations(5)->Unit(benchmark::kMillisecond);

// The stored size of every gun's authored default-skin textures, ours over libpng's: the other end of
// what a skin holds, small generated patterns rather than paint.
void BM_SkinSizeAuthored(benchmark::State& state) {
    std::size_t ours = 0, libpng = 0;
    for (auto _ : state) {
        ours = libpng = 0;
        for (const auto& gun : content::GunCatalogue())
            for (const DefaultSkinData& skin : gun->defaultSkinDatas)
                for (const auto& texture : skin.skinData) {
                    ours += engine::Base64Encode(engine::EncodePng(*texture).value()).size();
                    libpng += engine::Base64Encode(gunsim_bench::LibpngEncode(*texture)).size();
                }
    }
    state.counters["bytes"] = static_cast<double>(ours);
    state.counters["vs_libpng"] = static_cast<double>(ours) / static_cast<double>(libpng);
}
BENCHMARK(BM_SkinSizeAuthored)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SkinLoad(benchmark::State& state) {
    PaintedGun gun;
    gun.visual->SaveSkin("ours");
    LibpngSave(gun, "libpng");
    for (auto _ : state) gun.visual->LoadSkin("ours");
    SetCounters(state, gun, "ours");
}
BENCHMARK(BM_SkinLoad)->Unit(benchmark::kMillisecond);

void BM_SkinLoadLibpng(benchmark::State& state) {
    PaintedGun gun;
    LibpngSave(gun, "libpng");
    for (auto _ : state) LibpngLoad(gun, "libpng");
    SetCounters(state, gun, "libpng");
}
BENCHMARK(BM_SkinLoadLibpng)->Unit(benchmark::kMillisecond);

// One frame of the simulator with the trigger held in automatic, every feature on and auto-reload, so
// it fires for ever: the gun's punches, sounds, haptics, muzzle effect and flashlight all run.
void BM_SimulatorFrameFiringAutomatic(benchmark::State& state) {
    const auto folder = BenchFolder("frame");
    engine::Application::SetPersistentDataPath(folder.string());
    {
        engine::Runtime world;
        engine::InputFeed::Reset();
        const auto& catalogue = content::GunCatalogue();
        std::shared_ptr<GunSO> rifle;
        for (const auto& gun : catalogue)
            if (gun->HaveShootMode(ShootMode::Auto) && (!rifle || gun->shootDelay < rifle->shootDelay))
                rifle = gun;
        SimulatorSceneManager* manager = nullptr;
        {
            engine::World::Batch batch(world);
            auto& soundObject = GameObject::Create("SoundManager");
            auto& sound = soundObject.AddComponent<SoundManager>();
            sound.sortSource = GameObject::Create("SortSource", &soundObject.transform())
                                   .AddComponent<engine::AudioSource>()
                                   .HandleAs<engine::AudioSource>();
            GameObject::Create("InputManager").AddComponent<InputManager>();
            GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>().gunSOs = {rifle};
            auto& simulator = GameObject::Create("SimulatorSceneManager");
            manager = &simulator.AddComponent<SimulatorSceneManager>();
            simulator.AddComponent<FlashlightPlugin>();
        }
        world.RunFrames(2, kFrame);
        manager->ChangeShootMode(ShootMode::Auto);
        manager->AutoReloadMode(true);
        manager->FlashlightMode(true);
        manager->VibrationMode(true);
        manager->MuzzleVfxMode(true);
        engine::InputFeed::PointerDown({100, 100});
        world.RunFor(1, kFrame);
        int shots = 0;
        auto counter = ShootAnimation::OnShoot.SubscribeScoped([&] { ++shots; });
        for (auto _ : state) world.Step(kFrame);
        state.counters["shots_per_frame"] =
            static_cast<double>(shots) / static_cast<double>(state.iterations());
        engine::InputFeed::PointerUp();
    }
    engine::PreferenceStore::Shared().Close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SimulatorFrameFiringAutomatic)->Unit(benchmark::kMicrosecond);

}  // namespace
