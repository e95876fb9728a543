// Untrusted bytes as the remote-config state kept in the data folder. Beyond not crashing (a version that
// was a text once threw out of every start), whatever the reader takes must write back to a text that
// reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/remoteconfig/RemoteConfigState.h"

namespace {

bool Same(const engine::RemoteConfigState& a, const engine::RemoteConfigState& b) {
    return a.active == b.active && a.fetched == b.fetched && a.unactivated == b.unactivated &&
           a.info.lastFetchStatus == b.info.lastFetchStatus &&
           a.info.lastFetchFailureReason == b.info.lastFetchFailureReason &&
           a.info.throttledEndTime == b.info.throttledEndTime && a.info.fetchTime == b.info.fetchTime &&
           a.reads == b.reads;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Status = engine::RemoteConfigStateRead::Status;
    const auto read = engine::DecodeRemoteConfigState(std::span<const std::uint8_t>(data, size));
    if (read.status != Status::Ok) {
        if (read.status != Status::Damaged || read.problem.empty()) std::abort();
        return 0;
    }
    const std::string written = engine::EncodeRemoteConfigState(read.state);
    const auto again = engine::DecodeRemoteConfigState(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
    if (again.status != Status::Ok || !Same(again.state, read.state)) std::abort();
    return 0;
}
