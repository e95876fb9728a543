/*
 * Plays sound without a device by working out from the unscaled clock when each voice ends. A
 * source keeps one main voice and a list of one-shots, and the shared backend logs each start and
 * stop under a voice number. Ends are noticed late, in Update or at the next call that changes
 * playback, so those calls run EndFinished before anything else. Clips live in a separate table
 * found by name.
 */
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"

namespace engine {

namespace {

// The frame clock is a sum of float deltas; a clip that ends "at" a frame's time ends in that frame.
constexpr double kTimeEpsilon = 1e-6;
// As an end time this keeps a looping voice sounding at any finite time.
constexpr double kForever = std::numeric_limits<double>::infinity();

// The transparent comparator lets Find look up a string_view without building a string first.
std::map<std::string, AudioClipPtr, std::less<>>& ClipTable() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

}  // namespace

// ---- clips ------------------------------------------------------------------------------------

AudioClipPtr AudioClips::Register(std::string name, double length) {
    if (!std::isfinite(length) || length < 0) length = 0;
    // The clip copies the name here because the next statement moves it into the table's key.
    auto clip = std::make_shared<const AudioClip>(name, length);
    ClipTable()[std::move(name)] = clip;
    return clip;
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    const auto& table = ClipTable();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

void AudioClips::Clear() {
    ClipTable().clear();
}

// ---- backend ----------------------------------------------------------------------------------

AudioBackend& AudioBackend::Instance() {
    static AudioBackend backend;
    return backend;
}

std::vector<AudioPlay> AudioBackend::PlaysOf(std::string_view clip) const {
    std::vector<AudioPlay> out;
    for (const auto& p : plays_)
        if (p.clip == clip) out.push_back(p);
    return out;
}

std::vector<AudioPlay> AudioBackend::Playing() const {
    std::vector<AudioPlay> out;
    for (const auto& p : plays_)
        if (!p.stop) out.push_back(p);
    return out;
}

void AudioBackend::Clear() {
    // The voice counter runs on, so a source still holding a voice from before the clear cannot
    // stop a newer play by mistake.
    plays_.clear();
}

std::uint64_t AudioBackend::Start(AudioPlay play) {
    play.voice = nextVoice_++;
    Trace::Record("audio", "play",
                  {{"voice", play.voice},
                   {"object", play.source},
                   {"clip", play.clip},
                   {"volume", play.volume},
                   {"loop", play.loop},
                   {"oneShot", play.oneShot},
                   {"muted", play.muted}});
    plays_.push_back(std::move(play));
    return plays_.back().voice;
}

// The first stop of a voice fixes its time and reason; a later one is traced but changes nothing
// in the record. A voice no longer recorded, as after Clear, is traced with an empty object and
// clip.
void AudioBackend::Stop(std::uint64_t voice, double at, std::string_view reason) {
    AudioPlay* play = Find(voice);
    if (play && !play->stop) {
        play->stop = at;
        play->stopReason = std::string(reason);
    }
    Trace::Record("audio", "stop",
                  {{"voice", voice},
                   {"object", play ? play->source : std::string()},
                   {"clip", play ? play->clip : std::string()},
                   {"at", at},
                   {"reason", reason}});
}

// The pointer goes into the vector, so it must not be kept across a Start or Clear.
AudioPlay* AudioBackend::Find(std::uint64_t voice) {
    // Recent plays are the likely ones.
    for (auto it = plays_.rbegin(); it != plays_.rend(); ++it)
        if (it->voice == voice) return &*it;
    return nullptr;
}

// ---- source -----------------------------------------------------------------------------------

bool AudioSource::Sounding(const Voice& v, double now) {
    // With an end of 2.0, a clock at 1.9999995 already counts as over, since adding the tolerance
    // passes 2.0.
    return now + kTimeEpsilon < v.end;
}

AudioSource::Voice AudioSource::StartVoice(const AudioClip& clip, float volume, bool loop,
                                           bool oneShot) const {
    const double now = Time::UnscaledTime();
    AudioPlay play;
    play.source = gameObject().Path();
    play.clip = clip.name();
    play.volume = volume;
    play.loop = loop;
    play.oneShot = oneShot;
    play.muted = mute;
    play.start = now;
    const std::uint64_t id = AudioBackend::Instance().Start(std::move(play));
    // The length is stored with the voice so that SetLoop can count passes later, whatever clip
    // the source holds by then.
    return Voice{id, now, loop ? kForever : now + clip.length(), clip.length()};
}

// Reports the computed end, not the time it was noticed: a clip of 1 second started at 10.00 and
// found over at 11.02 is stopped "at" 11.00.
void AudioSource::EndFinished() {
    const double now = Time::UnscaledTime();
    auto& backend = AudioBackend::Instance();
    if (main_ && !Sounding(*main_, now)) {
        backend.Stop(main_->id, main_->end, "ended");
        main_.reset();
    }
    // The predicate also reports the stop; erase_if tests each voice once, so none is reported
    // twice.
    std::erase_if(shots_, [&](const Voice& v) {
        if (Sounding(v, now)) return false;
        backend.Stop(v.id, v.end, "ended");
        return true;
    });
}

void AudioSource::StopMain(const char* reason) {
    if (!main_) return;
    AudioBackend::Instance().Stop(main_->id, Time::UnscaledTime(), reason);
    main_.reset();
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Runs before the comparison so that a clip whose time was already up is reported as "ended",
    // not "clip-changed".
    EndFinished();
    // Setting the clip that is already set leaves it playing.
    if (clip != clip_) StopMain("clip-changed");
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    EndFinished();
    if (loop == loop_) return;
    loop_ = loop;
    if (!main_) return;
    if (loop) {
        main_->end = kForever;
    } else if (main_->length <= 0) {
        // A length of 0 would divide by zero below, so the voice ends now instead.
        main_->end = Time::UnscaledTime();
    } else {
        // The pass that is playing now runs out.
        const double passes = std::floor((Time::UnscaledTime() - main_->start) / main_->length) + 1;
        // For a clip of 2 seconds started at 10 with the clock at 15, floor(5 / 2) + 1 is 3
        // passes, so it ends at 16.
        main_->end = main_->start + passes * main_->length;
    }
    // Reports the stop at once if the new end has already come, as it has for a clip of length 0.
    EndFinished();
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because clamp would pass it through. Voices already started keep the
    // volume recorded for them.
    volume_ = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    EndFinished();
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    StopMain("restarted");
    main_ = StartVoice(*clip_, volume_, loop_, false);
    EndFinished();  // a clip of length 0 is over at once
}

void AudioSource::Stop() {
    EndFinished();
    StopMain("stopped");
    const double now = Time::UnscaledTime();
    // EndFinished has removed the shots that were over, so those left here really are cut short.
    for (const Voice& v : shots_) AudioBackend::Instance().Stop(v.id, now, "stopped");
    shots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    EndFinished();
    if (!clip) {
        Log::Warning("PlayOneShot was called with a null AudioClip.");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    // There is no upper limit: a volume of 0.8 with a scale of 1.5 is recorded as 1.2.
    const float scale = std::isnan(volumeScale) || volumeScale < 0 ? 0 : volumeScale;
    shots_.push_back(StartVoice(*clip, volume_ * scale, false, true));
    EndFinished();
}

bool AudioSource::isPlaying() const {
    // Compares times as well, because a voice that has run out stays in main_ until the next
    // EndFinished.
    return main_ && Sounding(*main_, Time::UnscaledTime());
}

int AudioSource::VoiceCount() const {
    const double now = Time::UnscaledTime();
    int count = isPlaying() ? 1 : 0;
    for (const Voice& v : shots_)
        if (Sounding(v, now)) ++count;
    return count;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    EndFinished();
}

void AudioSource::OnDisable() {
    EndFinished();
    StopMain("disabled");
    const double now = Time::UnscaledTime();
    for (const Voice& v : shots_) AudioBackend::Instance().Stop(v.id, now, "disabled");
    shots_.clear();
}

void InstallAudio(World&) {
    // Only the record of plays is emptied; registered clips stay.
    AudioBackend::Instance().Clear();
}

}  // namespace engine
