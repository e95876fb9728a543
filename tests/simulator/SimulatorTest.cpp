/*
 * Runs the gun simulator on a fixed frame step and checks what taps, holds, shakes and reloads do
 * to bullets, sounds, animation and device feedback. Open() builds a small scene around one test
 * gun, lets it settle and clears the logs; tests then feed input, run frames and read the trace,
 * the audio backend and the transforms. Times are compared with the moment of the first trigger,
 * so the frame step has to divide the shoot delay exactly. The last test opens the game's own
 * scene instead of the fixture's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "GunTestSupport.h"
#include "content/scenes/SimulatorScene.h"
#include "foundation/SoundManager.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Flashlight.h"
#include "platform/device/Haptics.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/inject/Container.h"
#include "platform/input/InputFeed.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/Punch.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "simulator/FlashlightPlugin.h"
#include "simulator/GunSourceManager.h"
#include "simulator/InputManager.h"
#include "simulator/SimulatorSceneManager.h"

using namespace guntest;
using engine::GameObject;
using engine::InputFeed;
using engine::Vec2;
using engine::Vec3;

namespace {

// A binary fraction, so 0.25 s is exactly 16 frames and time stamps compare exactly.
constexpr float kDt = 1.0f / 64;
// Clear of the button that AddButton() places, while kOnButton lies on it. Tests choose between
// the two to aim beside or at the UI.
constexpr Vec2 kOpenScreen{100, 100};
constexpr Vec2 kOnButton{540, 960};

struct Simulator : ::testing::Test {
    DataFolder data;
    engine::Runtime world;
    engine::TraceCapture trace;
    std::shared_ptr<GunSO> gun;
    SimulatorSceneManager* manager = nullptr;
    SoundManager* sound = nullptr;
    // The two lists are declared before the subscriptions that fill them, so the subscriptions are
    // released first on destruction.
    std::vector<ShootMode> modesRaised;
    std::vector<std::shared_ptr<GunSO>> gunsSpawned;
    engine::Event<ShootMode>::Subscription modeSubscription;
    engine::Event<std::shared_ptr<GunSO>, engine::Handle<GunVisualController>>::Subscription
        spawnSubscription;

    // The accelerometer's reading while the scene opens.
    Vec3 restingReading{0, 0, -1};

    // Opens the simulator a second into the run (shake spacing counts from the start of the run), with
    // the gun and a full magazine, and lets it run for a second.
    void Open(TestGunOptions options = {}) {
        InputFeed::Reset();
        InputFeed::SetAcceleration(restingReading);
        // A second passes with the resting reading already fed, before the manager exists. A test
        // that wants another resting reading must set it before calling Open().
        Run(1);
        modeSubscription = SimulatorSceneManager::OnChangeShotMode.SubscribeScoped(
            [this](ShootMode mode) { modesRaised.push_back(mode); });
        spawnSubscription = SimulatorSceneManager::OnSpawnGun.SubscribeScoped(
            [this](std::shared_ptr<GunSO> g, engine::Handle<GunVisualController>) {
                gunsSpawned.push_back(g);
            });
        gun = MakeTestGun(options);
        gun->currentBulletAmount = gun->bulletAmount;  // as the HUD's counter fills it on entry
        {
            engine::World::Batch batch(world);
            auto& soundObject = GameObject::Create("SoundManager");
            sound = &soundObject.AddComponent<SoundManager>();
            sound->sortSource = GameObject::Create("SortSource", &soundObject.transform())
                                    .AddComponent<engine::AudioSource>()
                                    .HandleAs<engine::AudioSource>();
            GameObject::Create("InputManager").AddComponent<InputManager>();
            // The catalogue holds this one gun, which is therefore the current gun that the
            // manager spawns.
            GameObject::Create("GunSourceManager").AddComponent<GunSourceManager>().gunSOs = {gun};
            auto& simulator = GameObject::Create("SimulatorSceneManager");
            manager = &simulator.AddComponent<SimulatorSceneManager>();
            simulator.AddComponent<FlashlightPlugin>();
        }
        // The first step spawns the gun. After a further second the trace and the audio log are
        // emptied, so Shots(), DryClicks() and PlaysOf() start from nothing. The lists of raised
        // modes and spawned guns are kept, as they describe the opening.
        world.Step(kDt);
        Run(1);
        trace.Clear();
        engine::AudioBackend::Instance().Clear();
    }

    // Dereferences a handle, so a gun must be spawned and alive. Tests that end without one check
    // manager->shootAnimation instead.
    ShootAnimation& Animation() const { return *manager->shootAnimation; }
    engine::Transform& GunTransform() const { return Animation().transform(); }
    // Unscaled time is the clock that the trace stamps and audio starts are compared with.
    double Now() const { return engine::Time::UnscaledTime(); }
    void Run(double seconds) { world.RunFor(seconds, kDt); }
    void Frames(int n) { world.RunFrames(n, kDt); }

    // Press and release fall into the same frame, and one frame is run. A shot it triggers
    // therefore carries the time that Now() returns right after the call.
    void Tap(Vec2 at = kOpenScreen) {
        InputFeed::PointerDown(at);
        InputFeed::PointerUp();
        Frames(1);
    }
    // The release is fed after the given time and needs one more frame to be noticed.
    void Hold(double seconds, Vec2 at = kOpenScreen) {
        InputFeed::PointerDown(at);
        Run(seconds);
        InputFeed::PointerUp();
        Frames(1);
    }
    void Accelerate(Vec3 reading) {
        InputFeed::SetAcceleration(reading);
        Frames(1);
    }

    std::vector<double> TimesOf(const char* event) const {
        std::vector<double> times;
        for (const auto& record : trace.Of("simulator", event)) times.push_back(record["time"].get<double>());
        return times;
    }
    std::vector<double> Shots() const { return TimesOf("shot"); }
    std::vector<double> DryClicks() const { return TimesOf("dry-click"); }
    // Plays are found by clip name, which works because the test gun gives each of its sounds a
    // different one.
    std::vector<double> PlaysOf(const SoundPtr& s) const {
        std::vector<double> times;
        for (const auto& play : engine::AudioBackend::Instance().PlaysOf(s->clip->name()))
            times.push_back(play.start);
        return times;
    }
    // Takes the list by value and shifts that copy, so the caller's times stay as they were.
    static std::vector<double> Relative(std::vector<double> times, double origin) {
        for (double& t : times) t -= origin;
        return times;
    }
    // A button on the "UI" layer over the middle of the screen.
    void AddButton() {
        // The batch keeps the canvas and its button together until both have their components.
        // Callers run a frame afterwards, before pointing at the button.
        engine::World::Batch batch(world);
        auto& canvas = GameObject::Create("Canvas");
        canvas.SetLayer(engine::Layers::UI);
        canvas.AddComponent<engine::ui::RectTransform>().Stretch();
        canvas.AddComponent<engine::ui::Canvas>();
        auto& button = GameObject::Create("Button", &canvas.transform());
        button.SetLayer(engine::Layers::UI);
        button.AddComponent<engine::ui::RectTransform>().Place({0, 0}, {400, 400});
        button.AddComponent<engine::ui::Image>();
    }
};

// The first frame time at or after t: where a wait of t seconds ends.
double FrameAtOrAfter(double t) {
    // A wait of 0.3 s is 19.2 frames, so it ends on frame 20, at 0.3125 s. The small subtraction
    // keeps a whole number of frames from being rounded up: 0.25 s stays at frame 16.
    return std::ceil(t / kDt - 1e-9) * kDt;
}

// Spaced(0, 0.25, 3) gives 0, 0.25 and 0.5. The values are multiplied out, not accumulated, and
// compare exactly for steps that are binary fractions.
std::vector<double> Spaced(double first, double step, int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(first + step * i);
    return out;
}

// ---- the first frame -------------------------------------------------------------------------------

TEST_F(Simulator, FirstFrameSpawnsTheCurrentGunInItsFirstModeWithFreshSettings) {
    Open({.modes = {ShootMode::Burst, ShootMode::Singer}});
    EXPECT_EQ(manager->gunSO, gun);
    // The first entry in the gun's list decides the starting mode, here Burst, and it is announced
    // once.
    EXPECT_EQ(modesRaised, std::vector<ShootMode>{ShootMode::Burst});
    EXPECT_EQ(gunsSpawned, std::vector<std::shared_ptr<GunSO>>{gun});
    const ShootingData settings = manager->GetShootingData();
    EXPECT_EQ(settings.shootMode, ShootMode::Burst);
    EXPECT_FALSE(settings.autoReload || settings.flashlight || settings.vibration || settings.muzzleVfx ||
                 settings.isTest);
    ASSERT_TRUE(manager->shootAnimation);
    EXPECT_EQ(Animation().source, gun);
    EXPECT_EQ(GunTransform().parent(), &manager->transform());
    ASSERT_TRUE(manager->gunVisual());
    EXPECT_EQ(manager->gunVisual()->PaintableTextures().size(), 2u);
    EXPECT_TRUE(Animation().magazinePart);
    // This is the effect component on the gun. The setting of the same name, checked above, is the
    // switch that decides whether shots play it, and it starts off.
    EXPECT_TRUE(Animation().muzzleVfx);
    EXPECT_TRUE(manager->flashlightPlugin);
}

// Builds its own scene without a catalogue, because Open() would supply a gun. The missing gun is
// logged as an error, and the tap that follows must find nothing to fire.
TEST_F(Simulator, WithoutACurrentGunNothingSpawnsAndNothingFires) {
    engine::LogCapture log;
    {
        engine::World::Batch batch(world);
        GameObject::Create("InputManager").AddComponent<InputManager>();
        manager = &GameObject::Create("SimulatorSceneManager").AddComponent<SimulatorSceneManager>();
    }
    Frames(2);
    Tap();
    EXPECT_FALSE(manager->shootAnimation);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no current gun"));
}

// ---- bullets ---------------------------------------------------------------------------------------

struct CountCase {
    // The magazine column is the gun's capacity and the start column is what is loaded before the
    // first tap. The shots, dry clicks and remaining bullets are the expected results.
    const char* name;
    int magazine;
    int start;
    bool autoReload;
    int taps;
    int shots;
    int dry;
    int end;
};

class BulletCounting : public Simulator, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BulletCounting, EachTapTakesABulletOrClicksDry) {
    const CountCase& c = GetParam();
    Open({.bullets = c.magazine});
    gun->currentBulletAmount = c.start;
    manager->AutoReloadMode(c.autoReload);
    // The taps are one frame apart, far closer than the shoot delay, and each still counts. The
    // delay does not limit single shots.
    for (int i = 0; i < c.taps; ++i) Tap();
    EXPECT_EQ(Shots().size(), static_cast<size_t>(c.shots));
    EXPECT_EQ(DryClicks().size(), static_cast<size_t>(c.dry));
    EXPECT_EQ(PlaysOf(gun->shootEmty).size(), static_cast<size_t>(c.dry));
    EXPECT_EQ(gun->currentBulletAmount, c.end);
    const auto counts = trace.Of("simulator", "bullets");
    // A case that fired must have traced a bullet count. A case without shots may have none, and
    // the comparison is then skipped.
    ASSERT_FALSE(c.shots > 0 && counts.empty());
    if (!counts.empty()) EXPECT_EQ(counts.back()["bullets"], c.end);
}

// With auto-reload, a trigger on an empty magazine refills it and fires in the same tap: from 2
// bullets, five taps leave 1, 0, 1, 0, 1. From 0 of 3, one tap leaves 2. A capacity of 0 gains
// nothing from a refill, so its taps stay dry.
INSTANTIATE_TEST_SUITE_P(Simulator, BulletCounting,
                         ::testing::Values(CountCase{"Full", 30, 30, false, 3, 3, 0, 27},
                                           CountCase{"RunsDry", 2, 2, false, 4, 2, 2, 0},
                                           CountCase{"EmptyStaysEmpty", 5, 0, false, 3, 0, 3, 0},
                                           CountCase{"AutoReloadKeepsFiring", 2, 2, true, 5, 5, 0, 1},
                                           CountCase{"AutoReloadFromEmpty", 3, 0, true, 1, 1, 0, 2},
                                           CountCase{"NoMagazineNeverFires", 0, 0, true, 3, 0, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- timing of shots -------------------------------------------------------------------------------

struct BurstCase {
    const char* name;
    int bullets;
    bool autoReload;
    std::vector<double> shots;  // seconds after the tap
    std::vector<double> dry;
    int end;
};

class BurstTiming : public Simulator, public ::testing::WithParamInterface<BurstCase> {};

// The first trigger falls in the tap's own frame, so its relative time is 0. Five triggers spaced
// 0.25 s apart end at 1.0 s, and the two seconds that are run cover them with time to spare.
TEST_P(BurstTiming, FiveTriggersAShootDelayApart) {
    const BurstCase& c = GetParam();
    Open({.bullets = 30, .modes = {ShootMode::Burst}});
    gun->currentBulletAmount = c.bullets;
    manager->AutoReloadMode(c.autoReload);
    Tap();
    const double origin = Now();
    Run(2);
    EXPECT_EQ(Relative(Shots(), origin), c.shots);
    EXPECT_EQ(Relative(DryClicks(), origin), c.dry);
    EXPECT_EQ(gun->currentBulletAmount, c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Simulator, BurstTiming,
    ::testing::Values(BurstCase{"Full", 30, false, Spaced(0, 0.25, 5), {}, 25},
                      BurstCase{"ThreeLeft", 3, false, Spaced(0, 0.25, 3), {0.75, 1.0}, 0},
                      BurstCase{"TwoLeftAutoReload", 2, true, Spaced(0, 0.25, 5), {}, 27}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Simulator, ATapDuringABurstRestartsItAndCancelsThePendingEcho) {
    Open({.modes = {ShootMode::Burst}});
    Tap();
    const double first = Now();
    // Seven frames plus the frame run by Tap() make eight, or 0.125 s. That is before the first
    // burst's second trigger at 0.25 s, so the first burst contributes a single shot.
    Frames(7);  // the next tap lands 0.125 s later
    Tap();
    const double second = Now();
    Run(2);
    std::vector<double> expected{0};
    // The new burst brings its full five shots, at 0.125, 0.375, 0.625, 0.875 and 1.125 s after
    // the first tap. With the shot at 0 that makes six, which takes the magazine from 30 to 24.
    for (double t : Spaced(second - first, 0.25, 5)) expected.push_back(t);
    EXPECT_EQ(Relative(Shots(), first), expected);
    EXPECT_EQ(gun->currentBulletAmount, 24);
    // Every shot restarts the sound sequence, so only the last shot of the series echoes.
    EXPECT_EQ(PlaysOf(gun->shoot).size(), 6u);
    EXPECT_EQ(Relative(PlaysOf(gun->shootDis), second), std::vector<double>{FrameAtOrAfter(1.0 + 0.3)});
}

// The 63 frames end just short of one second, and the release is seen in the next frame, so a
// fifth shot at 1.0 s does not happen. The last shot is at 0.75 s and its punch lasts 0.34 s. The
// gun must therefore still be mid-shot 0.30 s after that shot and free 0.1 s later.
TEST_F(Simulator, AutomaticFiresEveryShootDelayWhileHeldAndStaysMidShotUntilTheLastPunchEnds) {
    Open({.modes = {ShootMode::Auto}});
    InputFeed::PointerDown(kOpenScreen);
    Frames(1);
    const double origin = Now();
    Frames(63);  // held for one second
    InputFeed::PointerUp();
    Frames(1);
    EXPECT_EQ(Relative(Shots(), origin), Spaced(0, 0.25, 4));
    EXPECT_EQ(gun->currentBulletAmount, 26);
    const double last = Shots().back();
    EXPECT_TRUE(Animation().IsShooting());
    Run(last + 0.30 - Now());
    EXPECT_TRUE(Animation().IsShooting());
    Run(0.1);
    EXPECT_FALSE(Animation().IsShooting());
    Run(1);
    EXPECT_EQ(Relative(PlaysOf(gun->shootDis), last), std::vector<double>{FrameAtOrAfter(0.3)});
}

// Holding on an empty magazine is paced like firing: clicks come at 0, 0.25, 0.5 and 0.75 s, not
// once per frame.
TEST_F(Simulator, AutomaticOnAnEmptyMagazineClicksDryOncePerShootDelay) {
    Open({.modes = {ShootMode::Auto}});
    gun->currentBulletAmount = 0;
    InputFeed::PointerDown(kOpenScreen);
    Frames(1);
    const double origin = Now();
    Frames(63);
    InputFeed::PointerUp();
    Frames(1);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(Relative(DryClicks(), origin), Spaced(0, 0.25, 4));
}

TEST_F(Simulator, TheEchoFollowsTheShotBy0Point3UnlessAnotherShotComesFirst) {
    Open();
    Tap();
    const double first = Now();
    Run(1);
    EXPECT_EQ(Relative(PlaysOf(gun->shoot), first), std::vector<double>{0});
    EXPECT_EQ(Relative(PlaysOf(gun->shootDis), first), std::vector<double>{FrameAtOrAfter(0.3)});

    // Empties the log, so the plays of the first tap do not mix with those of the pair below.
    engine::AudioBackend::Instance().Clear();
    Tap();
    const double a = Now();
    Frames(7);
    Tap();
    Run(1);
    EXPECT_EQ(Relative(PlaysOf(gun->shoot), a), (std::vector<double>{0, 0.125}));
    // The echo of the first shot was due after 0.3125 s, but the second shot at 0.125 s cancels
    // it. A single echo remains, at 0.4375 s.
    EXPECT_EQ(Relative(PlaysOf(gun->shootDis), a), std::vector<double>{0.125 + FrameAtOrAfter(0.3)});
}

// A new shot begins while the punch of the one before is still moving the gun. If a punch started
// from the displaced position the gun would drift, so the resting position must come back exactly
// and originalPos must still hold it.
TEST_F(Simulator, EveryShotStartsFromTheSamePlace) {
    Open({.modes = {ShootMode::Auto}});
    const Vec3 start = GunTransform().position();
    Hold(0.6);
    EXPECT_NE(GunTransform().position(), start);  // mid-punch
    Run(1);
    EXPECT_EQ(GunTransform().position(), start);
    EXPECT_EQ(Animation().originalPos, start);
}

// Degrees folded into (-180, 180].
Vec3 Folded(Vec3 degrees) {
    const auto fold = [](float a) {
        // fmod leaves a value between -360 and 360, so one correction is enough: 355 becomes -5
        // and -185 becomes 175. Folding lets a small tilt be compared directly, although the
        // transform reports it as an angle near 360.
        a = std::fmod(a, 360.0f);
        if (a > 180) a -= 360;
        if (a <= -180) a += 360;
        return a;
    };
    return {fold(degrees.x), fold(degrees.y), fold(degrees.z)};
}

TEST_F(Simulator, AShotPunchesThePositionAlongItsPositionPunchAndTheRotationAlongItsRotationPunch) {
    Open();
    const Vec3 startPosition = GunTransform().position();
    const Vec3 startAngles = GunTransform().eulerAngles();
    struct Track {
        const char* what;
        Vec3 punch;
        std::vector<Vec3> offsets;
    };
    Track position{"position", gun->positionPunch, {}};
    Track rotation{"rotation", gun->rotationPunch, {}};
    // Two parallel punches would give a zero cross product, and the test could then not notice
    // position and rotation being swapped.
    ASSERT_NE(Vec3::Cross(position.punch, rotation.punch), Vec3{}) << "the two punches tell apart";
    Tap();
    // A sample is taken before each frame is run, so the first one shows the gun right after the
    // tap's frame. The limit of 64 frames ends the loop even if the shot does not finish.
    for (int frame = 0; frame < 64 && Animation().IsShooting(); ++frame) {
        position.offsets.push_back(GunTransform().position() - startPosition);
        rotation.offsets.push_back(Folded(GunTransform().eulerAngles() - startAngles));
        Frames(1);
    }
    for (const Track* track : {&position, &rotation}) {
        const Vec3 along = track->punch.Normalized();
        bool swungOut = false;
        for (const Vec3 offset : track->offsets) {
            const float size = offset.Magnitude();
            // A tiny offset has no reliable direction, so it is skipped. For the others the
            // allowed sideways error grows with the size of the offset.
            if (size < 1e-4f) continue;
            EXPECT_LT(Vec3::Cross(offset, along).Magnitude(), 1e-3f * size + 1e-4f)
                << track->what << " moves only along its own punch";
            // The sign is checked for the first clear movement only. Later swings may go the
            // opposite way, so for them being on the punch's line is enough.
            if (!swungOut) {
                EXPECT_GT(Vec3::Dot(offset, along), 0) << track->what << " first swings the punch's way";
                swungOut = true;
            }
        }
        EXPECT_TRUE(swungOut) << track->what << " is punched";
    }
}

// The standard easing curves the feedback names, over progress u in [0, 1].
float OutQuad(float u) {
    return 1 - (1 - u) * (1 - u);
}
float InSine(float u) {
    return 1 - std::cos(u * engine::kPi / 2);
}
float OutCubic(float u) {
    return 1 - (1 - u) * (1 - u) * (1 - u);
}
// Sets how far the back curves overshoot. With 0 in its place, OutBack would be the same as
// OutCubic.
constexpr float kBack = 1.70158f;
// Passes its goal before settling: at u = 0.5 it is already about 1.09, and at u = 1 exactly 1.
float OutBack(float u) {
    const float v = u - 1;
    return 1 + (kBack + 1) * v * v * v + kBack * v * v;
}
// Starts by going the wrong way, to about -0.1 at u = 0.25, crosses 0.5 at the midpoint and
// overshoots 1 before it ends. A dropping gun therefore rises a little at first.
float InOutBack(float u) {
    const float s = kBack * 1.525f;
    const float v = 2 * u;
    return v < 1 ? v * v * ((s + 1) * v - s) / 2 : ((v - 2) * (v - 2) * ((s + 1) * (v - 2) + s) + 2) / 2;
}

// The gun's pose sampled during a shot and during a reload, against the curves of the feedback: a
// shot punches the position and the rotation with 7 swings, elasticity 1 and an out-elastic ease; a
// reload tilts the gun by -5 degrees (out-quad) as it drops 0.75 (in-out-back), slides the magazine 1
// down (in-sine) and back up (out-cubic), and brings the gun back (out-back, the tilt out-quad).
TEST_F(Simulator, TheGunsPoseFollowsTheCurvesOfAShotAndOfAReload) {
    Open();
    const Vec3 start = GunTransform().position();
    const float startTilt = Folded(GunTransform().localEulerAngles()).z;
    // The punches move in the frame of the tap: after it and n more frames they are (n + 1) frames in.
    Tap();
    int framesIn = 0;
    for (const int n : {0, 4, 5, 6, 12}) {
        // n counts from the tap, so just the difference is run: 0 frames for the first sample,
        // then 4, then 1. For n = 12 the punch is 13 frames in, which is 13/64 of a second divided
        // by 0.34, or t of about 0.6.
        Frames(n - framesIn);
        framesIn = n;
        const float t = static_cast<float>((n + 1) * kDt) / gun->shootTime;
        const Vec3 position = engine::PunchOffset(gun->positionPunch, t, 7, 1, engine::Ease::OutElastic);
        const Vec3 rotation = engine::PunchOffset(gun->rotationPunch, t, 7, 1, engine::Ease::OutElastic);
        EXPECT_NEAR(GunTransform().position().x - start.x, position.x, 1e-4) << "shot, frame " << n;
        EXPECT_NEAR(Folded(GunTransform().localEulerAngles()).z - startTilt, rotation.z, 1e-4)
            << "shot, frame " << n;
    }
    Run(1);

    struct Pose {
        float drop;      // the gun's world y below its start
        float tilt;      // the gun's local z angle, degrees
        float magazine;  // the magazine's local y below its start
    };
    struct Step {
        const char* name;
        std::function<Pose(float u)> pose;  // at progress u of the step
    };
    // While the magazine moves, the gun is held at its lowest point and full tilt. The magazine is
    // measured in local coordinates, so it reads 0 while the gun carries it down and back up.
    const Step steps[] = {
        {"the gun tilts and drops",
         [](float u) {
             return Pose{0.75f * InOutBack(u), -5 * OutQuad(u), 0};
         }},
        {"the magazine slides out",
         [](float u) {
             return Pose{0.75f, -5, InSine(u)};
         }},
        {"the magazine slides in",
         [](float u) {
             return Pose{0.75f, -5, 1 - OutCubic(u)};
         }},
        {"the gun comes back",
         [](float u) {
             return Pose{0.75f * (1 - OutBack(u)), -5 * (1 - OutQuad(u)), 0};
         }},
    };
    gun->currentBulletAmount = 5;
    engine::Transform& magazine = Animation().magazinePart->transform();
    const float magazineStart = magazine.localPosition().y;
    manager->ReloadBullet();
    // Each step lasts 0.35 s: its tween ends in its 23rd frame, and the next step moves from the frame
    // after; a step's first frame is a frame into it.
    const int stepFrames = static_cast<int>(std::ceil(0.35 / kDt));
    int frame = 0;
    for (int step = 0; step < 4; ++step) {
        for (const int n : {1, 6, 13, 19}) {
            const int target = step * stepFrames + n;
            Frames(target - frame);
            frame = target;
            // Progress is measured against the real length of 0.35 s and not against the rounded
            // 23 frames: the 19th frame gives about 0.85.
            const float u = static_cast<float>(n * kDt / 0.35);
            const Pose want = steps[step].pose(u);
            SCOPED_TRACE(std::string(steps[step].name) + ", frame " + std::to_string(n));
            EXPECT_NEAR(start.y - GunTransform().position().y, want.drop, 1e-4);
            EXPECT_NEAR(Folded(GunTransform().localEulerAngles()).z, want.tilt, 1e-3);
            EXPECT_NEAR(magazineStart - magazine.localPosition().y, want.magazine, 1e-4);
        }
    }
    // The last sample is at frame 88 of about 92. This extra time lets the reload finish, so the
    // resting pose can be checked.
    Run(0.2);
    EXPECT_FALSE(Animation().IsReloading());
    EXPECT_NEAR(GunTransform().position().y, start.y, 1e-5);
    EXPECT_NEAR(magazine.localPosition().y, magazineStart, 1e-5);
}

// ---- the pointer and the UI ------------------------------------------------------------------------

TEST_F(Simulator, ThePointerOverTheUiNeverFires) {
    Open({.modes = {ShootMode::Singer, ShootMode::Auto}});
    AddButton();
    Frames(1);
    Tap(kOnButton);
    EXPECT_TRUE(Shots().empty());
    manager->ChangeShootMode(ShootMode::Auto);
    Hold(0.6, kOnButton);
    EXPECT_TRUE(Shots().empty());
    // Holding beside the button does fire, which shows that the button was what held the shots
    // back. A hold of 0.1 s is shorter than the shoot delay, so it gives one shot.
    Hold(0.1, kOpenScreen);
    EXPECT_EQ(Shots().size(), 1u);
}

// In shake mode the pointer does not reach the trigger at all, so not even a dry click is heard.
TEST_F(Simulator, TapsAndHoldsNeverFireInShakeMode) {
    Open({.modes = {ShootMode::Shake}});
    Tap();
    Hold(0.6);
    EXPECT_TRUE(Shots().empty());
    EXPECT_TRUE(DryClicks().empty());
}

// ---- shake -----------------------------------------------------------------------------------------

struct ShakeCase {
    const char* name;
    Vec3 rest;
    Vec3 jolt;
    bool fires;
};

class ShakeThreshold : public Simulator, public ::testing::WithParamInterface<ShakeCase> {};

// Going from the opening reading to the resting one is itself a change, but the cases keep it
// small: 0.3 in both x and y squares to 0.18. Only the jolt can then cross the threshold.
TEST_P(ShakeThreshold, SquaredChangeOfXAndYAgainstTheThreshold) {
    const ShakeCase& c = GetParam();
    Open({.modes = {ShootMode::Shake}});
    Accelerate(c.rest);
    Frames(2);
    Accelerate(c.jolt);
    EXPECT_EQ(Shots().size(), c.fires ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Simulator, ShakeThreshold,
    ::testing::Values(ShakeCase{"Length0Point70", {0, 0, -1}, {0.7f, 0, -1}, false},
                      ShakeCase{"Length0Point71", {0, 0, -1}, {0.71f, 0, -1}, true},
                      ShakeCase{"DiagonalJustOver", {0.2f, 0.1f, -1}, {0.2f + 0.5f, 0.1f + 0.51f, -1}, true},
                      ShakeCase{"DiagonalJustUnder", {0, 0, -1}, {-0.49f, 0.5f, -1}, false},
                      ShakeCase{"OnlyZ", {0, 0, -1}, {0, 0, 2}, false},
                      ShakeCase{"Still", {0.3f, 0.3f, -0.9f}, {0.3f, 0.3f, -0.9f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Simulator, TheSliderThresholdAppliesAsItsSquare) {
    Open({.modes = {ShootMode::Shake}});
    // The slider value is a length, and the manager keeps its square, 0.09. A change of 0.31
    // squares to 0.0961 and now fires, although it would be far too small for the default
    // threshold.
    manager->ChangeShakeDetectionThreshold(0.3f);
    EXPECT_FLOAT_EQ(manager->sqrShakeDetectionThreshold, 0.09f);
    Accelerate({0, 0, -1});
    Accelerate({0.31f, 0, -1});
    EXPECT_EQ(Shots().size(), 1u);
}

struct SpacingCase {
    const char* name;
    int framesApart;
    float timeScale;
    size_t shots;
};

class ShakeSpacing : public Simulator, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(ShakeSpacing, AtMostOneShotPerHalfSecondOfRealTime) {
    const SpacingCase& c = GetParam();
    Open({.modes = {ShootMode::Shake}});
    engine::Time::SetTimeScale(c.timeScale);
    Accelerate({0, 0, -1});
    Accelerate({1, 1, -1});
    // Together with the frame run by Accelerate(), the second jolt comes framesApart frames after
    // the first. The reading is still in between, so no other change can fire.
    Frames(c.framesApart - 1);
    Accelerate({0, 0, -1});
    EXPECT_EQ(Shots().size(), c.shots);
    // The time scale is shared engine state, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

// 31 frames are 0.484 s and too soon, while 32 frames are exactly 0.5 s and already allowed. The
// limit is therefore inclusive.
INSTANTIATE_TEST_SUITE_P(Simulator, ShakeSpacing,
                         ::testing::Values(SpacingCase{"QuarterSecond", 16, 1, 1},
                                           SpacingCase{"JustUnderHalf", 31, 1, 1},
                                           SpacingCase{"HalfSecond", 32, 1, 2},
                                           // Shake detection runs on real time: a paused game still fires.
                                           SpacingCase{"PausedGame", 32, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Simulator, AStillTiltedPhoneDoesNotFireOnTheFirstShakeFrame) {
    restingReading = {0.8f, 0.6f, -0.1f};  // lying still on a slope from the start
    Open({.modes = {ShootMode::Shake}});
    Run(2);
    // Bullets are compared because Open() clears the trace, which would hide a shot fired while
    // the scene opened. Measured against zero, this slope would count as 0.64 + 0.36 = 1 and fire,
    // so the first reading has to become the reference.
    EXPECT_EQ(gun->currentBulletAmount, gun->bulletAmount);
    Accelerate({0.8f + 0.8f, 0.6f, -0.1f});
    EXPECT_EQ(Shots().size(), 1u);
}

// Readings that arrive in another mode do not move the reference. It is still the flat reading, so
// the tilt of 0.9 counts as a change of 0.81 in the first frame back and fires at once.
TEST_F(Simulator, BackInShakeModeTheLastShakeReadingIsTheReference) {
    Open({.modes = {ShootMode::Shake, ShootMode::Singer}});
    Accelerate({0, 0, -1});
    manager->ChangeShootMode(ShootMode::Singer);
    Accelerate({0.9f, 0, -0.4f});  // tilted while in another mode
    Frames(3);
    manager->ChangeShootMode(ShootMode::Shake);
    Frames(1);
    EXPECT_EQ(Shots().size(), 1u);
}

// Shaking is not blocked by a pointer over the UI, in contrast to taps and holds.
TEST_F(Simulator, AShakeFiresWhileAFingerRestsOnAButton) {
    Open({.modes = {ShootMode::Shake}});
    AddButton();
    InputFeed::PointerDown(kOnButton);
    Accelerate({0, 0, -1});
    Accelerate({1, 0, -1});
    InputFeed::PointerUp();
    Frames(1);
    EXPECT_EQ(Shots().size(), 1u);
}

// ---- feedback --------------------------------------------------------------------------------------

TEST_F(Simulator, VibrationAndMuzzleEffectFollowTheirSwitches) {
    Open();
    auto* flash = Animation().muzzleVfx->parHolder->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(flash, nullptr);
    // Both switches are off after opening, so this first shot gives the baseline of no pulse and
    // no effect.
    Tap();
    EXPECT_TRUE(engine::Haptics::Pulses().empty());
    EXPECT_EQ(flash->playCount(), 0);
    manager->VibrationMode(true);
    manager->MuzzleVfxMode(true);
    Tap();
    Tap();
    ASSERT_EQ(engine::Haptics::Pulses().size(), 2u);
    EXPECT_FLOAT_EQ(engine::Haptics::Pulses()[0].intensity, 0.1f);
    EXPECT_FLOAT_EQ(engine::Haptics::Pulses()[0].sharpness, 0.5f);
    EXPECT_EQ(flash->playCount(), 2);
    // The player's vibration switch still rules.
    sound->SetVibrateOn(false);
    Tap();
    EXPECT_EQ(engine::Haptics::Pulses().size(), 2u);
}

// The light is off in the frame of the shot, on 0.1 s later, and off again half a second after the
// shot, past the 0.34 s punch. In the second part the second tap interrupts a lit shot, so the
// lamp is lit twice more and the total is 3.
TEST_F(Simulator, TheFlashlightIsLitFromJustAfterTheShotUntilThePunchEnds) {
    Open();
    manager->FlashlightMode(true);
    Tap();
    EXPECT_FALSE(engine::Flashlight::IsOn());
    Run(0.1);
    EXPECT_TRUE(engine::Flashlight::IsOn());
    Run(0.4);
    EXPECT_FALSE(engine::Flashlight::IsOn());
    EXPECT_EQ(engine::Flashlight::TimesLit(), 1);
    // A new shot darkens it for a moment before lighting it again.
    Tap();
    Run(0.1);
    Tap();
    EXPECT_FALSE(engine::Flashlight::IsOn());
    Run(0.1);
    EXPECT_TRUE(engine::Flashlight::IsOn());
    EXPECT_EQ(engine::Flashlight::TimesLit(), 3);
}

TEST_F(Simulator, WithTheFlashlightOffEveryCompletedShotStillTurnsItOff) {
    Open();
    Tap();
    Run(0.5);
    EXPECT_EQ(engine::Flashlight::TimesLit(), 0);
    // Half a second covers the whole punch, so the shot has completed and has switched the lamp
    // off once, although it was not lit.
    EXPECT_EQ(trace.Of("flashlight", "off").size(), 1u);
}

// The gun opens with a single bullet, so the second tap clicks dry and must not raise the event.
TEST_F(Simulator, OnShootIsRaisedForEveryShotOnly) {
    Open({.bullets = 1});
    int raised = 0;
    auto subscription = ShootAnimation::OnShoot.SubscribeScoped([&] { ++raised; });
    Tap();
    Tap();
    EXPECT_EQ(raised, 1);
}

// ---- reloading -------------------------------------------------------------------------------------

TEST_F(Simulator, TheReloadTiltsDropsSwapsTheMagazineAndComesBackIn1Point4Seconds) {
    Open();
    gun->currentBulletAmount = 5;
    const Vec3 start = GunTransform().position();
    engine::Transform& magazine = Animation().magazinePart->transform();
    const Vec3 magazineStart = magazine.localPosition();

    manager->ReloadBullet();
    const double origin = Now();
    EXPECT_TRUE(Animation().IsReloading());
    // Frame by frame: only y moves, the gun is down when the magazine leaves, the magazine drops 1.
    float lowestMagazine = magazineStart.y;
    bool sawMagazineLeave = false;
    // Stops when the reload ends, or after three seconds if it does not.
    for (int frame = 0; frame < 3 * 64 && Animation().IsReloading(); ++frame) {
        Frames(1);
        EXPECT_EQ(GunTransform().position().x, start.x);
        EXPECT_EQ(GunTransform().position().z, start.z);
        EXPECT_EQ(magazine.localPosition().x, magazineStart.x);
        lowestMagazine = std::min(lowestMagazine, magazine.localPosition().y);
        // The first play of the clip-out sound marks the moment the magazine leaves. By then the
        // gun has to be fully down and tilted, with 355 standing for -5 degrees, and the bullets
        // must not be refilled yet.
        if (!sawMagazineLeave && !PlaysOf(gun->magazineClipout).empty()) {
            sawMagazineLeave = true;
            EXPECT_NEAR(GunTransform().position().y, start.y - 0.75f, 1e-5);
            EXPECT_NEAR(GunTransform().localEulerAngles().z, 355, 1e-2);
            EXPECT_EQ(gun->currentBulletAmount, 5);
        }
    }
    EXPECT_TRUE(sawMagazineLeave);
    // The lowest point is tracked over the frames because the magazine is back in place by the
    // end. It has to go down by 1 in local units.
    EXPECT_NEAR(lowestMagazine, magazineStart.y - 1, 1e-5);

    EXPECT_FALSE(Animation().IsReloading());
    EXPECT_EQ(gun->currentBulletAmount, 30);
    EXPECT_NEAR(GunTransform().position().y, start.y, 1e-5);
    EXPECT_EQ(GunTransform().position().x, start.x);
    EXPECT_EQ(GunTransform().position().z, start.z);
    EXPECT_NEAR(magazine.localPosition().y, magazineStart.y, 1e-5);
    const auto out = Relative(PlaysOf(gun->magazineClipout), origin);
    const auto in = Relative(PlaysOf(gun->magazineClipin), origin);
    const auto done = Relative(PlaysOf(gun->reloadSound), origin);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_EQ(done.size(), 1u);
    // Each of the four waits on a tween ends a frame or so after the tween does.
    EXPECT_GE(out[0], 0.35);
    EXPECT_LE(out[0], 0.35 + 2 * kDt);
    EXPECT_GE(in[0], 1.05);
    EXPECT_LE(in[0], 1.05 + 4 * kDt);
    EXPECT_GE(done[0], 1.4);
    EXPECT_LE(done[0], 1.4 + 5 * kDt);
    EXPECT_EQ(trace.Of("simulator", "bullets").back()["bullets"], 30);
}

// The tap and the second reload request come half a second in, while the gun is down. They are
// dropped, not queued: after the reload there is still no shot and the reload sound has played
// once.
TEST_F(Simulator, DuringTheReloadTriggersAndFurtherReloadsAreIgnored) {
    Open();
    gun->currentBulletAmount = 0;
    manager->ReloadBullet();
    Run(0.5);
    Tap();
    manager->ReloadBullet();
    Run(2);
    EXPECT_TRUE(Shots().empty());
    EXPECT_TRUE(DryClicks().empty());
    EXPECT_EQ(PlaysOf(gun->reloadSound).size(), 1u);
    Tap();
    EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(Simulator, AReloadAskedForMidShotIsDropped) {
    Open();
    Tap();
    manager->ReloadBullet();
    EXPECT_FALSE(Animation().IsReloading());
    Run(2);
    // 29 shows that the request was not carried out later, once the punch had ended. Asking again
    // with the gun at rest does start a reload.
    EXPECT_EQ(gun->currentBulletAmount, 29);
    manager->ReloadBullet();
    EXPECT_TRUE(Animation().IsReloading());
}

TEST_F(Simulator, AutomaticFireKeepsTheGunMidShotSoNoReloadStarts) {
    Open({.modes = {ShootMode::Auto}});
    InputFeed::PointerDown(kOpenScreen);
    // The punch of 0.34 s outlasts the shoot delay of 0.25 s, so the gun has no free frame between
    // shots. A reload is requested after every frame to show this.
    for (int frame = 0; frame < 64; ++frame) {
        Frames(1);
        manager->ReloadBullet();
        ASSERT_FALSE(Animation().IsReloading()) << frame;
    }
    InputFeed::PointerUp();
    Frames(1);
}

// With no magazine part there is nothing to animate: the bullets are back and the reload sound has
// played before any frame runs, and the clip-out sound stays silent.
TEST_F(Simulator, AGunWithoutAMagazineReloadsAtOnce) {
    Open({.magazine = false});
    gun->currentBulletAmount = 3;
    manager->ReloadBullet();
    EXPECT_FALSE(Animation().IsReloading());
    EXPECT_EQ(gun->currentBulletAmount, 30);
    EXPECT_EQ(PlaysOf(gun->reloadSound).size(), 1u);
    EXPECT_TRUE(PlaysOf(gun->magazineClipout).empty());
}

TEST_F(Simulator, AReloadStopsTheBurstItInterrupts) {
    // The shoot delay outlasts the punch, so the gun is free between burst shots.
    Open({.modes = {ShootMode::Burst}, .shootTime = 0.2f, .shootDelay = 0.5f});
    const Vec3 start = GunTransform().position();
    Tap();
    // The 0.2 s punch is over and the second burst shot is not due before 0.5 s, so the reload can
    // begin in this gap.
    Run(0.3);
    ASSERT_FALSE(Animation().IsShooting());
    manager->ReloadBullet();
    ASSERT_TRUE(Animation().IsReloading());
    Run(2.5);
    // Still one shot: the four triggers left in the burst were given up and do not resume after
    // the reload. The next tap brings five more, which makes the six checked at the end.
    EXPECT_EQ(Shots().size(), 1u);
    EXPECT_FALSE(Animation().IsReloading());
    EXPECT_EQ(gun->currentBulletAmount, 30);
    EXPECT_NEAR(GunTransform().position().y, start.y, 1e-5);
    Tap();
    Run(3);
    EXPECT_EQ(Shots().size(), 6u);
}

struct Interruption {
    const char* name;
    // Receives the fixture, so a case can reach the gun's transforms or the manager's coroutines.
    std::function<void(Simulator&)> interrupt;
    // Whether the bullets still arrive despite the interruption: 30 if so, otherwise the 5 that
    // were loaded.
    bool refilled;
};

class ReloadNeverLocks : public Simulator, public ::testing::WithParamInterface<Interruption> {};

TEST_P(ReloadNeverLocks, TheGunFiresAgainAfterAnInterruptedReload) {
    Open();
    gun->currentBulletAmount = 5;
    manager->ReloadBullet();
    // The reload is now in its second step, between 0.35 and 0.7 s, with the gun down and the
    // magazine sliding out.
    Run(0.5);
    GetParam().interrupt(*this);
    Run(3);
    EXPECT_EQ(gun->currentBulletAmount, GetParam().refilled ? 30 : 5);
    ASSERT_TRUE(manager->shootAnimation);
    EXPECT_FALSE(Animation().IsReloading());
    Tap();
    EXPECT_EQ(Shots().size(), 1u);
    Run(1);
    manager->ReloadBullet();
    EXPECT_TRUE(Animation().IsReloading());
}

// Killing tweens ends the movement, but the sequence waiting on them goes on and refills the gun.
// Stopping the manager's coroutines ends the sequence itself, so the 5 bullets remain. In both
// situations IsReloading() has to become false, or the gun would stay blocked.
INSTANTIATE_TEST_SUITE_P(
    Simulator, ReloadNeverLocks,
    ::testing::Values(
        Interruption{"TweensKilled",
                     [](Simulator& s) {
                         engine::TweenEngine::KillTweensOf(&s.GunTransform());
                         engine::TweenEngine::KillTweensOf(&s.Animation().magazinePart->transform());
                     },
                     true},
        Interruption{"AllTweensKilled", [](Simulator&) { engine::TweenEngine::KillAll(); }, true},
        Interruption{"SequenceStopped", [](Simulator& s) { s.manager->StopAllCoroutines(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The sequence belongs to the manager and outlives the gun's object, so the bullets are still
// refilled. The handle to the animation becomes empty, and later reload requests and taps have to
// cope with that.
TEST_F(Simulator, AGunDestroyedMidReloadEndsTheReloadCleanly) {
    Open();
    gun->currentBulletAmount = 5;
    manager->ReloadBullet();
    Run(0.5);
    GameObject::Destroy(GunTransform().gameObject());
    Run(3);
    EXPECT_FALSE(manager->shootAnimation);
    EXPECT_EQ(gun->currentBulletAmount, 30);
    manager->ReloadBullet();  // nothing to reload with: ignored
    Tap();
    EXPECT_TRUE(Shots().empty());
}

// ---- the scene -------------------------------------------------------------------------------------

TEST(SimulatorScene, OpensWithTheFirstGunOfTheCatalogueAndFires) {
    DataFolder data;
    engine::Runtime world;
    engine::TraceCapture trace;
    InputFeed::Reset();
    engine::SceneManager::Register("SimulatorSceneUnderTest", BuildGunSimulatorScene);
    ASSERT_TRUE(world.LoadSceneNow("SimulatorSceneUnderTest"));
    world.RunFrames(2, kDt);

    const auto catalogue = GunSourceManager::Instance;
    const auto simulator = SimulatorSceneManager::Instance;
    ASSERT_TRUE(catalogue && simulator);
    ASSERT_FALSE(catalogue->GunSOs().empty());
    EXPECT_EQ(simulator->gunSO, catalogue->GunSOs().front());
    EXPECT_TRUE(simulator->gunVisual());
    EXPECT_TRUE(simulator->flashlightPlugin);
    EXPECT_NE(engine::inject::SceneContext::Current().Resolve<ShootingData>(), nullptr);
    EXPECT_NE(engine::Camera::main(), nullptr);

    // Makes the outcome independent of the catalogue's first gun: the magazine is filled and the
    // mode set to single shots, so one tap must give one shot and leave one bullet less than the
    // capacity.
    simulator->gunSO->ReloadBullet();
    simulator->ChangeShootMode(ShootMode::Singer);
    world.RunFor(1, kDt);
    InputFeed::PointerDown(kOpenScreen);
    InputFeed::PointerUp();
    world.RunFrames(1, kDt);
    EXPECT_EQ(trace.Of("simulator", "shot").size(), 1u);
    EXPECT_EQ(simulator->gunSO->currentBulletAmount, simulator->gunSO->bulletAmount - 1);
}

}  // namespace
