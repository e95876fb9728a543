/*
 * Fills the records at wake-up, then runs one chain when the SDK reports ready: defaults, fetch,
 * activation, copying. The client answers through callbacks that write into shared optionals, and
 * AwaitAnswer polls these with a time limit. _remoteVariables is filled in Awake and refreshed
 * only by CopyFetchedValues, so GetValue works from stored or authored values until a fetch
 * succeeds. The chain also raises OnFetchDone when the client is absent or silent, so listeners
 * are not left waiting.
 */
#include "liveops/RemoteConfigControl.h"

#include <chrono>

#include "liveops/FirebaseManager.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/store/LocalDateTime.h"

using engine::Log;
using engine::Routine;

namespace {

// Waits until an answer has come, or `seconds` of unscaled time have passed (network time goes on while
// the game's time is stopped).
template <class T>
Routine AwaitAnswer(std::shared_ptr<const std::optional<T>> answer, float seconds) {
    // An optional that is still empty after this wait means a time-out, so callers test it before
    // use. The callback shares ownership of it, and an answer after the deadline therefore still
    // writes to live memory.
    const double deadline = engine::Time::UnscaledTime() + seconds;
    co_await engine::WaitUntil(
        [answer, deadline] { return answer->has_value() || engine::Time::UnscaledTime() >= deadline; });
}

std::string Seconds(float seconds) {
    std::string text = std::to_string(seconds);
    // std::to_string writes six decimals: 90 becomes "90.000000", is cut to "90." and ends as "90
    // s", while 1.5 ends as "1.5 s".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}

}  // namespace

void RemoteConfigControl::Awake() {
    Instance = HandleAs<RemoteConfigControl>();
    _remoteVariables.clear();
    if (!_remoteVariableInfoSO) {
        Log::Error("RemoteConfigControl: no remote variable records");
        return;
    }
    // Each record is copied, because the authored set is const and LoadData has to write the
    // stored value into it.
    for (RemoteVariableInfo info : _remoteVariableInfoSO->RemoteVariableInfos()) {
        info.LoadData();
        const std::string name(ToString(info.Type));
        // emplace keeps the record already present, so of two records for one variable the first
        // counts.
        if (!_remoteVariables.emplace(name, std::move(info)).second)
            Log::Warning("RemoteConfigControl: a second record for " + name + " is left out");
    }
}

void RemoteConfigControl::OnEnable() {
    initDone_ = FirebaseManager::OnInitDone.SubscribeScoped([self = HandleAs<RemoteConfigControl>()] {
        if (self) self->Init();
    });
}

void RemoteConfigControl::OnDisable() {
    initDone_.Reset();
}

const RemoteVariableInfo* RemoteConfigControl::Find(EnumRemoteVarible variable) const {
    // The map's transparent comparison allows the lookup without building a std::string for the
    // key.
    const auto it = _remoteVariables.find(ToString(variable));
    return it == _remoteVariables.end() ? nullptr : &it->second;
}

RemoteValue RemoteConfigControl::GetValue(EnumRemoteVarible typeRemoteVarible) const {
    if (const RemoteVariableInfo* info = Find(typeRemoteVarible)) return info->GetValue();
    Log::Error("RemoteConfigControl: no record for the remote variable " +
               std::string(ToString(typeRemoteVarible)));
    return std::monostate{};
}

void RemoteConfigControl::Init() {
    StartCoroutine(Init_IE());
}

Routine RemoteConfigControl::Init_IE() {
    std::map<std::string, engine::RemoteDefault> defaults;
    if (_remoteVariableInfoSO) {
        for (const auto& info : _remoteVariableInfoSO->RemoteVariableInfos()) {
            // BoxedDefault gives the authored value, so a value stored after an earlier fetch is
            // not handed to the client as a default.
            if (auto value = info.BoxedDefault())
                defaults.emplace(std::string(ToString(info.Type)), std::move(*value));
        }
    }
    Log::Info("RemoteConfig configured and ready!");
    // The client is asked afresh after every wait rather than held across frames.
    const auto defaultsSet = std::make_shared<std::optional<bool>>();
    if (const auto client = engine::RemoteConfigService::Current()) {
        client->SetDefaults(std::move(defaults), [defaultsSet] { *defaultsSet = true; });
    } else {
        Log::Error("RemoteConfig: no remote-config client is installed; the stored values stay");
        // This path never reaches FetchComplete_IE, which raises the event otherwise, so it has to
        // be raised here.
        OnFetchDone.Raise();
        co_return;
    }
    co_await AwaitAnswer<bool>(defaultsSet, fetchTimeoutSeconds);
    // Only a warning: after the limit, 90 s by default, the fetch goes ahead all the same.
    if (!*defaultsSet)
        Log::Warning("RemoteConfig: setting the defaults did not answer within " +
                     Seconds(fetchTimeoutSeconds));
    co_await Fetch_IE();
}

Routine RemoteConfigControl::Fetch_IE() {
    Log::Info("Fetching data...");
    // Stays empty when there is no client or no answer in time; FetchComplete_IE accepts that,
    // reports it and still raises the event.
    const auto task = std::make_shared<std::optional<engine::FetchResult>>();
    if (const auto client = engine::RemoteConfigService::Current()) {
        client->Fetch(std::chrono::seconds(0), [task](const engine::FetchResult& result) { *task = result; });
        co_await AwaitAnswer<engine::FetchResult>(task, fetchTimeoutSeconds);
    }
    co_await FetchComplete_IE(*task);
}

// The result is taken by value, so a fetch callback that comes late cannot change it while this
// coroutine is suspended.
Routine RemoteConfigControl::FetchComplete_IE(std::optional<engine::FetchResult> task) {
    if (!task)
        Log::Warning("Fetch did not answer within " + Seconds(fetchTimeoutSeconds) + ".");
    else if (task->Cancelled())
        Log::Info("Fetch canceled.");
    else if (task->Faulted())
        Log::Info("Fetch encountered an error.");
    else
        Log::Info("Fetch completed successfully!");
    engine::ConfigInfo info;
    if (const auto client = engine::RemoteConfigService::Current()) info = client->Info();
    // The branch follows the client's own last status; the task has only been logged so far and
    // adds no more than an error text below.
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
        case engine::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until " + TimeText(info.throttledEndTime));
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error) {
                Log::Info("Fetch failed for unknown reason");
                // What went wrong, in the client's words, which never quote the fetched content.
                if (task && !task->error.empty())
                    Log::Warning("RemoteConfig: the fetch failed: " + task->error);
            }
            break;
        case engine::LastFetchStatus::Success: {
            // The fetched values are read once activation has completed: before that the client still
            // answers with the previous ones.
            const auto activated = std::make_shared<std::optional<bool>>();
            if (const auto client = engine::RemoteConfigService::Current())
                client->Activate([activated](bool changed) { *activated = changed; });
            co_await AwaitAnswer<bool>(activated, fetchTimeoutSeconds);
            // This tests whether an answer came, not what it was: an optional holding false counts
            // as answered, and the values are copied.
            if (!*activated) {
                Log::Warning("RemoteConfig: activation did not answer within " +
                             Seconds(fetchTimeoutSeconds) + "; the stored values stay");
                // Leaves only the switch, so OnFetchDone is still raised below, as it is for the
                // pending, failed and not-yet-fetched states.
                break;
            }
            Log::Info("Remote data loaded and ready (last fetch time " + TimeText(info.fetchTime) + ").");
            if (const auto client = engine::RemoteConfigService::Current()) CopyFetchedValues(*client);
            break;
        }
        case engine::LastFetchStatus::NoFetchYet:
            break;
    }
    OnFetchDone.Raise();
}

void RemoteConfigControl::CopyFetchedValues(const engine::RemoteConfigService& client) {
    if (!_remoteVariableInfoSO) return;
    for (const auto& authored : _remoteVariableInfoSO->RemoteVariableInfos()) {
        const auto it = _remoteVariables.find(ToString(authored.Type));
        if (it == _remoteVariables.end()) continue;
        RemoteVariableInfo& info = it->second;
        // The record is saved whatever SetValue returns. A rejected value therefore replaces the
        // stored copy with the authored default, and the next start loads that default rather than
        // an older fetched value.
        info.SetValue(client.GetValue(ToString(info.Type)));
        info.SaveData();
    }
}

std::string RemoteConfigControl::TimeText(engine::UtcTime time) const {
    return engine::FormatLocalDateTime(engine::LocalClock::Current()->ToLocal(time));
}
