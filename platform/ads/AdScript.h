#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine::ads {

// What the ad network answers to one load request.
struct LoadOutcome {
    enum class Kind {
        Fill,    // an ad arrives
        NoFill,  // the network had nothing to serve
        Error,   // the request failed with `message`
        Empty,   // neither an ad nor an error (a completion some SDKs can give)
    };
    Kind kind = Kind::Fill;
    double delay = 0.5;  // seconds of real time until the answer
    std::string message;
    int code = 0;  // 0: the SDK's own code for the kind

    static LoadOutcome Fill(double delay = 0.5) { return {Kind::Fill, delay, {}, 0}; }
    static LoadOutcome NoFill(double delay = 0.5) { return {Kind::NoFill, delay, {}, 0}; }
    static LoadOutcome Error(std::string message, double delay = 0.5, int code = 0) {
        return {Kind::Error, delay, std::move(message), code};
    }
    static LoadOutcome Empty(double delay = 0.5) { return {Kind::Empty, delay, {}, 0}; }
};

// The trace's name of a load outcome: "fill", "no-fill", "error", "empty".
std::string_view ToString(LoadOutcome::Kind kind);

// Whether a loaded full-screen ad manages to come on screen.
struct ShowOutcome {
    bool displays = true;
    std::string message;  // the display failure's text

    static ShowOutcome Displays() { return {true, {}}; }
    static ShowOutcome Fails(std::string message = "Failed to display the ad") {
        return {false, std::move(message)};
    }
};

// What the player does with a full-screen ad on screen.
enum class PlayerAction {
    WatchToEnd,  // stays for `watchSeconds`, earns the reward, closes
    CloseEarly,  // closes after `closeEarlySeconds`, no reward
    Hold,        // stays until the host closes or finishes it
};

// Where the reward of a watched rewarded ad falls relative to its close.
enum class RewardOrder { BeforeClose, AfterClose };

// One paid impression.
struct RevenueScript {
    double value = 0.0025;
    std::string currency = "USD";
    std::string precision = "estimated";  // "exact", "estimated", "publisher_defined" or "undefined"
    std::string networkName = "SimulatedNetwork";
    std::string networkPlacement = "sim-placement";
    std::string placement;  // what the publisher set; the simulated SDKs have no way to set one
};

struct RewardScript {
    std::string type = "reward";
    int amount = 1;
};

// The assets of a simulated native ad.
struct NativeContent {
    std::string headline = "Simulated native ad";
    std::string callToAction = "Install";
    std::string advertiser = "Simulated Advertiser";
    Color icon = {0.2f, 0.5f, 0.9f, 1.0f};
    Color adChoices = {0.9f, 0.9f, 0.9f, 1.0f};
};

// The script of one ad unit (or of every unit, as the defaults). Standing values apply to every load
// and show; the queues hold one-shot outcomes used first, in order.
struct AdUnitScript {
    LoadOutcome load;
    ShowOutcome show;
    PlayerAction action = PlayerAction::WatchToEnd;
    RewardOrder rewardOrder = RewardOrder::BeforeClose;
    double watchSeconds = 3.0;
    double closeEarlySeconds = 1.0;
    int clicks = 0;  // clicks per shown ad, after its impression
    RevenueScript revenue;
    RewardScript reward;
    double refreshSeconds = 30.0;  // banner and medium-rectangle refresh while visible; 0: none
    NativeContent native;

    std::deque<LoadOutcome> nextLoads;
    std::deque<ShowOutcome> nextShows;
    std::deque<PlayerAction> nextActions;
};

// The scripts of one simulated SDK. A unit is addressed by its identifier or by its name (see
// AdUnitNames); "all" addresses every unit. A unit without a script of its own follows the defaults.
class AdScriptBook {
  public:
    static constexpr std::string_view kAll = "all";

    explicit AdScriptBook(AdUnitScript defaults = {}) : defaults_(std::move(defaults)) {}

    AdUnitScript& Defaults() { return defaults_; }
    // The unit's own script, made from the defaults on first use.
    AdUnitScript& For(const std::string& selector);
    // Changes standing values: for "all", the defaults and every unit's own script, so the latest
    // instruction wins; otherwise the one unit.
    void Apply(const std::string& selector, const std::function<void(AdUnitScript&)>& change);
    // One-shot outcomes; for "all" they go to whichever unit asks next.
    void QueueLoad(const std::string& selector, LoadOutcome outcome);
    void QueueShow(const std::string& selector, ShowOutcome outcome);
    void QueueAction(const std::string& selector, PlayerAction action);

    // The script that governs a unit: its identifier's, its name's, its name's family ("banner" for
    // "banner#2"), or the defaults.
    const AdUnitScript& Resolve(const std::string& unitId, const std::string& name) const;
    LoadOutcome TakeLoad(const std::string& unitId, const std::string& name);
    ShowOutcome TakeShow(const std::string& unitId, const std::string& name);
    PlayerAction TakeAction(const std::string& unitId, const std::string& name);

  private:
    AdUnitScript& ResolveMutable(const std::string& unitId, const std::string& name);

    AdUnitScript defaults_;
    std::map<std::string, AdUnitScript, std::less<>> units_;
    std::deque<LoadOutcome> anyLoads_;
    std::deque<ShowOutcome> anyShows_;
    std::deque<PlayerAction> anyActions_;
};

// The names ad units go by in the trace, in the log and in scenarios: identifiers are settings and are
// never written out. A configured name wins; otherwise a unit is named after its format, with "#2",
// "#3" for further units of the same format.
class AdUnitNames {
  public:
    explicit AdUnitNames(std::map<std::string, std::string> configured = {}, bool onlyConfigured = false);

    std::string Of(const std::string& unitId, std::string_view format);
    // An empty identifier never; with `onlyConfigured`, only the configured units.
    bool Accepts(const std::string& unitId) const;

  private:
    std::map<std::string, std::string> configured_;
    bool onlyConfigured_;
    std::map<std::string, std::string> assigned_;
    std::map<std::string, int, std::less<>> perFormat_;
};

}  // namespace engine::ads
