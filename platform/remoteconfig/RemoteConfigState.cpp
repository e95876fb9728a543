/*
 * Turns the remote-config state into one JSON text and back, and reads or writes that text as a
 * file. A read goes through DecodeRemoteConfigState to Parse, which fills the state member by
 * member and stops with a problem text at the first one that does not fit. Decoding is all or
 * nothing: after a problem the partly filled state is dropped. EncodeRemoteConfigState and Parse
 * must agree on member names, version and time unit, so a change to one needs the matching change
 * in the other.
 */
#include "platform/remoteconfig/RemoteConfigState.h"

#include <array>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/json/BoundedJson.h"

namespace engine {

namespace {

// Has to match exactly on reading, so raising it makes files saved under the old number read as
// Damaged.
constexpr int kFormatVersion = 1;

// A status missing from this table could still be saved but not recognised on reading, and the
// whole state would then count as Damaged. The same holds for the reasons below.
constexpr std::array kStatuses{LastFetchStatus::NoFetchYet, LastFetchStatus::Success,
                               LastFetchStatus::Failure, LastFetchStatus::Pending};
constexpr std::array kReasons{FetchFailureReason::None, FetchFailureReason::Invalid,
                              FetchFailureReason::Throttled, FetchFailureReason::Error};

// The enumerator whose text `json` holds.
template <class Enum, std::size_t N>
std::optional<Enum> FromText(const nlohmann::json& json, const std::array<Enum, N>& all) {
    // get_ref throws on a value of another kind, so the kind is tested first.
    if (!json.is_string()) return std::nullopt;
    for (const Enum value : all)
        if (json.get_ref<const std::string&>() == ToString(value)) return value;
    return std::nullopt;
}

// A time within the dates a stored time may hold: later arithmetic on it (a throttle window added, the
// time to wait) cannot overflow.
std::optional<UtcTime> TimeFrom(const nlohmann::json& json) {
    const auto ticks = IntegerIn(json, kEarliestDate.count(), kLatestDate.count());
    if (!ticks) return std::nullopt;
    return UtcTime{WallTicks{*ticks}};
}

// One value that is not a text refuses the whole map, but the names before it have already been
// added: {"a": "1", "b": 2} leaves "a" in `values` and returns false. The caller has to discard
// the map then.
bool ValuesFrom(const nlohmann::json& json, std::map<std::string, std::string, std::less<>>& values) {
    if (!json.is_object()) return false;
    for (const auto& [name, value] : json.items()) {
        if (!value.is_string()) return false;
        values.emplace(name, value.get<std::string>());
    }
    return true;
}

// The state a document holds, or why it holds none. Every member is checked for its kind and range
// before it is used: the file is outside input, whatever wrote it.
std::optional<std::string> Parse(std::span<const std::uint8_t> bytes, RemoteConfigState& state) {
    // Its values are texts and its lists flat: a few levels are all it ever holds.
    const auto parsed = ParseBoundedJson(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), {bytes.size(), 4});
    if (!parsed) {
        // Invalid JSON gets a fixed text that quotes nothing from the file; the message of another
        // parse error is worded to follow "it".
        if (parsed.error().kind == JsonError::Kind::Invalid) return "not valid JSON";
        return "it " + parsed.error().message;
    }
    const nlohmann::json& document = *parsed;
    if (!document.is_object()) return "not a saved remote-config state";
    // An absent member reads as JSON null, which is no object, boolean, text or list, so it fails
    // the same checks as a member of the wrong kind. The null is static because a reference to it
    // is returned.
    const auto field = [&](const char* name) -> const nlohmann::json& {
        static const nlohmann::json kNone;
        const auto it = document.find(name);
        return it == document.end() ? kNone : *it;
    };
    // Both bounds are the same number, so exactly one version passes.
    if (!IntegerIn(field("version"), kFormatVersion, kFormatVersion))
        return "not a saved remote-config state";
    if (!ValuesFrom(field("active"), state.active) || !ValuesFrom(field("fetched"), state.fetched))
        return "its values are not texts by name";
    if (!field("unactivated").is_boolean()) return "no activation flag";
    state.unactivated = field("unactivated").get<bool>();
    const auto status = FromText(field("last_fetch_status"), kStatuses);
    const auto reason = FromText(field("last_fetch_failure_reason"), kReasons);
    const auto fetchTime = TimeFrom(field("fetch_time"));
    const auto throttledEnd = TimeFrom(field("throttled_end_time"));
    // All four must be present before any is dereferenced below.
    if (!status || !reason || !fetchTime || !throttledEnd) return "its fetch information is incomplete";
    // Filled by position, with the throttle's end before the fetch time. Both are UtcTime, so
    // swapping them would still compile.
    state.info = ConfigInfo{*status, *reason, *throttledEnd, *fetchTime};
    if (!field("reads").is_array()) return "no throttle record";
    // The times keep their order in the file and are not compared with the throttle window here.
    // An empty list is accepted, while one bad time refuses the whole state.
    for (const auto& read : field("reads")) {
        const auto at = TimeFrom(read);
        if (!at) return "its throttle record holds something other than times";
        state.reads.push_back(*at);
    }
    return std::nullopt;
}

// The reverse of TimeFrom, but without its range check: a time outside kEarliestDate to
// kLatestDate would be written and then refused on the next read.
std::int64_t Ticks(UtcTime time) {
    return time.time_since_epoch().count();
}

}  // namespace

RemoteConfigStateRead DecodeRemoteConfigState(std::span<const std::uint8_t> bytes) {
    RemoteConfigStateRead read;
    if (auto problem = Parse(bytes, read.state)) {
        read.status = RemoteConfigStateRead::Status::Damaged;
        read.problem = std::move(*problem);
        // Parse may have stored values before it met the problem, for example both maps when only
        // "reads" is bad. Clearing them keeps a Damaged read from carrying half a state.
        read.state = {};
        return read;
    }
    read.status = RemoteConfigStateRead::Status::Ok;
    return read;
}

RemoteConfigStateRead ReadRemoteConfigState(const std::string& path, std::size_t maxBytes) {
    RemoteConfigStateRead read;
    const FileReadResult file = ReadWholeFile(path, maxBytes);
    switch (file.status) {
        case FileReadStatus::Ok:
            return DecodeRemoteConfigState(file.bytes);
        case FileReadStatus::NotFound:
            // Leaves `problem` empty, since a file that does not exist yet is no fault.
            read.status = RemoteConfigStateRead::Status::Missing;
            return read;
        // Counts as Damaged rather than Unreadable: the trouble is the content, not access to the
        // file.
        case FileReadStatus::TooLarge:
            read.status = RemoteConfigStateRead::Status::Damaged;
            read.problem = "larger than " + std::to_string(maxBytes) + " bytes";
            return read;
        case FileReadStatus::Failed:
            read.status = RemoteConfigStateRead::Status::Unreadable;
            read.problem = file.message;
            return read;
    }
    // Reached only with a status outside the cases above; the read then keeps its default status,
    // Missing.
    return read;
}

std::string EncodeRemoteConfigState(const RemoteConfigState& state) {
    nlohmann::json reads = nlohmann::json::array();
    for (const UtcTime at : state.reads) reads.push_back(Ticks(at));
    // Each inner pair starts with a text, so nlohmann builds an object from this list rather than
    // an array of arrays.
    const nlohmann::json document = {
        {"version", kFormatVersion},
        {"active", state.active},
        {"fetched", state.fetched},
        {"unactivated", state.unactivated},
        {"last_fetch_status", ToString(state.info.lastFetchStatus)},
        {"last_fetch_failure_reason", ToString(state.info.lastFetchFailureReason)},
        {"fetch_time", Ticks(state.info.fetchTime)},
        {"throttled_end_time", Ticks(state.info.throttledEndTime)},
        {"reads", std::move(reads)},
    };
    // Values are texts from the source; anything that is not UTF-8 is written replaced, never refused.
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

FileWriteResult WriteRemoteConfigState(const std::string& path, const RemoteConfigState& state) {
    return WriteFileAtomically(path, EncodeRemoteConfigState(state));
}

}  // namespace engine
