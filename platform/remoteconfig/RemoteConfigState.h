#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "platform/files/Files.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace engine {

// What the remote-config client keeps in the app's storage from one launch to the next, as the real
// client does: the activated values, the fetched ones still waiting for activation, the fetch
// information and the fetches that count against the throttle.
struct RemoteConfigState {
    std::map<std::string, std::string, std::less<>> active, fetched;
    bool unactivated = false;
    ConfigInfo info;
    std::deque<UtcTime> reads;  // when each fetch inside the throttle window reached the source
};

struct RemoteConfigStateRead {
    enum class Status {
        Ok,
        Missing,     // no file yet: a first launch
        Damaged,     // a file whose content is not a saved state; the next save replaces it
        Unreadable,  // the file could not be read (permission, not a regular file, an I/O error)
    };
    Status status = Status::Missing;
    RemoteConfigState state;
    std::string problem;  // why it is damaged or unreadable, never its content
};

// A JSON object whose every member is checked for its kind and range; a file larger than `maxBytes`
// counts as damaged.
RemoteConfigStateRead ReadRemoteConfigState(const std::string& path, std::size_t maxBytes);
// The file's content: Ok or Damaged.
RemoteConfigStateRead DecodeRemoteConfigState(std::span<const std::uint8_t> bytes);
// Replaces the file atomically with EncodeRemoteConfigState's text.
FileWriteResult WriteRemoteConfigState(const std::string& path, const RemoteConfigState& state);
std::string EncodeRemoteConfigState(const RemoteConfigState& state);

}  // namespace engine
