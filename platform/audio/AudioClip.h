#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound asset: only what playback needs to know here, its name and its length.
class AudioClip {
  public:
    AudioClip(std::string name, double length) : name_(std::move(name)), length_(length) {}

    const std::string& name() const { return name_; }
    // Seconds; never negative.
    double length() const { return length_; }

  private:
    std::string name_;
    double length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// The clips the content registers, found by name (exact, case-sensitive).
class AudioClips {
  public:
    // A negative or non-finite length counts as 0. Registering a name again replaces the clip for later
    // lookups; sources that hold the earlier one keep it.
    static AudioClipPtr Register(std::string name, double length);
    static AudioClipPtr Find(std::string_view name);  // null when unknown
    static void Clear();
};

}  // namespace engine
