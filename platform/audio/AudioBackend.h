#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

// One sound that started: a source's clip or one of its one-shots.
struct AudioPlay {
    std::uint64_t voice = 0;  // unique per play
    std::string source;       // path of the source's object (traced as "object")
    std::string clip;
    float volume = 1;  // at the start: the source's volume, times the scale for a one-shot
    bool loop = false;
    bool oneShot = false;
    bool muted = false;          // the source was muted when it started (it still plays, silently)
    double start = 0;            // unscaled seconds
    std::optional<double> stop;  // when it ended or was stopped
    std::string stopReason;      // "ended", "stopped", "restarted", "clip-changed", "disabled"
};

// Where sources play to. There is no sound device: the backend records every play, for the trace
// ("audio" records "play" and "stop") and for tests.
class AudioBackend {
  public:
    static AudioBackend& Instance();

    const std::vector<AudioPlay>& Plays() const { return plays_; }
    std::vector<AudioPlay> PlaysOf(std::string_view clip) const;
    // Plays not yet ended or stopped.
    std::vector<AudioPlay> Playing() const;
    void Clear();

    // Used by AudioSource.
    std::uint64_t Start(AudioPlay play);
    void Stop(std::uint64_t voice, double at, std::string_view reason);

  private:
    AudioPlay* Find(std::uint64_t voice);

    std::vector<AudioPlay> plays_;
    std::uint64_t nextVoice_ = 1;
};

// Starts a world with an empty record of plays. Sources keep their own time, so audio needs no frame
// hook.
void InstallAudio(World& world);

}  // namespace engine
