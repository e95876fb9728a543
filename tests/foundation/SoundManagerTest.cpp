/*
 * Drives the sound service inside a simulated world and reads the results from the audio backend,
 * which records each play, and from the haptics and log recorders. The Service fixture builds a
 * game state and a sound service by hand with three known sounds, while StartScene boots the whole
 * game to check that the service survives scene changes. The sound table tests in between need no
 * world. Time moves only when a test steps the world, so volumes and play counts can be checked at
 * chosen moments.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/SoundTable.h"
#include "content/scenes/GameScenes.h"
#include "foundation/ButtonClick.h"
#include "foundation/GameConfig.h"
#include "foundation/GameManager.h"
#include "foundation/GameUtility.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "simulator/InputManager.h"
#include "tests/support/DataFolder.h"
#include "tests/support/GameBoot.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Watchdog.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The record name is what callers ask the service for, and the clip name is what the backend
// reports, so tests look up \"ClickButton\" but count plays of \"click\". The record is shared: a
// ramp that changes its volume is visible through each pointer to it.
SoundPtr MakeSound(const std::string& name, const std::string& clip, float volume, double length = 0.5) {
    auto sound = std::make_shared<Sound>();
    sound->name = name;
    sound->clip = AudioClips::Register(clip, length);
    sound->volume = volume;
    return sound;
}

// Has no behaviour of its own; it gives the tests an object on which to start the service's
// coroutines.
class Runner : public Component {};

// The game state over a player file, and a sound service with its three sources, after the first
// frame.
struct Service : ::testing::Test {
    // Members are destroyed in reverse order, so the world goes before the data folder that its
    // objects may still write to. For the same reason the subscription, declared last, ends before
    // the vector its handler fills.
    DataFolder data;
    Runtime world;
    SoundManager* sound = nullptr;
    AudioSource* shortSource = nullptr;
    AudioSource* longSource = nullptr;
    AudioSource* customSource = nullptr;
    Runner* runner = nullptr;
    std::vector<bool> vibrationEvents;
    Event<bool>::Subscription vibrationSubscription;

    // The player file the game state finds when it wakes.
    virtual UserData StartRecord() const { return UserData{}; }

    // The order matters. The player file must exist before the game state wakes and reads it, and
    // the vibration handler must be subscribed before the first frame, or the event raised at
    // start-up would be missed.
    void SetUp() override {
        ASSERT_TRUE(Ozmira::GameUtility::SavePlayerData(StartRecord()));
        vibrationSubscription = SoundManager::OnVibrationStateChange.SubscribeScoped(
            [this](bool on) { vibrationEvents.push_back(on); });
        {
            World::Batch batch(world);
            GameObject::Create("GameManager").AddComponent<GameManager>();
            auto& object = GameObject::Create("SoundManager");
            sound = &object.AddComponent<SoundManager>();
            auto source = [&](const char* name) {
                // The sources are children of the service object, which gives them the paths, such
                // as \"SoundManager/SortSource\", that the tests compare with the backend's
                // records.
                return &GameObject::Create(name, &object.transform()).AddComponent<AudioSource>();
            };
            shortSource = source("SortSource");
            longSource = source("LongSource");
            customSource = source("CustomSource");
            sound->sortSource = shortSource->HandleAs<AudioSource>();
            sound->longSource = longSource->HandleAs<AudioSource>();
            sound->customSource = customSource->HandleAs<AudioSource>();
            sound->sounds = {MakeSound("ClickButton", "click", 0.8f), MakeSound("Spray", "spray", 0.4f, 2),
                             MakeSound("Ramp", "ramp", 0.6f)};
            runner = &GameObject::Create("Runner").AddComponent<Runner>();
        }
        // The service takes its switches from the player record in this frame, so the sources and
        // sounds have to be assigned by now.
        world.Step(kDt);
        ASSERT_EQ(SoundManager::Instance.get(), sound);
    }

    // This is the backend's own list and not a copy: it grows with each play, and Clear() empties
    // it.
    static const std::vector<AudioPlay>& Plays() { return AudioBackend::Instance().Plays(); }
    static UserData& Record() { return GameManager::Instance->UserData(); }
};

// SetUp calls StartRecord after the object is fully built, so this override is the one used; a
// call from the base constructor would still reach the base version.
struct ServiceOverASilentRecord : Service {
    UserData StartRecord() const override {
        UserData record;
        record.soundOn = false;
        record.vibrateOn = false;
        record.musicOn = false;
        return record;
    }
};

TEST_F(ServiceOverASilentRecord, FirstFrameTakesTheSwitchesFromTheRecordThroughTheWriters) {
    EXPECT_FALSE(sound->SoundOn());
    EXPECT_FALSE(sound->VibrateOn());
    EXPECT_FALSE(sound->MusicOn());
    EXPECT_EQ(longSource->volume(), 0) << "the music writer set the long source's volume";
    EXPECT_EQ(vibrationEvents, std::vector<bool>{false}) << "raised once, at start-up";
}

TEST_F(Service, FirstFrameOfAFreshRecordRaisesVibrationOn) {
    EXPECT_TRUE(sound->SoundOn());
    EXPECT_TRUE(sound->MusicOn());
    // The event is raised at start-up even when vibration is simply on, so listeners learn the
    // first value without having to ask for it.
    EXPECT_EQ(vibrationEvents, std::vector<bool>{true});
}

TEST_F(Service, EverySwitchChangeGoesIntoThePlayerRecord) {
    struct Case {
        const char* name;
        std::function<void(SoundManager&, bool)> write;
        std::function<bool(const UserData&)> field;
    };
    const std::vector<Case> cases = {
        {"sound", &SoundManager::SetSoundOn, [](const UserData& r) { return r.soundOn; }},
        {"music", &SoundManager::SetMusicOn, [](const UserData& r) { return r.musicOn; }},
        {"vibration", &SoundManager::SetVibrateOn, [](const UserData& r) { return r.vibrateOn; }},
    };
    for (const auto& c : cases) {
        // A fresh record has the switches on, so the first write is a real change. The last write
        // leaves them off, which is the state expected in the player file below.
        for (const bool value : {false, true, false}) {
            c.write(*sound, value);
            EXPECT_EQ(c.field(Record()), value) << c.name;
        }
    }
    // The record reaches the player file at the next pause.
    world.SendApplicationPause(true);
    const auto saved = Ozmira::GameUtility::LoadPlayerData();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->soundOn);
    EXPECT_FALSE(saved->musicOn);
    EXPECT_FALSE(saved->vibrateOn);
}

TEST_F(Service, VibrationEventCarriesTheNewValueAndGatesHapticPulses) {
    // Drops the event from start-up, so that only the two changes made here are compared.
    vibrationEvents.clear();
    Haptics::Reset();
    sound->SetVibrateOn(false);
    sound->TransientHaptic(0.1f, 0.5f);
    EXPECT_TRUE(Haptics::Pulses().empty()) << "no pulse while vibration is off";
    sound->SetVibrateOn(true);
    sound->TransientHaptic(0.1f, 0.5f);
    EXPECT_EQ(vibrationEvents, (std::vector<bool>{false, true}));
    // Two pulses were asked for, but the one requested while vibration was off is dropped for good
    // and not delivered later.
    ASSERT_EQ(Haptics::Pulses().size(), 1u);
    EXPECT_FLOAT_EQ(Haptics::Pulses()[0].intensity, 0.1f);
    EXPECT_FLOAT_EQ(Haptics::Pulses()[0].sharpness, 0.5f);
}

TEST_F(Service, MusicSwitchSetsTheLongVolumeWithoutStoppingIt) {
    sound->PlayBGMSound(AudioClips::Register("theme", 30));
    ASSERT_TRUE(longSource->isPlaying());
    sound->SetBGMVolume(0.3f);
    EXPECT_FLOAT_EQ(longSource->volume(), 0.3f);
    sound->SetMusicOn(false);
    EXPECT_EQ(longSource->volume(), 0);
    EXPECT_TRUE(longSource->isPlaying()) << "music off silences, it does not stop";
    // This value is neither applied nor remembered: switching music on again gives 1, not 0.7 and
    // not the earlier 0.3.
    sound->SetBGMVolume(0.7f);
    EXPECT_EQ(longSource->volume(), 0) << "no volume changes while music is off";
    sound->SetMusicOn(true);
    EXPECT_EQ(longSource->volume(), 1) << "on means 1, not the earlier SetBGMVolume value";
}

TEST_F(Service, BackgroundMusicStartsOnlyForANewClip) {
    const auto theme = AudioClips::Register("theme", 30);
    sound->PlayBGMSound(theme);
    // The clip lasts 30 s, so it is still playing when the same clip is requested again.
    world.RunFor(1);
    sound->PlayBGMSound(theme);
    EXPECT_EQ(AudioBackend::Instance().PlaysOf("theme").size(), 1u) << "the same clip again does nothing";
    sound->PlayBGMSound(AudioClips::Register("battle", 30));
    EXPECT_EQ(longSource->clip()->name(), "battle");
    EXPECT_TRUE(longSource->isPlaying());
    // Stopping and resuming work through the mute flag, which is separate from the volume that the
    // music switch sets.
    sound->StopBackGroundMusic();
    EXPECT_TRUE(longSource->mute);
    sound->PlayBackGroundMusic();
    EXPECT_FALSE(longSource->mute);
}

TEST_F(Service, WithSoundOffNothingPlaysButARunningSprayGoesOn) {
    sound->PlayCustomSource("Spray", 1);
    ASSERT_TRUE(customSource->isPlaying());
    // Forgets the play of the spray, so the list must stay empty through all the calls that
    // follow.
    AudioBackend::Instance().Clear();
    sound->SetSoundOn(false);
    sound->PlaySFX(shortSource, "ClickButton", 1, true);
    sound->PlaySFXByPublicSource("ClickButton", 1, false);
    sound->PlaySFXByPublicSource(sound->sounds[0], 1, true);
    sound->PlayCustomSource("Spray", 1);
    // With sound on, a loop at 0.1 s would play many times in the second that follows; with sound
    // off it ends without a single play and leaves the flag false.
    runner->StartCoroutine(sound->PlayLoopSound("ClickButton", 1, 0.1f));
    world.RunFor(1);
    EXPECT_TRUE(Plays().empty());
    EXPECT_FALSE(sound->playLoopSound) << "the loop ends at once";
    EXPECT_TRUE(customSource->isPlaying()) << "turning sound off does not stop the spray";
    // A ramp would have set the volume to 0 and then raised it to 1 within this second, so an
    // unchanged 0.8 shows that none began.
    EXPECT_FLOAT_EQ(sound->sounds[0]->volume, 0.8f) << "a silent non-stacking call starts no ramp";
}

TEST_F(Service, TheFirstRecordOfANameWinsAndNamesAreExact) {
    // The duplicate goes in behind the original, so a search from the front still finds the record
    // with the clip \"click\".
    sound->sounds.insert(sound->sounds.begin() + 1, MakeSound("ClickButton", "second-click", 1));
    LogCapture log;
    sound->PlaySFXByPublicSource("ClickButton", 1, true);
    sound->PlaySFXByPublicSource("clickbutton", 1, true);
    sound->PlaySFXByPublicSource("Nothing", 1, true);
    sound->PlaySFXByPublicSource(SoundPtr{}, 1, true);
    sound->PlayCustomSource("Nothing", 1);
    // Of the five calls only the exact, known name plays. Wrong letter case, an unknown name and a
    // null record are each ignored.
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].clip, "click");
    EXPECT_TRUE(log.Lines().empty()) << "silence without a log";
}

// The played volume is the record volume times the scale: 0.8 * 1 = 0.8 and 0.8 * 0.5 = 0.4. The
// clip lasts 0.5 s, so the first voice is still sounding one frame later, when the second begins.
TEST_F(Service, StackingClicksOverlapAtTheRecordVolumeTimesTheScale) {
    sound->PlaySFXByPublicSource(GameConfig::CLICK_BUTTON, 1, true);
    world.Step(kDt);
    sound->PlaySFXByPublicSource(GameConfig::CLICK_BUTTON, 0.5f, true);
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(Plays()[1].volume, 0.4f);
    EXPECT_TRUE(Plays()[0].oneShot);
    EXPECT_EQ(Plays()[0].source, "SoundManager/SortSource");
    EXPECT_EQ(shortSource->VoiceCount(), 2) << "the second never cuts the first";
    EXPECT_FLOAT_EQ(sound->sounds[0]->volume, 0.8f) << "stacking plays leave the record alone";
}

// A non-stacking play uses the record's current volume, then sets it to 0 and raises it to 1 over
// 0.3 s. Repeats in quick succession are therefore quieter, and each one starts the rise again.
// The authored 0.6 is heard only on the first play, because a finished ramp leaves 1 behind.
TEST_F(Service, NonStackingPlaysRampTheRecordVolumeOnUnscaledTime) {
    const SoundPtr ramp = sound->FindSound("Ramp");
    Time::SetTimeScale(0);  // the ramp runs on unscaled time
    sound->PlaySFX(shortSource, "Ramp", 1, false);
    EXPECT_FLOAT_EQ(Plays().back().volume, 0.6f) << "the first play uses the authored volume";
    EXPECT_EQ(ramp->volume, 0);
    sound->PlaySFX(shortSource, "Ramp", 1, false);
    EXPECT_EQ(Plays().back().volume, 0) << "a repeat at once plays at the ramp's start";

    world.RunFor(0.15);
    const float halfway = ramp->volume;
    // Halfway through, the curve gives (1 - cos(pi / 2)) / 2 = 0.5. It is steepest here, about
    // 0.087 per frame of 1/60 s, so the tolerance of 0.12 allows for being one frame off.
    EXPECT_NEAR(halfway, 0.5f, 0.12f) << "in-out sine halfway";
    sound->PlaySFX(shortSource, ramp, 1, false);
    EXPECT_FLOAT_EQ(Plays().back().volume, halfway) << "a repeat within 0.3 s plays quieter";
    EXPECT_EQ(ramp->volume, 0) << "and restarts the ramp";

    world.RunFor(0.2);
    // The new ramp is 0.2 s old and stands near 0.75. The first one, had it gone on, would be past
    // its 0.3 s and would have written 1.
    EXPECT_LT(ramp->volume, 1) << "the killed ramp did not finish the new one";
    world.RunFor(0.2);
    EXPECT_EQ(ramp->volume, 1) << "from then on 1, whatever the authored value";
    // The time scale is set by a static call and not on this world, so it is put back before the
    // test ends.
    Time::SetTimeScale(1);
}

TEST_F(Service, ARampOutlivedByItsRecordEndsQuietly) {
    auto gunSound = MakeSound("Shot", "shot", 1);
    sound->PlaySFX(shortSource, gunSound, 1, false);
    // Copies the tween handle first, because it can no longer be reached through the record once
    // that is released.
    const Tween tween = gunSound->tween;
    gunSound.reset();
    // Runs beyond the 0.3 s of the ramp, so the tween is stepped after the test has let go of its
    // record and has to come to an end by itself.
    world.RunFor(0.5);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Service, CustomSourceLoopsAtTheScaleFromTheStart) {
    sound->PlayCustomSource("Spray", 0.7f);
    world.RunFor(5);
    EXPECT_TRUE(customSource->isPlaying()) << "looped past the clip's 2 s";
    EXPECT_TRUE(customSource->loop());
    // The scale is used as the volume directly; multiplied by the record's 0.4 it would be 0.28.
    EXPECT_FLOAT_EQ(customSource->volume(), 0.7f) << "the record's volume (0.4) is not applied";
    sound->PlayCustomSource("Spray", 1);
    const auto sprays = AudioBackend::Instance().PlaysOf("spray");
    // Asking for a sound that is already looping starts it again from the beginning: the backend
    // holds a second play, and the first is marked as restarted.
    ASSERT_EQ(sprays.size(), 2u);
    EXPECT_EQ(sprays[0].stopReason, "restarted");
    sound->StopCustomSource();
    EXPECT_FALSE(customSource->isPlaying());
}

TEST_F(Service, LoopSoundRepeatsOnScaledTimeUntilStopped) {
    runner->StartCoroutine(sound->PlayLoopSound("ClickButton", 0.5f, 0.25f));
    // The flag is already set before any frame has run, so the coroutine gets as far as its first
    // wait inside StartCoroutine.
    EXPECT_TRUE(sound->playLoopSound);
    // The extra 0.01 s leaves room for the fifth play, due at exactly 1 s, in spite of rounding in
    // the frame times.
    world.RunFor(1.01);
    const auto clicks = AudioBackend::Instance().PlaysOf("click");
    EXPECT_EQ(clicks.size(), 5u) << "at 0, 0.25, 0.5, 0.75 and 1 s";
    EXPECT_EQ(clicks.front().source, "SoundManager/LongSource");
    Time::SetTimeScale(0);
    world.RunFor(1);
    EXPECT_EQ(AudioBackend::Instance().PlaysOf("click").size(), 5u) << "scaled waits hold at time scale 0";
    Time::SetTimeScale(1);
    sound->StopLoopSound();
    world.RunFor(1);
    EXPECT_EQ(AudioBackend::Instance().PlaysOf("click").size(), 5u);
    EXPECT_FALSE(sound->playLoopSound);
}

TEST_F(Service, ClickHelperPlaysTheClickWhereTheButtonWantsIt) {
    struct Case {
        ButtonClick::ClickSound when;
        std::size_t playsWhenActing;
        std::size_t playsAfter;
    };
    using enum ButtonClick::ClickSound;
    // First plays the click before the action runs, Last after it, and ByAction plays none and
    // leaves the sound to the action.
    for (const Case c : {Case{First, 1, 1}, Case{Last, 0, 1}, Case{ByAction, 0, 0}}) {
        AudioBackend::Instance().Clear();
        auto& button = GameObject::Create("Button").AddComponent<ui::Button>();
        // No case expects 99, so a listener that never runs fails the comparison and cannot pass
        // as a count of 0.
        std::size_t playsWhenActing = 99;
        ButtonClick::AddListener(
            button, [&] { playsWhenActing = AudioBackend::Instance().PlaysOf("click").size(); }, c.when);
        ASSERT_TRUE(button.Press());
        EXPECT_EQ(playsWhenActing, c.playsWhenActing) << static_cast<int>(c.when);
        EXPECT_EQ(AudioBackend::Instance().PlaysOf("click").size(), c.playsAfter) << static_cast<int>(c.when);
    }
}

TEST_F(Service, ClickHelperStillActsWithoutASoundService) {
    // After this the fixture's raw pointers to the service and its child sources must not be used;
    // the test goes on through Instance, which has become empty after the next frame.
    GameObject::Destroy(sound->gameObject());
    world.Step(kDt);
    ASSERT_FALSE(SoundManager::Instance);
    bool acted = false;
    // WithClickSound wraps the action in a new callable, which is called here at once.
    ButtonClick::WithClickSound([&] { acted = true; })();
    EXPECT_TRUE(acted);
    EXPECT_TRUE(Plays().empty());
}

// ---- the sound table ---------------------------------------------------------------------------------

TEST(SoundTable, TheAuthoredTableNamesEverySoundTheGameAsksFor) {
    const auto table = ReadSoundTable(GameSoundTablePath());
    RegisterSoundClips(table);
    const auto sounds = MakeSounds(table);
    for (const std::string* name :
         {&GameConfig::CLICK_BUTTON, &GameConfig::SWIPE_SCROLL, &GameConfig::SCREENSHOT,
          &GameConfig::SPRAY_PAINT_LONG, &GameConfig::SPRAY_PAINT_SHORT}) {
        const auto it =
            std::find_if(sounds.begin(), sounds.end(), [&](const SoundPtr& s) { return s->name == *name; });
        // A fatal check, because the lines below dereference the iterator and must not be reached
        // with the end of the list.
        ASSERT_NE(it, sounds.end()) << *name;
        ASSERT_TRUE((*it)->clip) << *name << " has a registered clip";
        EXPECT_GT((*it)->clip->length(), 0) << *name;
    }
}

TEST(SoundTable, BadEntriesAreSkippedAndLogged) {
    // The process id in the name keeps test runs going on at the same time from sharing the file.
    const auto path =
        std::filesystem::temp_directory_path() / ("gunsim-sounds-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read. Five of the seven entries are bad: an empty name, a missing clip, a
    // negative length, a volume given as text and a bare number.
    std::ofstream(path) << R"({"sounds": [
        {"name": "Good", "clip": "good", "length": 1},
        {"name": "", "clip": "x", "length": 1},
        {"name": "NoClip", "length": 1},
        {"name": "Negative", "clip": "neg", "length": -1},
        {"name": "Loud", "clip": "loud", "length": 1, "volume": "max"},
        7,
        {"name": "Quiet", "clip": "quiet", "length": 0.5, "volume": 0.25}
    ]})";
    LogCapture log;
    const auto table = ReadSoundTable(path.string());
    std::filesystem::remove(path);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].name, "Good");
    EXPECT_EQ(table[0].volume, 1) << "volume defaults to 1";
    EXPECT_EQ(table[1].name, "Quiet");
    EXPECT_EQ(table[1].volume, 0.25f);
    // One error for each bad entry. This is counted before the missing file below adds an error of
    // its own.
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);

    EXPECT_TRUE(ReadSoundTable("/nonexistent/sounds.json").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound table not found"));
}

// Opening a FIFO for reading normally blocks until some process opens it for writing, and nobody
// does here. The time limit turns such a hang into a failure, and the refusal gives the same
// message as a missing file.
TEST(SoundTable, ATableThatIsAFifoIsRefusedWithoutWaiting) {
    TempFolder folder;
    const std::string fifo = folder.File("sounds.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LogCapture log;
    FinishesWithin(std::chrono::seconds(10), "reading the sound table from a FIFO",
                   [&] { EXPECT_TRUE(ReadSoundTable(fifo).empty()); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound table not found: " + fifo));
}

// ---- the start scene ---------------------------------------------------------------------------------

struct StartScene : ::testing::Test {
    DataFolder data;
    Runtime world;
    // A failed boot is fatal in SetUp, so the test body is skipped and never uses a missing
    // service.
    void SetUp() override { ASSERT_TRUE(BootGame(world)); }
};

TEST_F(StartScene, TheSoundServiceAndInputManagerLiveThroughSceneChanges) {
    // Both instances are remembered before the scene change, so the comparison afterwards shows
    // that they are the same objects and not new ones made by the new scene.
    const auto sound = SoundManager::Instance;
    const auto input = InputManager::Instance;
    ASSERT_TRUE(sound);
    ASSERT_TRUE(input);
    ASSERT_TRUE(sound->sortSource && sound->longSource && sound->customSource);
    EXPECT_TRUE(sound->longSource->loop()) << "music loops";
    GameManager::Instance->LoadScene(GameConfig::HOME_SCENE, "");
    ASSERT_TRUE(world.RunUntil([] { return SceneManager::ActiveSceneName() == GameConfig::HOME_SCENE; }, 10));
    world.Step(kDt);
    EXPECT_EQ(SoundManager::Instance, sound);
    EXPECT_EQ(InputManager::Instance, input);
    SoundManager::Instance->PlaySFXByPublicSource(GameConfig::CLICK_BUTTON, 1, true);
    ASSERT_EQ(AudioBackend::Instance().Plays().size(), 1u);
    EXPECT_EQ(AudioBackend::Instance().Plays()[0].source, "SoundManager/SortSource");
}

TEST_F(StartScene, AButtonOfALaterSceneClicksThroughTheKeptService) {
    GameManager::Instance->LoadScene(GameConfig::SKIN_SCENE, "");
    ASSERT_TRUE(world.RunUntil([] { return SceneManager::ActiveSceneName() == GameConfig::SKIN_SCENE; }, 10));
    world.RunFor(1);  // the overlay fades out
    auto& object = GameObject::Create("SaveButton");
    object.SetLayer(Layers::UI);
    object.AddComponent<ui::RectTransform>().Place({0, 0}, {200, 100});
    object.AddComponent<ui::Image>();
    auto& button = object.AddComponent<ui::Button>();
    auto& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::RectTransform>().Stretch();
    object.transform().SetParent(&canvas.transform(), false);
    int acted = 0;
    ButtonClick::AddListener(button, [&] { ++acted; });
    // Gives the new canvas and button a frame in the scene before the tap looks for the widget.
    world.Step(kDt);
    ASSERT_TRUE(ui::TapWidget(object));
    world.Step(kDt);
    EXPECT_EQ(acted, 1);
    // The booted game uses the authored sound table, where the click's clip is \"ui_click\", not
    // the \"click\" of the hand-made records above. Exactly one play also shows that AddListener
    // clicks when no choice is passed.
    const auto clicks = AudioBackend::Instance().PlaysOf("ui_click");
    ASSERT_EQ(clicks.size(), 1u);
}

}  // namespace
