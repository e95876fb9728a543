#include "platform/remoteconfig/RemoteConfigState.h"

#include <array>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr int kFormatVersion = 1;

constexpr std::array kStatuses{LastFetchStatus::NoFetchYet, LastFetchStatus::Success,
                               LastFetchStatus::Failure, LastFetchStatus::Pending};
constexpr std::array kReasons{FetchFailureReason::None, FetchFailureReason::Invalid,
                              FetchFailureReason::Throttled, FetchFailureReason::Error};

// The enumerator whose text `json` holds.
template <class Enum, std::size_t N>
std::optional<Enum> FromText(const nlohmann::json& json, const std::array<Enum, N>& all) {
    if (!json.is_string()) return std::nullopt;
    for (const Enum value : all)
        if (json.get_ref<const std::string&>() == ToString(value)) return value;
    return std::nullopt;
}

std::optional<UtcTime> TimeFrom(const nlohmann::json& json) {
    if (!json.is_number_integer()) return std::nullopt;
    return UtcTime{WallTicks{json.get<std::int64_t>()}};
}

bool ValuesFrom(const nlohmann::json& json, std::map<std::string, std::string, std::less<>>& values) {
    if (!json.is_object()) return false;
    for (const auto& [name, value] : json.items()) {
        if (!value.is_string()) return false;
        values.emplace(name, value.get<std::string>());
    }
    return true;
}

// The state a document holds, or why it holds none.
std::optional<std::string> Parse(const std::vector<std::uint8_t>& bytes, RemoteConfigState& state) {
    const nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded()) return "not valid JSON";
    if (!document.is_object() || document.value("version", 0) != kFormatVersion)
        return "not a saved remote-config state";
    const auto field = [&](const char* name) -> const nlohmann::json& {
        static const nlohmann::json kNone;
        const auto it = document.find(name);
        return it == document.end() ? kNone : *it;
    };
    if (!ValuesFrom(field("active"), state.active) || !ValuesFrom(field("fetched"), state.fetched))
        return "its values are not texts by name";
    if (!field("unactivated").is_boolean()) return "no activation flag";
    state.unactivated = field("unactivated").get<bool>();
    const auto status = FromText(field("last_fetch_status"), kStatuses);
    const auto reason = FromText(field("last_fetch_failure_reason"), kReasons);
    const auto fetchTime = TimeFrom(field("fetch_time"));
    const auto throttledEnd = TimeFrom(field("throttled_end_time"));
    if (!status || !reason || !fetchTime || !throttledEnd) return "its fetch information is incomplete";
    state.info = ConfigInfo{*status, *reason, *throttledEnd, *fetchTime};
    if (!field("reads").is_array()) return "no throttle record";
    for (const auto& read : field("reads")) {
        const auto at = TimeFrom(read);
        if (!at) return "its throttle record holds something other than times";
        state.reads.push_back(*at);
    }
    return std::nullopt;
}

std::int64_t Ticks(UtcTime time) {
    return time.time_since_epoch().count();
}

}  // namespace

RemoteConfigStateRead ReadRemoteConfigState(const std::string& path, std::size_t maxBytes) {
    RemoteConfigStateRead read;
    const FileReadResult file = ReadWholeFile(path, maxBytes);
    switch (file.status) {
        case FileReadStatus::Ok:
            break;
        case FileReadStatus::NotFound:
            read.status = RemoteConfigStateRead::Status::Missing;
            return read;
        case FileReadStatus::TooLarge:
            read.status = RemoteConfigStateRead::Status::Damaged;
            read.problem = "larger than " + std::to_string(maxBytes) + " bytes";
            return read;
        case FileReadStatus::Failed:
            read.status = RemoteConfigStateRead::Status::Unreadable;
            read.problem = file.message;
            return read;
    }
    if (auto problem = Parse(file.bytes, read.state)) {
        read.status = RemoteConfigStateRead::Status::Damaged;
        read.problem = std::move(*problem);
        read.state = {};
        return read;
    }
    read.status = RemoteConfigStateRead::Status::Ok;
    return read;
}

FileWriteResult WriteRemoteConfigState(const std::string& path, const RemoteConfigState& state) {
    nlohmann::json reads = nlohmann::json::array();
    for (const UtcTime at : state.reads) reads.push_back(Ticks(at));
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
    return WriteFileAtomically(path, document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace engine
