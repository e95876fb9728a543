/*
 * Plays a remote-config service from a file, a URL or nothing, with fetch outcomes that can be
 * scripted. Fetch settles how a call ends, through script, cache, throttle, network and source in
 * that order, and passes the answer to Deliver, which brings it to Finish later. Finish stores the
 * values as fetched; they reach GetValue only after Activate copies them over the active ones. All
 * of this works on one shared State, which callbacks hold weakly, so answers due after the
 * simulator is gone are dropped. Values, fetch information and the throttle log are kept in a
 * state file between launches.
 */
#include "platform/remoteconfig/RemoteConfigSimulator.h"

#include <filesystem>
#include <limits>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/device/NetworkReachability.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"
#include "platform/files/Files.h"
#include "platform/http/HttpService.h"
#include "platform/http/Url.h"
#include "platform/json/BoundedJson.h"
#include "platform/remoteconfig/RemoteConfigState.h"
#include "platform/settings/Settings.h"
#include "platform/simsupport/Delivery.h"

namespace engine {

namespace {

constexpr std::string_view kSource = "remote_config";
constexpr std::string_view kTimedOut = "fetch timed out";
constexpr std::string_view kOffline = "no network connection";
constexpr double kShortestTimeout = 0.001;
constexpr double kOneDay = 24 * 3600;
constexpr std::int64_t kOneYear = 365 * 24 * 3600;

std::string_view KindName(RemoteConfigSource::Kind kind) {
    switch (kind) {
        case RemoteConfigSource::Kind::DefaultsOnly:
            return "defaults";
        case RemoteConfigSource::Kind::File:
            return "file";
        case RemoteConfigSource::Kind::Url:
            return "url";
    }
    return "defaults";
}

using Answer = std::variant<RemoteDocument, std::string>;

// Only a regular file is read: a FIFO or a device could keep the fetch waiting past any time-out.
Answer ReadDocumentFile(const std::string& path, std::size_t maxBytes) {
    const FileReadResult file = ReadWholeFile(path, maxBytes);
    switch (file.status) {
        case FileReadStatus::Ok:
            return ParseRemoteDocument(
                std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()),
                maxBytes);
        case FileReadStatus::TooLarge:
            return "remote-config file larger than " + std::to_string(maxBytes) + " bytes";
        case FileReadStatus::NotFound:
            return std::string("cannot read the remote-config file");
        case FileReadStatus::Failed:
            break;
    }
    return std::string("cannot read the remote-config file: not a readable regular file");
}

}  // namespace

RemoteConfigSource RemoteConfigSource::FromText(std::string_view text) {
    if (text.empty()) return DefaultsOnly();
    // An address the HTTP client fetches is asked for; any other text names a file.
    if (const auto url = ParseUrl(text); url && (url->scheme == "http" || url->scheme == "https"))
        return Url(std::string(text));
    return File(std::string(text));
}

RemoteConfigOptions RemoteConfigOptions::FromSettings(const Settings& settings, const std::string& dataDir) {
    RemoteConfigOptions options;
    options.source = RemoteConfigSource::FromText(settings.GetString("remote_config.source"));
    // A relative path is taken from the data directory: "rc.json" under "/data" becomes
    // "/data/rc.json", while "/etc/rc.json" stays.
    if (options.source.kind == RemoteConfigSource::Kind::File && !options.source.location.starts_with("/")) {
        options.source.location = dataDir + "/" + options.source.location;
    }
    // A time-out of 0 or less would fail every fetch at once, and a count must fit its int.
    options.fetchTimeoutSeconds = settings.GetDouble("remote_config.fetch_timeout_seconds",
                                                     options.fetchTimeoutSeconds, kShortestTimeout, kOneDay);
    // Either throttle setting can be 0 to turn throttling off: a window of 0 empties the log at
    // each fetch, and a count of 0 skips the check in Fetch.
    options.throttleWindow = std::chrono::seconds(settings.GetLong(
        "remote_config.throttle_window_seconds", options.throttleWindow.count(), 0, kOneYear));
    options.fetchesPerWindow = static_cast<int>(settings.GetLong(
        "remote_config.fetches_per_window", options.fetchesPerWindow, 0, std::numeric_limits<int>::max()));
    options.caFile = settings.GetString("remote_config.ca_file");
    options.stateFile = dataDir + "/" + kStateFileName;
    return options;
}

std::variant<RemoteDocument, std::string> ParseRemoteDocument(std::string_view json, std::size_t maxBytes) {
    // Values are printed back to text below, which recurses: the depth is bounded before that.
    auto parsed = ParseBoundedJson(json, {maxBytes});
    if (!parsed) {
        const JsonError& error = parsed.error();
        if (error.kind == JsonError::Kind::Invalid)
            return "remote-config document is not valid JSON (byte " + std::to_string(error.byte) + ")";
        if (error.kind == JsonError::Kind::OutOfRange)
            return std::string("remote-config document holds a number out of range");
        return "remote-config document " + error.message;
    }
    // `entries` below points into this object, so it has to live until the loop is done.
    const nlohmann::json document = std::move(*parsed);
    if (!document.is_object()) return std::string("remote-config document is not a JSON object");
    const nlohmann::json* entries = &document;
    // With an "entries" object present, only its members are values and the other top-level names
    // are ignored; otherwise the top-level members are the values.
    if (auto it = document.find("entries"); it != document.end()) {
        if (!it->is_object()) return std::string("remote-config \"entries\" is not a JSON object");
        entries = &*it;
    }
    RemoteDocument values;
    // {"a": 1.5, "b": null, "c": [1, 2]} gives a = "1.5" and c = "[1,2]"; b is absent, so its
    // default shows. Strings go in without their quotes, so "true" and true both end up as the
    // text true.
    for (const auto& [name, value] : entries->items()) {
        if (value.is_null()) continue;
        // Lists and objects are texts of JSON as the service sends them.
        values[name] = value.is_string()
                           ? value.get<std::string>()
                           : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

struct RemoteConfigSimulator::State : std::enable_shared_from_this<State> {
    struct PendingFetch {
        std::function<void(const FetchResult&)> done;
        LastFetchStatus statusBefore;
        FetchFailureReason reasonBefore;
    };

    RemoteConfigOptions options;
    std::shared_ptr<const WallClock> clock;
    // `fetched` is the latest answer from the source and `active` what GetValue reads;
    // `unactivated` is true from a new answer until Activate. The transparent comparison lets a
    // string_view be looked up without building a string.
    std::map<std::string, std::string, std::less<>> defaults, active, fetched;
    bool unactivated = false;
    ConfigInfo info;
    std::deque<FetchScript> scripts;
    std::deque<UtcTime> reads;  // when each fetch inside the throttle window reached the source
    std::map<std::uint64_t, PendingFetch> pending;
    std::uint64_t nextFetchId = 1;
    int fetchesStarted = 0;
    int sourceReads = 0;
    bool keepState = false;  // false while a state file that could not be read must be left alone

    UtcTime Now() const { return clock->Now(); }

    // Takes up what the last launch kept. A damaged file is kept aside (numbered) and replaced by the
    // next save; one that cannot be read is left as it is for the whole run.
    void Restore() {
        if (options.stateFile.empty()) return;
        // What writes cut short by a kill left behind; nothing else writes this file.
        const std::filesystem::path file(options.stateFile);
        RemoveTemporaryFiles(file.has_parent_path() ? file.parent_path().string() : ".",
                             file.filename().string());
        RemoteConfigStateRead read = ReadRemoteConfigState(options.stateFile, 4 * options.maxDocumentBytes);
        using Status = RemoteConfigStateRead::Status;
        keepState = read.status != Status::Unreadable;
        if (read.status == Status::Damaged) {
            // keepState stays true only if the damaged file could be set aside; otherwise the next
            // Keep would overwrite it.
            if (const FileKeptAside aside = KeepDamagedFile(options.stateFile)) {
                Log::Warning("Remote config: the kept state is damaged (" + read.problem +
                             "); starting afresh, with the file kept as " + aside.keptAs);
            } else {
                keepState = false;
                Log::Error("Remote config: the kept state is damaged (" + read.problem +
                           ") and cannot be kept aside (" + aside.message + "); this run keeps nothing");
            }
        }
        if (read.status == Status::Unreadable)
            Log::Error("Remote config: cannot read the kept state (" + read.problem +
                       "); this run keeps nothing");
        if (read.status != Status::Ok) return;
        active = std::move(read.state.active);
        fetched = std::move(read.state.fetched);
        unactivated = read.state.unactivated;
        info = read.state.info;
        reads = std::move(read.state.reads);
        Trace::Record(kSource, "state_restored", {{"values", active.size()}, {"unactivated", unactivated}});
    }

    // Runs after each finished fetch and each activation that changed something. Defaults are not
    // written, so the game has to set them at each launch. A failed write is only logged, and the
    // values in memory stay in use.
    void Keep() const {
        if (options.stateFile.empty() || !keepState) return;
        if (const auto written = WriteRemoteConfigState(
                options.stateFile, RemoteConfigState{active, fetched, unactivated, info, reads});
            !written)
            Log::Warning("Remote config: cannot keep the state: " + written.message);
    }

    // Hands a fetch's answer over after `delaySeconds`, or its time-out failure if that comes first.
    void Deliver(std::uint64_t id, FetchResult result, RemoteDocument values, double delaySeconds,
                 bool fromCache = false) {
        // A delay equal to the time-out already counts as timed out: with a time-out of 60, a
        // delay of 90 fails after 60 seconds and whatever result was prepared is lost.
        if (delaySeconds >= options.fetchTimeoutSeconds) {
            result = FetchResult{FetchOutcome::Failure, std::string(kTimedOut), {}};
            values.clear();
            delaySeconds = options.fetchTimeoutSeconds;
        }
        std::weak_ptr<State> weak = weak_from_this();
        DeliverLater(weak, delaySeconds,
                     [weak, id, result = std::move(result), values = std::move(values), fromCache] {
                         if (auto self = weak.lock()) self->Finish(id, result, values, fromCache);
                     });
    }

    // Brings a source's answer into the form of the other overload: a document is a success, a
    // text is the error of a failure.
    void Deliver(std::uint64_t id, Answer answer, double delaySeconds) {
        if (auto* values = std::get_if<RemoteDocument>(&answer)) {
            Deliver(id, FetchResult{FetchOutcome::Success, {}, {}}, std::move(*values), delaySeconds);
        } else {
            Deliver(id, FetchResult{FetchOutcome::Failure, std::get<std::string>(answer), {}}, {},
                    delaySeconds);
        }
    }

    void Finish(std::uint64_t id, const FetchResult& result, const RemoteDocument& values, bool fromCache) {
        auto it = pending.find(id);
        // An id is answered once; a second delivery for it finds nothing and is dropped.
        if (it == pending.end()) return;
        // Taken out of the map before anything else, so the pending.empty() test below sees only
        // the other fetches, and `done` may start a new fetch.
        PendingFetch fetch = std::move(it->second);
        pending.erase(it);
        switch (result.outcome) {
            case FetchOutcome::Success:
                info.lastFetchStatus = LastFetchStatus::Success;
                info.lastFetchFailureReason = FetchFailureReason::None;
                // A cached answer must not touch fetchTime. Otherwise, with an expiry of 3600 s,
                // an answer from the cache at 3000 s would keep the old values valid until 6600 s.
                if (!fromCache) {
                    fetched.clear();
                    for (const auto& [name, text] : values) fetched.emplace(name, text);
                    unactivated = true;
                    info.fetchTime = Now();
                }
                break;
            case FetchOutcome::Failure:
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Error;
                break;
            case FetchOutcome::Throttled:
                info.lastFetchStatus = LastFetchStatus::Failure;
                info.lastFetchFailureReason = FetchFailureReason::Throttled;
                info.throttledEndTime = result.throttledUntil;
                break;
            case FetchOutcome::Pending:
                info.lastFetchStatus = LastFetchStatus::Pending;
                break;
            case FetchOutcome::Cancelled:
                // With status Success, a fetch starts and sets Pending, then is cancelled: Success
                // returns, unless another fetch is still waiting.
                info.lastFetchStatus = pending.empty() ? fetch.statusBefore : LastFetchStatus::Pending;
                info.lastFetchFailureReason = fetch.reasonBefore;
                break;
        }
        nlohmann::json fields = {{"fetch", id}, {"outcome", ToString(result.outcome)}};
        if (!result.error.empty()) fields["error"] = result.error;
        if (result.outcome == FetchOutcome::Success) fields["values"] = fromCache ? 0 : values.size();
        if (fromCache) fields["cached"] = true;
        Trace::Record(kSource, "fetch_done", std::move(fields));
        // Saved before `done` runs, so the state is already written when the callback sees it.
        // `done` comes last because it may call Fetch or Activate again.
        Keep();
        if (fetch.done) fetch.done(result);
    }
};

RemoteConfigSimulator::RemoteConfigSimulator(RemoteConfigOptions options)
    : state_(std::make_shared<State>()) {
    // The clock is read from `options` before the move empties it, and Restore comes last because
    // it needs state_->options.
    state_->clock = options.clock ? options.clock : std::make_shared<DeviceWallClock>();
    state_->options = std::move(options);
    state_->Restore();
}

RemoteConfigSimulator::~RemoteConfigSimulator() = default;

void RemoteConfigSimulator::SetDefaults(std::map<std::string, RemoteDefault> defaults,
                                        std::function<void()> done) {
    std::map<std::string, std::string, std::less<>> texts;
    // Converted at once but installed on delivery: until then GetValue still answers from the old
    // defaults. The new map then replaces the old one whole.
    for (const auto& [name, value] : defaults) texts.emplace(name, ToConfigText(value));
    Trace::Record(kSource, "set_defaults", {{"count", texts.size()}});
    std::weak_ptr<State> weak = state_;
    DeliverLater(weak, 0, [weak, texts = std::move(texts), done = std::move(done)]() mutable {
        if (auto self = weak.lock()) {
            self->defaults = std::move(texts);
            Trace::Record(kSource, "defaults_set", {{"count", self->defaults.size()}});
            if (done) done();
        }
    });
}

void RemoteConfigSimulator::Fetch(std::chrono::seconds cacheExpiration,
                                  std::function<void(const FetchResult&)> done) {
    State& s = *state_;
    const std::uint64_t id = s.nextFetchId++;
    ++s.fetchesStarted;
    // The previous status and reason have to be copied here, before Pending is set, so that Finish
    // can put them back after a cancellation.
    s.pending[id] =
        State::PendingFetch{std::move(done), s.info.lastFetchStatus, s.info.lastFetchFailureReason};
    s.info.lastFetchStatus = LastFetchStatus::Pending;
    Trace::Record(kSource, "fetch",
                  {{"fetch", id},
                   {"cache_expiration_seconds", cacheExpiration.count()},
                   {"from", KindName(s.options.source.kind)}});

    FetchScript script;
    // An empty outcome stands for the ordinary path, so a fetch with no script queued is decided
    // by cache, throttle and source.
    script.outcome.reset();
    script.error.clear();
    if (!s.scripts.empty()) {
        script = std::move(s.scripts.front());
        s.scripts.pop_front();
    }
    // No delivery is set up, so no time-out comes either: the entry stays in `pending` and `done`
    // is not called.
    if (script.neverAnswer) return;

    const UtcTime now = s.Now();
    // Scripted outcomes other than Success skip the cache and the source and use none of the
    // throttle quota. A scripted Success goes on to the ordinary path below.
    if (script.outcome && *script.outcome != FetchOutcome::Success) {
        FetchResult result{*script.outcome, {}, {}};
        if (result.outcome == FetchOutcome::Failure) result.error = script.error;
        if (result.outcome == FetchOutcome::Throttled) {
            result.error = "fetch throttled";
            result.throttledUntil = now + s.options.throttleWindow;
        }
        s.Deliver(id, std::move(result), {}, script.delaySeconds);
        return;
    }

    // A recent enough successful fetch answers from the cache without reaching the source.
    if (cacheExpiration.count() > 0 && s.info.fetchTime != UtcTime{} &&
        now - s.info.fetchTime < cacheExpiration) {
        // With an expiry of 3600 s, an age of 3599 s is answered here and one of 3600 s is not.
        // The values are left empty, as Finish does not store them for a cached answer.
        s.Deliver(id, FetchResult{FetchOutcome::Success, {}, {}}, {}, script.delaySeconds, true);
        return;
    }

    // A fetch recorded after now happened under a clock set ahead and since set back: it would hold the
    // throttle for as long as the clock was ahead, so it no longer counts.
    std::erase_if(s.reads, [now](UtcTime at) { return at > now; });
    while (!s.reads.empty() && s.reads.front() + s.options.throttleWindow <= now) s.reads.pop_front();
    // Removing later reads above keeps the log in time order, so the front one is the first to
    // leave the window. With 5 fetches per 3600 s and the oldest at 1000 s, a sixth at 2000 s is
    // throttled until 4600 s.
    if (s.options.fetchesPerWindow > 0 && static_cast<int>(s.reads.size()) >= s.options.fetchesPerWindow) {
        const UtcTime until = s.reads.front() + s.options.throttleWindow;
        s.Deliver(id, FetchResult{FetchOutcome::Throttled, "fetch throttled", until}, {}, 0);
        return;
    }
    // The service is out of reach while the phone is offline: the fetch fails, as the client's does,
    // and uses none of the quota.
    if (!Network::IsReachable()) {
        s.Deliver(id, FetchResult{FetchOutcome::Failure, std::string(kOffline), {}}, {}, script.delaySeconds);
        return;
    }
    // Logged before the source is tried, so a missing file or an HTTP error uses up quota as well.
    s.reads.push_back(now);
    ++s.sourceReads;

    switch (s.options.source.kind) {
        case RemoteConfigSource::Kind::DefaultsOnly:
            // An empty document is still a success: once activated it clears the active values,
            // and GetValue falls back to the defaults.
            s.Deliver(id, Answer(RemoteDocument{}), script.delaySeconds);
            return;
        case RemoteConfigSource::Kind::File:
            // The file is read now, on the calling thread; the delay holds back only the answer,
            // which shows the file as it was at the call.
            s.Deliver(id, ReadDocumentFile(s.options.source.location, s.options.maxDocumentBytes),
                      script.delaySeconds);
            return;
        case RemoteConfigSource::Kind::Url:
            StartHttp(id, script.delaySeconds);
            return;
    }
}

void RemoteConfigSimulator::StartHttp(std::uint64_t fetchId, double delaySeconds) {
    HttpRequest request;
    request.url = state_->options.source.location;
    request.timeoutSeconds = state_->options.fetchTimeoutSeconds;
    request.caFile = state_->options.caFile;
    request.maxBytes = state_->options.maxDocumentBytes;
    if (!http_) http_ = std::make_unique<CurlHttpService>();
    std::weak_ptr<State> weak = state_;
    // Copied first because `request` is moved away in the next statement.
    const std::size_t maxBytes = request.maxBytes;
    http_->Send(std::move(request), [weak, fetchId, delaySeconds, maxBytes](const HttpResponse& got) {
        auto self = weak.lock();
        if (!self) return;
        // A good answer can still fail here, when its body does not parse. The scripted delay
        // starts only now, after the time the transfer took.
        Answer answer = got.Success()  ? ParseRemoteDocument(got.body, maxBytes)
                        : got.answered ? Answer("HTTP status " + std::to_string(got.status))
                                       : Answer(got.error);
        self->Deliver(fetchId, std::move(answer), delaySeconds);
    });
}

void RemoteConfigSimulator::Activate(std::function<void(bool activated)> done) {
    Trace::Record(kSource, "activate");
    std::weak_ptr<State> weak = state_;
    DeliverLater(weak, 0, [weak, done = std::move(done)] {
        auto self = weak.lock();
        if (!self) return;
        // Read on delivery, not at the call, so a fetch finished in between is included. A second
        // Activate without a new fetch reports false.
        const bool activated = self->unactivated;
        if (activated) {
            self->active = self->fetched;
            self->unactivated = false;
        }
        Trace::Record(kSource, "activated", {{"activated", activated}, {"values", self->active.size()}});
        if (activated) self->Keep();
        if (done) done(activated);
    });
}

ConfigInfo RemoteConfigSimulator::Info() const {
    return state_->info;
}

ConfigValue RemoteConfigSimulator::GetValue(std::string_view name) const {
    // With default speed = "1" and active speed = "2", the result is "2" from Remote. A fetched
    // value not yet activated is not consulted.
    if (auto it = state_->active.find(name); it != state_->active.end())
        return {it->second, ValueSource::Remote};
    if (auto it = state_->defaults.find(name); it != state_->defaults.end())
        return {it->second, ValueSource::Default};
    return {std::string(), ValueSource::Static};
}

std::vector<std::string> RemoteConfigSimulator::Keys() const {
    // The map merges duplicates and sorts: defaults b, a and active b, c give a, b, c.
    std::map<std::string, bool, std::less<>> names;
    for (const auto& [name, text] : state_->defaults) names[name] = true;
    for (const auto& [name, text] : state_->active) names[name] = true;
    std::vector<std::string> keys;
    for (const auto& [name, unused] : names) keys.push_back(name);
    return keys;
}

void RemoteConfigSimulator::ScriptFetch(FetchScript script) {
    state_->scripts.push_back(std::move(script));
}

void RemoteConfigSimulator::FailNextFetch(std::string error) {
    FetchScript script;
    script.outcome = FetchOutcome::Failure;
    script.error = std::move(error);
    ScriptFetch(std::move(script));
}

void RemoteConfigSimulator::NeverAnswerNextFetch() {
    FetchScript script;
    script.neverAnswer = true;
    ScriptFetch(std::move(script));
}

void RemoteConfigSimulator::DelayNextFetch(double seconds) {
    FetchScript script;
    // A delay that reaches the fetch time-out makes the fetch fail, as Deliver decides. Two calls
    // delay two fetches and do not add up.
    script.delaySeconds = seconds;
    ScriptFetch(std::move(script));
}

int RemoteConfigSimulator::FetchesStarted() const {
    // Counts each call of Fetch, including cached, throttled and unanswered ones; SourceReads
    // counts only those that got as far as the source. Both begin at 0 with each new simulator,
    // unlike the throttle log.
    return state_->fetchesStarted;
}
int RemoteConfigSimulator::SourceReads() const {
    return state_->sourceReads;
}
bool RemoteConfigSimulator::HasUnactivatedFetch() const {
    return state_->unactivated;
}

}  // namespace engine
