/*
 * Checks audio sources against the log of plays that the audio backend keeps. Clips are registered
 * by name and length, a source starts voices, and running the world lets them end, each leaving a
 * stop time and a reason. The backend and the clip registry are shared by the whole process, so
 * the fixture empties both before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class Audio : public ::testing::Test {
  protected:
    Audio() {
        AudioBackend::Instance().Clear();
        AudioClips::Clear();
        click = AudioClips::Register("ClickButton", 0.25);
        spray = AudioClips::Register("SprayPaintLong", 1.0);
        auto& object = GameObject::Create("Sound");
        // The source sits on a child object, which gives the path "Sound/Short" expected in the
        // plays and the trace.
        source = &GameObject::Create("Short", &object.transform()).AddComponent<AudioSource>();
        world.Step(kFrame);
    }
    ~Audio() override {
        AudioBackend::Instance().Clear();
        AudioClips::Clear();
    }

    const std::vector<AudioPlay>& Plays() const { return AudioBackend::Instance().Plays(); }

    World world;
    AudioClipPtr click, spray;
    // Not owned here; the component belongs to its game object.
    AudioSource* source = nullptr;
};

TEST_F(Audio, ClipsAreFoundByTheirExactName) {
    EXPECT_EQ(AudioClips::Find("ClickButton"), click);
    EXPECT_EQ(AudioClips::Find("clickbutton"), nullptr);
    EXPECT_EQ(AudioClips::Register("Broken", -3)->length(), 0);
    // Negative and infinite lengths both become 0, so a bad clip ends at once instead of never.
    EXPECT_EQ(AudioClips::Register("Endless", INFINITY)->length(), 0);
}

TEST_F(Audio, OneShotsOverlapAndEachEndsItsOwnLengthAfterItStarted) {
    source->SetVolume(0.8f);
    source->PlayOneShot(click, 1);
    const double first = Time::UnscaledTime();
    world.RunFor(0.1);
    source->PlayOneShot(click, 0.5f);
    EXPECT_EQ(source->VoiceCount(), 2) << "a new one-shot never cuts an earlier one";
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's own clip";

    // The first click ends at 0.25 s and the second, started at 0.1 s, at 0.35 s. At 0.3 s one
    // voice is left, and at 0.4 s none.
    world.RunFor(0.2);
    EXPECT_EQ(source->VoiceCount(), 1);
    world.RunFor(0.1);
    EXPECT_EQ(source->VoiceCount(), 0);

    const auto plays = AudioBackend::Instance().PlaysOf("ClickButton");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.8f);
    // The volume of the source times the scale of the call: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_EQ(plays[0].source, "Sound/Short");
    ASSERT_TRUE(plays[0].stop && plays[1].stop);
    EXPECT_DOUBLE_EQ(*plays[0].stop, first + 0.25) << "the end is the clip's length after the start";
    EXPECT_DOUBLE_EQ(*plays[1].stop, plays[1].start + 0.25);
    EXPECT_EQ(plays[0].stopReason, "ended");
}

TEST_F(Audio, PlaybackRunsOnUnscaledTime) {
    Time::SetTimeScale(0);
    source->SetClip(click);
    source->Play();
    // The two runs add up to the clip's 0.25 s, with the time scale at zero throughout.
    world.RunFor(0.2);
    EXPECT_TRUE(source->isPlaying());
    world.RunFor(0.05);
    EXPECT_FALSE(source->isPlaying()) << "a paused game does not hold a sound";
    Time::SetTimeScale(1);
}

TEST_F(Audio, AClipOfLengthZeroIsOverAtOnce) {
    source->PlayOneShot(AudioClips::Register("Blip", 0));
    // No frame has run, so the voice ended within the call. The play is still recorded.
    EXPECT_EQ(source->VoiceCount(), 0);
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Plays()[0].stopReason, "ended");
}

TEST_F(Audio, ALoopPlaysUntilStoppedAndStopEndsTheOneShotsToo) {
    source->SetClip(spray);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(click);
    world.RunFor(3.5);
    EXPECT_TRUE(source->isPlaying());
    source->PlayOneShot(click);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->VoiceCount(), 0);
    ASSERT_EQ(Plays().size(), 3u);
    EXPECT_TRUE(Plays()[0].loop);
    EXPECT_EQ(Plays()[0].stopReason, "stopped");
    EXPECT_EQ(Plays()[1].stopReason, "ended") << "the first click ended long before the stop";
    EXPECT_EQ(Plays()[2].stopReason, "stopped");
}

TEST_F(Audio, EndingALoopLetsTheCurrentPassFinish) {
    source->SetClip(spray);
    source->SetLoop(true);
    source->Play();
    const double start = Time::UnscaledTime();
    // At 2.5 s the one-second clip is in its third pass. Ending the loop lets that pass run out,
    // so the stop falls at 3.0 s, before the check at 3.1 s.
    world.RunFor(2.5);
    source->SetLoop(false);
    EXPECT_TRUE(source->isPlaying());
    world.RunFor(0.6);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(*Plays()[0].stop, start + 3.0);
}

TEST_F(Audio, PlayingAgainRestartsTheClipAndAnotherClipStopsIt) {
    source->SetClip(spray);
    source->Play();
    // Playing again ends the first voice and starts a new one, which leaves two entries in the
    // log.
    source->Play();
    source->SetClip(spray);
    EXPECT_TRUE(source->isPlaying()) << "the same clip again changes nothing";
    source->SetClip(click);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[0].stopReason, "restarted");
    EXPECT_EQ(Plays()[1].stopReason, "clip-changed");
}

TEST_F(Audio, AMutedSourcePlaysSilentlyAndIsRecordedSo) {
    source->mute = true;
    source->SetClip(click);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(Plays().at(0).muted);
}

TEST_F(Audio, ADisabledSourcePlaysNothingAndDisablingStopsWhatPlays) {
    source->SetClip(spray);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(click);
    source->gameObject().SetActive(false);
    EXPECT_EQ(source->VoiceCount(), 0);
    // Disabling ends the loop and the one-shot alike, with its own reason instead of "stopped".
    for (const auto& p : Plays()) EXPECT_EQ(p.stopReason, "disabled");

    LogCapture log;
    source->Play();
    source->PlayOneShot(click);
    // The refused calls only log a message; no play is added.
    EXPECT_EQ(Plays().size(), 2u);
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    source->gameObject().SetActive(true);
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip."));
    EXPECT_EQ(Plays().size(), 2u);
}

TEST_F(Audio, VolumesAreClampedAndABadScaleIsSilence) {
    source->SetVolume(3);
    EXPECT_EQ(source->volume(), 1);
    source->SetVolume(NAN);
    EXPECT_EQ(source->volume(), 0);
    source->SetVolume(0.5f);
    // A negative or NaN scale gives volume 0, yet the play is still recorded. A scale of 2 on
    // volume 0.5 gives exactly the upper limit of 1.
    source->PlayOneShot(click, -2);
    source->PlayOneShot(click, NAN);
    source->PlayOneShot(click, 2);
    EXPECT_EQ(Plays()[0].volume, 0);
    EXPECT_EQ(Plays()[1].volume, 0);
    EXPECT_EQ(Plays()[2].volume, 1);
}

TEST_F(Audio, PlayOnAwakeStartsTheClipWhenTheSourceIsEnabled) {
    auto& object = GameObject::Create("Music");
    // Inactive before the component is added, so the clip and the flag are in place when the
    // source is first enabled.
    object.SetActive(false);
    auto& music = object.AddComponent<AudioSource>();
    music.SetClip(spray);
    music.playOnAwake = true;
    EXPECT_TRUE(Plays().empty());
    object.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(Audio, PlaysAndStopsAreTraced) {
    TraceCapture trace;
    source->PlayOneShot(click, 1);
    world.RunFor(0.3);
    const auto plays = trace.Of("audio", "play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["clip"], "ClickButton");
    EXPECT_EQ(plays[0]["object"], "Sound/Short");
    EXPECT_EQ(plays[0]["oneShot"], true);
    const auto stops = trace.Of("audio", "stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["reason"], "ended");
    // The voice number ties a stop to its play, which matters when the same clip overlaps itself.
    EXPECT_EQ(stops[0]["voice"], plays[0]["voice"]);
}

}  // namespace
}  // namespace engine
