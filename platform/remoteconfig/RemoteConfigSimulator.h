#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/clock/LocalClock.h"
#include "platform/remoteconfig/RemoteConfigService.h"

namespace engine {

class CurlHttpService;
class Settings;

// Where fetched values come from.
struct RemoteConfigSource {
    enum class Kind { DefaultsOnly, File, Url };
    Kind kind = Kind::DefaultsOnly;
    std::string location;

    static RemoteConfigSource DefaultsOnly() { return {}; }
    static RemoteConfigSource File(std::string path) { return {Kind::File, std::move(path)}; }
    static RemoteConfigSource Url(std::string url) { return {Kind::Url, std::move(url)}; }
    // "": defaults only; "http://..." or "https://...": that address; anything else: a file path.
    static RemoteConfigSource FromText(std::string_view text);
};

struct RemoteConfigOptions {
    RemoteConfigSource source;
    std::shared_ptr<const WallClock> clock;  // none: the device's clock (LocalClock::Current)
    // Bounds every answer: an HTTP transfer (real time) and a scripted delay (engine time). The
    // service's documented default.
    double fetchTimeoutSeconds = 60;
    // The service's quota: at most this many fetches that reach the source in any window.
    std::chrono::seconds throttleWindow{3600};
    int fetchesPerWindow = 5;
    std::string caFile;  // extra certificate authorities for HTTPS; empty: the system's
    std::size_t maxDocumentBytes = 1 << 20;
    // Where the activated values and the throttle state are kept across launches; empty: nowhere.
    std::string stateFile;

    static constexpr const char* kStateFileName = "remote_config_state.json";

    // "remote_config.source", "remote_config.fetch_timeout_seconds",
    // "remote_config.throttle_window_seconds", "remote_config.fetches_per_window",
    // "remote_config.ca_file"; a relative file source is taken from the data folder, and the state is
    // kept there in "remote_config_state.json".
    static RemoteConfigOptions FromSettings(const Settings& settings, const std::string& dataDir);
};

// A remote-config document: {"entries": {name: value, ...}} or a plain {name: value, ...} object.
// Texts are kept as they are; switches, numbers, lists and objects become their JSON text.
using RemoteDocument = std::map<std::string, std::string, std::less<>>;
// Refused whole when larger than maxBytes or nested past JsonLimits' depth.
std::variant<RemoteDocument, std::string> ParseRemoteDocument(std::string_view json,
                                                              std::size_t maxBytes = std::size_t{1} << 20);

// The remote-config client on the desktop. Values come from the in-app defaults and, once a fetch
// has succeeded and been activated, from the source; the activated values, the fetch information and
// the throttle's count outlive the process in the state file. Every answer arrives on a later frame;
// HTTP transfers run on a worker thread and hand their result to the main thread. Records every call
// and answer in the trace (source "remote_config"), never the source's address.
class RemoteConfigSimulator final : public RemoteConfigService {
  public:
    explicit RemoteConfigSimulator(RemoteConfigOptions options = {});
    ~RemoteConfigSimulator() override;
    RemoteConfigSimulator(const RemoteConfigSimulator&) = delete;
    RemoteConfigSimulator& operator=(const RemoteConfigSimulator&) = delete;

    void SetDefaults(std::map<std::string, RemoteDefault> defaults, std::function<void()> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(const FetchResult&)> done) override;
    void Activate(std::function<void(bool activated)> done) override;
    ConfigInfo Info() const override;
    ConfigValue GetValue(std::string_view name) const override;
    std::vector<std::string> Keys() const override;

    // ---- scripting: one script per fetch, in order ----
    struct FetchScript {
        // Failure, Throttled, Pending or Cancelled answer so without asking the source; nothing (or
        // Success) asks the source.
        std::optional<FetchOutcome> outcome;
        double delaySeconds = 0;   // engine time before the answer; at the time-out it fails instead
        bool neverAnswer = false;  // the answer is lost: `done` never runs, the fetch stays pending
        std::string error = "scripted fetch failure";
    };
    void ScriptFetch(FetchScript script);
    void FailNextFetch(std::string error = "scripted fetch failure");
    void NeverAnswerNextFetch();
    void DelayNextFetch(double seconds);

    // ---- inspection ----
    int FetchesStarted() const;
    // Fetches that reached the source (not cached, not throttled, not scripted away).
    int SourceReads() const;
    bool HasUnactivatedFetch() const;

    struct State;

  private:
    void StartHttp(std::uint64_t fetchId, double delaySeconds);

    std::shared_ptr<State> state_;
    // The app's HTTP client, an instance of its own: closing the simulator cancels its transfers.
    std::unique_ptr<CurlHttpService> http_;
};

}  // namespace engine
