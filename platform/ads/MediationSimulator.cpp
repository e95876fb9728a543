/*
 * Plays an ad-mediation SDK from scripts: calls are traced and checked, and their outcomes are
 * raised as events from the scheduler. Interstitial, rewarded and app-open ads share Load,
 * CompleteLoad and Show, with a record per format and unit id in fullScreen_ and the one ad on
 * screen in session_. Banners and medium rectangles live in views_ and keep themselves loaded:
 * StartViewLoad takes an outcome, CompleteViewLoad applies it, and ScheduleViewLoad queues the
 * next refresh or retry. Loads fail until InitializeSdk has finished. State is brought up to date
 * before an event is raised, because a handler may call straight back in.
 */
#include "platform/ads/MediationSimulator.h"

#include <algorithm>

#include "platform/ads/AdTrace.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"

namespace engine::ads {

std::string_view ToString(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::TopLeft:
            return "top-left";
        case AdViewPosition::TopCenter:
            return "top-center";
        case AdViewPosition::TopRight:
            return "top-right";
        case AdViewPosition::CenterLeft:
            return "center-left";
        case AdViewPosition::Centered:
            return "centered";
        case AdViewPosition::CenterRight:
            return "center-right";
        case AdViewPosition::BottomLeft:
            return "bottom-left";
        case AdViewPosition::BottomCenter:
            return "bottom-center";
        case AdViewPosition::BottomRight:
            return "bottom-right";
    }
    return "unknown";
}

namespace {

// Matches the names given by FormatName; whatever is not matched, "mrec" included, becomes MREC. A
// new format or a changed name there needs a line here too.
std::string_view AdFormatLabel(std::string_view format) {
    if (format == "interstitial") return "INTER";
    if (format == "rewarded") return "REWARDED";
    if (format == "app-open") return "APPOPEN";
    if (format == "banner") return "BANNER";
    return "MREC";
}

}  // namespace

// scripts_ and names_ are built from config_ because the parameter has already been moved from, so
// config_ has to be declared before both.
MediationSimulator::MediationSimulator(MediationSimulatorConfig config)
    : config_(std::move(config)),
      scripts_(config_.defaults),
      names_(config_.adUnits, config_.onlyKnownUnits) {}

// ---- trace ----------------------------------------------------------------------------------------

void MediationSimulator::TraceCall(std::string_view call, const std::string& unitName,
                                   std::string_view result, nlohmann::json fields) {
    TraceAdCall(kSource, call, unitName, result, std::move(fields));
}

void MediationSimulator::TraceEvent(Format format, std::string_view event, const std::string& unitName,
                                    nlohmann::json fields) {
    TraceAdEvent(kSource, FormatName(format), event, unitName, std::move(fields));
}

// Writes the trace record only; callers raise RevenuePaid themselves. Full-screen shows and view
// impressions both come through here, so their records have the same fields.
void MediationSimulator::TraceRevenue(Format format, const std::string& unitName,
                                      const MediationAdInfo& info) {
    TraceEvent(format, "revenue-paid", unitName,
               {{"revenue", info.revenue},
                {"currency", "USD"},
                {"precision", info.revenuePrecision},
                {"network", info.networkName},
                {"networkPlacement", info.networkPlacement},
                {"placement", info.placement}});
}

// ---- helpers --------------------------------------------------------------------------------------

std::string_view MediationSimulator::FormatName(Format format) {
    // These names appear in the trace and are also the input of AdFormatLabel and of the unit
    // naming in NameOf, so changing one reaches further than the trace.
    switch (format) {
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::AppOpen:
            return "app-open";
        case Format::Banner:
            return "banner";
        case Format::MRec:
            return "mrec";
    }
    return "unknown";
}

// Meant for full-screen formats: a view format passed here would fall to the default and get the
// interstitial events.
MediationFullScreenEvents& MediationSimulator::FullScreenEvents(Format format) {
    switch (format) {
        case Format::Rewarded:
            return Rewarded;
        case Format::AppOpen:
            return AppOpen;
        default:
            return Interstitial;
    }
}

// The counterpart for views: any format other than MRec gets the banner events.
MediationAdViewEvents& MediationSimulator::ViewEvents(Format format) {
    return format == Format::MRec ? MRec : Banner;
}

std::string MediationSimulator::NameOf(Format format, const std::string& adUnitId) {
    return names_.Of(adUnitId, FormatName(format));
}

// With a key in the configuration, only an exact match passes. Without one, a non-empty key of
// ASCII letters, digits, '_' and '-' will do: "test-key_1" passes, while "test key" fails on its
// space.
bool MediationSimulator::KeyAccepted() const {
    if (!config_.sdkKey.empty()) return sdkKey_ == config_.sdkKey;
    if (sdkKey_.empty()) return false;
    return std::all_of(sdkKey_.begin(), sdkKey_.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Called once for each fill, so every filled ad gets its own creative identifier: with creatives_
// at 4, the next ad is "sim-creative-5". Failed loads use up no number.
MediationAdInfo MediationSimulator::MakeInfo(Format format, const std::string& adUnitId,
                                             const std::string& name) {
    const AdUnitScript& script = scripts_.Resolve(adUnitId, name);
    MediationAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = AdFormatLabel(FormatName(format));
    info.networkName = script.revenue.networkName;
    info.networkPlacement = script.revenue.networkPlacement;
    info.placement = script.revenue.placement;
    info.creativeIdentifier = "sim-creative-" + std::to_string(++creatives_);
    info.revenue = script.revenue.value;
    info.revenuePrecision = script.revenue.precision;
    return info;
}

// ---- start ----------------------------------------------------------------------------------------

void MediationSimulator::SetSdkKey(const std::string& sdkKey) {
    // The key is checked only when InitializeSdk runs, so setting a bad one is not reported here;
    // the trace tells whether a key was given, not what it is.
    sdkKey_ = sdkKey;
    TraceCall("SetSdkKey", {}, {}, {{"set", !sdkKey.empty()}});
}

// The identifier is not kept; the trace shows only whether it was empty.
void MediationSimulator::SetUserId(const std::string& userId) {
    TraceCall("SetUserId", {}, {}, {{"set", !userId.empty()}});
}

// Every call is counted, refused ones too. A bad key or a missing network leaves the state at
// NotStarted, so a later call can still succeed; once the state has moved on, further calls are
// only traced.
void MediationSimulator::InitializeSdk() {
    ++initializeCalls_;
    if (state_ != State::NotStarted) {
        TraceCall("InitializeSdk", {},
                  state_ == State::Starting ? "already-starting" : "already-initialized");
        return;
    }
    if (!KeyAccepted()) {
        TraceCall("InitializeSdk", {}, "invalid-sdk-key");
        Log::Error("Mediation SDK: the SDK key is missing or not valid; the SDK does not start");
        return;
    }
    // The SDK needs its servers to start; a later call may find the network.
    if (!IsReachable(config_.reachability)) {
        TraceCall("InitializeSdk", {}, "offline");
        return;
    }
    state_ = State::Starting;
    const double latency = config_.startLatency;
    // A negative latency scripts a start that never finishes. It is traced as null, the state
    // stays at Starting, later calls report "already-starting", and loads fail as not initialized.
    TraceCall("InitializeSdk", {}, "starting",
              {{"latency", latency < 0 ? nlohmann::json() : nlohmann::json(latency)}});
    if (latency < 0) return;
    scheduler_.After(latency, [this] {
        // The state changes before Initialized is raised, so a handler may start loading ads at
        // once.
        state_ = State::Initialized;
        Trace::Record(kSource, "sdk.initialized", {{"kind", "event"}});
        Initialized.Raise(MediationSdkConfiguration{config_.countryCode});
    });
}

// ---- full-screen formats --------------------------------------------------------------------------

void MediationSimulator::FailLoadLater(Format format, const std::string& adUnitId, int code,
                                       const std::string& message) {
    // The id and message are captured by value, as the caller's strings may be gone by then. No
    // unit record is created for a refused load.
    scheduler_.After(0, [this, format, adUnitId, code, message] {
        TraceEvent(format, "load-failed", NameOf(format, adUnitId), {{"code", code}, {"message", message}});
        FullScreenEvents(format).LoadFailed.Raise(adUnitId, MediationErrorInfo{code, message});
    });
}

// Every path but one leads to a later Loaded or LoadFailed: a repeated call for a unit that is
// loading or ready is only traced.
void MediationSimulator::Load(Format format, const std::string& adUnitId) {
    const std::string call = std::string("Load") + (format == Format::Interstitial ? "Interstitial"
                                                    : format == Format::Rewarded   ? "RewardedAd"
                                                                                   : "AppOpenAd");
    const std::string name = NameOf(format, adUnitId);
    // Checked before the SDK state, so an unknown unit is reported as InvalidAdUnit even before
    // the SDK has started.
    if (!names_.Accepts(adUnitId)) {
        TraceCall(call, name, "invalid-ad-unit");
        FailLoadLater(format, adUnitId, MediationErrorCode::InvalidAdUnit, "Invalid ad unit");
        return;
    }
    if (state_ != State::Initialized) {
        TraceCall(call, name, "not-initialized");
        FailLoadLater(format, adUnitId, MediationErrorCode::NotInitialized, "The SDK is not initialized");
        return;
    }
    // The first load to get this far creates the unit's record; Show and IsReady only look records
    // up.
    FullScreenUnit& unit = fullScreen_[{format, adUnitId}];
    unit.name = name;
    if (unit.loading || unit.ready) {
        TraceCall(call, name, unit.loading ? "already-loading" : "already-loaded");
        return;
    }
    // Taken after the checks above, so refused and repeated loads do not ask the script for an
    // outcome.
    const LoadOutcome outcome = scripts_.TakeLoad(adUnitId, name);
    unit.loading = true;
    TraceCall(call, name, "loading", {{"outcome", ToString(outcome.kind)}, {"delay", outcome.delay}});
    scheduler_.After(outcome.delay,
                     [this, format, adUnitId, outcome] { CompleteLoad(format, adUnitId, outcome); });
}

void MediationSimulator::CompleteLoad(Format format, const std::string& adUnitId,
                                      const LoadOutcome& outcome) {
    FullScreenUnit& unit = fullScreen_[{format, adUnitId}];
    // Cleared before any event, so a LoadFailed handler can call Load again and start a new load.
    unit.loading = false;
    MediationErrorInfo error;
    // The network is checked when the load ends and overrides the scripted outcome, even a fill.
    if (!IsReachable(config_.reachability)) {
        error = {MediationErrorCode::NoNetwork, "No network connection"};
    } else if (outcome.kind == LoadOutcome::Kind::Fill) {
        // Set before Loaded is raised, so a handler finds the ad ready and can show it
        // immediately.
        unit.ready = true;
        unit.info = MakeInfo(format, adUnitId, unit.name);
        TraceEvent(format, "loaded", unit.name, {{"network", unit.info.networkName}});
        FullScreenEvents(format).Loaded.Raise(adUnitId, unit.info);
        return;
    } else if (outcome.kind == LoadOutcome::Kind::Error) {
        // A scripted code of 0 means none was given: an error then reports Unspecified (-1) and a
        // no-fill below reports NoFill (204), while a script code of 500 would be passed on as
        // 500.
        error = {outcome.code != 0 ? outcome.code : MediationErrorCode::Unspecified, outcome.message};
    } else {
        error = {outcome.code != 0 ? outcome.code : MediationErrorCode::NoFill, "No fill"};
    }
    TraceEvent(format, "load-failed", unit.name, {{"code", error.code}, {"message", error.message}});
    FullScreenEvents(format).LoadFailed.Raise(adUnitId, error);
}

bool MediationSimulator::IsReady(Format format, const std::string& adUnitId) const {
    // Uses find rather than operator[], so asking about a unit that was never loaded gives false
    // and creates no record.
    auto it = fullScreen_.find({format, adUnitId});
    return it != fullScreen_.end() && it->second.ready;
}

// Takes info by value and keeps it in the queued step, so the event carries the ad as it was at
// the time of the call, whatever happens to the unit meanwhile.
void MediationSimulator::FailDisplayLater(Format format, const std::string& adUnitId, MediationAdInfo info,
                                          int code, const std::string& message) {
    scheduler_.After(0, [this, format, adUnitId, info = std::move(info), code, message] {
        TraceEvent(format, "display-failed", NameOf(format, adUnitId),
                   {{"code", code}, {"message", message}});
        FullScreenEvents(format).DisplayFailed.Raise(adUnitId, MediationErrorInfo{code, message}, info);
    });
}

// Every refusal raises DisplayFailed later and leaves session_ as it was. An accepted show fills
// session_, which blocks shows of all three formats until the ad is hidden.
void MediationSimulator::Show(Format format, const std::string& adUnitId) {
    const std::string call = std::string("Show") + (format == Format::Interstitial ? "Interstitial"
                                                    : format == Format::Rewarded   ? "RewardedAd"
                                                                                   : "AppOpenAd");
    const std::string name = NameOf(format, adUnitId);
    auto it = fullScreen_.find({format, adUnitId});
    // Checked before readiness and before the ad is used up, so a loaded unit refused here stays
    // ready for a later show. The event carries the info from the unit's last fill, or an empty
    // one when the unit has no record.
    if (session_) {
        TraceCall(call, name, "another-ad-showing");
        FailDisplayLater(format, adUnitId, it != fullScreen_.end() ? it->second.info : MediationAdInfo{},
                         MediationErrorCode::AnotherAdShowing, "Another ad is already showing");
        return;
    }
    if (it == fullScreen_.end() || !it->second.ready) {
        TraceCall(call, name, "not-ready");
        MediationAdInfo info;
        info.adUnitIdentifier = adUnitId;
        info.adFormat = AdFormatLabel(FormatName(format));
        FailDisplayLater(format, adUnitId, std::move(info), MediationErrorCode::AdNotReady,
                         "The ad is not ready");
        return;
    }
    // A loaded ad shows once; the next show needs a new load.
    FullScreenUnit& unit = it->second;
    // Cleared before the outcome is known, so a show that fails to display uses up the ad as well.
    unit.ready = false;
    const ShowOutcome outcome = scripts_.TakeShow(adUnitId, name);
    if (!outcome.displays) {
        TraceCall(call, name, "display-fails");
        FailDisplayLater(format, adUnitId, unit.info, MediationErrorCode::Unspecified, outcome.message);
        return;
    }
    const AdUnitScript& script = scripts_.Resolve(adUnitId, name);
    const PlayerAction action = scripts_.TakeAction(adUnitId, name);
    // Copied, because the unit can be loaded again while this ad is on screen, and that fill
    // replaces unit.info. All events of this show must describe the ad that was shown.
    const MediationAdInfo info = unit.info;
    const MediationReward reward{script.reward.type, script.reward.amount};
    // The session holds what the host's click and close calls need, plus the ending. Its first
    // argument marks rewarded ads, and its two callbacks raise RewardReceived and Hidden.
    session_ = Session{format, adUnitId, name, info,
                       AdEnding(
                           format == Format::Rewarded, script.rewardOrder,
                           [this, format, adUnitId, name, info, reward] {
                               TraceEvent(format, "reward-received", name,
                                          {{"label", reward.label}, {"amount", reward.amount}});
                               FullScreenEvents(format).RewardReceived.Raise(adUnitId, reward, info);
                           },
                           [this, format, adUnitId, name, info] {
                               // Off screen before the handlers run, so a handler may show the next ad.
                               session_.reset();
                               TraceEvent(format, "hidden", name);
                               FullScreenEvents(format).Hidden.Raise(adUnitId, info);
                           })};
    TraceCall(call, name, "showing");

    // Displayed, RevenuePaid and the clicks are queued in the order MediationFullScreenEvents
    // promises, so keep the order of these calls.
    scheduler_.After(0, [this, format, adUnitId, name, info] {
        TraceEvent(format, "displayed", name);
        FullScreenEvents(format).Displayed.Raise(adUnitId, info);
    });
    scheduler_.After(0, [this, format, adUnitId, name, info] {
        TraceRevenue(format, name, info);
        FullScreenEvents(format).RevenuePaid.Raise(adUnitId, info);
    });
    // One event per scripted click: clicks = 2 raises Clicked twice, and 0 raises none.
    for (int i = 0; i < script.clicks; ++i) {
        scheduler_.After(0, [this, format, adUnitId, name, info] {
            TraceEvent(format, "clicked", name);
            FullScreenEvents(format).Clicked.Raise(adUnitId, info);
        });
    }
    // Comes last, after session_ is filled, since the ending lives in it, and after the opening
    // events, so the ending is queued behind them.
    session_->ending.Begin(scheduler_, action, script);
}

// Replaces the ending the script had chosen with an early close; Hidden then comes through the
// same callback as in a scripted ending. Returns false when no ad is on screen.
bool MediationSimulator::CloseAdOnScreen() {
    if (!session_) return false;
    TraceCall("player-close", session_->name, {});
    session_->ending.Replace(scheduler_, PlayerAction::CloseEarly);
    return true;
}

// The same switch, but to watching the ad to its end.
bool MediationSimulator::FinishAdOnScreen() {
    if (!session_) return false;
    TraceCall("player-watch", session_->name, {});
    session_->ending.Replace(scheduler_, PlayerAction::WatchToEnd);
    return true;
}

bool MediationSimulator::ClickAdOnScreen() {
    if (!session_) return false;
    TraceCall("player-click", session_->name, {});
    // The session's fields are copied into the step, because session_ may be empty by the time it
    // runs. The click leaves the ad's ending as it was.
    scheduler_.After(0, [this, format = session_->format, adUnitId = session_->unitId, name = session_->name,
                         info = session_->info] {
        TraceEvent(format, "clicked", name);
        FullScreenEvents(format).Clicked.Raise(adUnitId, info);
    });
    return true;
}

// ---- banner and medium rectangle --------------------------------------------------------------------

MediationSimulator::ViewUnit* MediationSimulator::FindView(Format format, const std::string& adUnitId) {
    // The pointer holds only until CreateView replaces the view, so queued steps keep the key and
    // look the view up again when they run.
    auto it = views_.find({format, adUnitId});
    return it == views_.end() ? nullptr : &it->second;
}

const MediationSimulator::ViewUnit* MediationSimulator::FindViewBySelector(
    Format format, const std::string& selector) const {
    // An exact unit id wins. Otherwise the views of that format are searched by name, and the
    // first match in the order of the map is taken.
    if (auto it = views_.find({format, selector}); it != views_.end()) return &it->second;
    for (const auto& [key, view] : views_)
        if (key.first == format && view.state.name == selector) return &view;
    return nullptr;
}

// Returns a copy, which does not follow later changes to the view.
std::optional<MediationSimulator::ViewState> MediationSimulator::View(Format format,
                                                                      const std::string& selector) const {
    const ViewUnit* view = FindViewBySelector(format, selector);
    if (!view) return std::nullopt;
    return view->state;
}

// Creating a view again under the same id starts over: visibility, load and impression counts,
// extra parameters and the rest of the state are dropped with the old record. It may be called
// before the SDK has started; that load fails and is retried if the unit has a refresh time.
void MediationSimulator::CreateView(Format format, const std::string& adUnitId, AdViewPosition position) {
    const Key key{format, adUnitId};
    const std::string name = NameOf(format, adUnitId);
    if (ViewUnit* old = FindView(format, adUnitId)) {
        // The replacement has the same key, so a timer left running would start a load on the new
        // view.
        if (old->nextLoad) scheduler_.Cancel(old->nextLoad);
        views_.erase(key);
    }
    ViewUnit& view = views_[key];
    view.state.name = name;
    view.state.position = position;
    TraceCall(format == Format::Banner ? "CreateBanner" : "CreateMRec", name, {},
              {{"position", ToString(position)}});
    StartViewLoad(key);
}

// Keeps one queued load per view by cancelling the previous one. The view must exist, as at()
// throws otherwise. The refresh flag lets hiding a view tell a refresh, which stops, from a retry,
// which goes on.
void MediationSimulator::ScheduleViewLoad(const Key& key, double delay, bool refresh) {
    ViewUnit& view = views_.at(key);
    if (view.nextLoad) scheduler_.Cancel(view.nextLoad);
    view.nextLoadIsRefresh = refresh;
    view.nextLoad = scheduler_.After(delay, [this, key] {
        if (ViewUnit* v = FindView(key.first, key.second)) {
            // The timer has fired, so its id is cleared; SetViewVisible takes a non-zero id to
            // mean that a load is still queued.
            v->nextLoad = 0;
            StartViewLoad(key);
        }
    });
}

void MediationSimulator::StartViewLoad(const Key& key) {
    ViewUnit& view = views_.at(key);
    const auto& [format, adUnitId] = key;
    // The running load will set up the next one when it completes, so a second is not started.
    if (view.loading) return;
    // Reports a refusal on a later step and finds the view again, as it may have been replaced.
    // The retry is queued before LoadFailed is raised, so a handler that creates the view again
    // also cancels that retry.
    auto fail = [this, key](int code, const std::string& message, bool retry) {
        scheduler_.After(0, [this, key, code, message, retry] {
            ViewUnit* v = FindView(key.first, key.second);
            if (!v) return;
            TraceEvent(key.first, "load-failed", v->state.name, {{"code", code}, {"message", message}});
            const double refresh = scripts_.Resolve(key.second, v->state.name).refreshSeconds;
            if (retry && refresh > 0) ScheduleViewLoad(key, refresh, false);
            ViewEvents(key.first).LoadFailed.Raise(key.second, MediationErrorInfo{code, message});
        });
    };
    // An unknown unit will not become valid, so it is not retried. The check below does retry:
    // with refreshSeconds at 30, a banner created before the SDK is up tries again 30 seconds
    // after the failure, and with 0 it does not.
    if (!names_.Accepts(adUnitId)) return fail(MediationErrorCode::InvalidAdUnit, "Invalid ad unit", false);
    if (state_ != State::Initialized)
        return fail(MediationErrorCode::NotInitialized, "The SDK is not initialized", true);
    const LoadOutcome outcome = scripts_.TakeLoad(adUnitId, view.state.name);
    view.loading = true;
    Trace::Record(kSource, std::string(FormatName(format)) + ".load",
                  {{"kind", "sdk"}, {"unit", view.state.name}, {"outcome", ToString(outcome.kind)}});
    scheduler_.After(outcome.delay, [this, key, outcome] { CompleteViewLoad(key, outcome); });
}

// Applies the outcome to the view. A failure leaves loaded and info as they were, so a failed
// refresh keeps the ad from the earlier fill.
void MediationSimulator::CompleteViewLoad(const Key& key, const LoadOutcome& outcome) {
    ViewUnit* view = FindView(key.first, key.second);
    if (!view) return;
    view->loading = false;
    const auto& [format, adUnitId] = key;
    const double refresh = scripts_.Resolve(adUnitId, view->state.name).refreshSeconds;
    MediationErrorInfo error;
    // As with full-screen ads, being offline at the end of the load overrides the scripted
    // outcome.
    if (!IsReachable(config_.reachability)) {
        error = {MediationErrorCode::NoNetwork, "No network connection"};
    } else if (outcome.kind == LoadOutcome::Kind::Fill) {
        view->state.loaded = true;
        ++view->state.loads;
        // Each fill is a new ad and may earn one impression of its own.
        view->impressionCounted = false;
        view->info = MakeInfo(format, adUnitId, view->state.name);
        const std::string name = view->state.name;
        const bool visible = view->state.visible;
        // A hidden view gets no refresh after its fill; SetViewVisible queues one when the view is
        // shown.
        if (visible && refresh > 0) ScheduleViewLoad(key, refresh, true);
        TraceEvent(format, "loaded", name, {{"network", view->info.networkName}});
        // A handler of Loaded may create the view again, which destroys the record behind the
        // pointer. The event therefore gets a copy, and the impression step below looks the view
        // up by key.
        const MediationAdInfo info = view->info;
        ViewEvents(format).Loaded.Raise(adUnitId, info);
        if (visible) CountViewImpression(key);
        return;
    } else if (outcome.kind == LoadOutcome::Kind::Error) {
        error = {outcome.code != 0 ? outcome.code : MediationErrorCode::Unspecified, outcome.message};
    } else {
        error = {outcome.code != 0 ? outcome.code : MediationErrorCode::NoFill, "No fill"};
    }
    // The SDK keeps trying on its own, at its refresh pace.
    if (refresh > 0) ScheduleViewLoad(key, refresh, false);
    TraceEvent(format, "load-failed", view->state.name, {{"code", error.code}, {"message", error.message}});
    ViewEvents(format).LoadFailed.Raise(adUnitId, error);
}

// Counts at most one impression per fill: showing, hiding and showing the same ad again pays once.
// Visibility is not checked here, so callers must do that.
void MediationSimulator::CountViewImpression(const Key& key) {
    ViewUnit* view = FindView(key.first, key.second);
    if (!view || view->impressionCounted || !view->state.loaded) return;
    // Marked before RevenuePaid is raised, so a handler that leads back here cannot count the same
    // ad twice.
    view->impressionCounted = true;
    ++view->state.impressions;
    const MediationAdInfo info = view->info;
    TraceRevenue(key.first, view->state.name, info);
    ViewEvents(key.first).RevenuePaid.Raise(key.second, info);
}

void MediationSimulator::SetViewVisible(Format format, const std::string& adUnitId, bool visible) {
    const std::string call =
        std::string(visible ? "Show" : "Hide") + (format == Format::Banner ? "Banner" : "MRec");
    ViewUnit* view = FindView(format, adUnitId);
    if (!view) {
        TraceCall(call, NameOf(format, adUnitId), "no-view");
        return;
    }
    TraceCall(call, view->state.name, {});
    // A repeated show or hide is traced but changes nothing, so it neither restarts the refresh
    // timer nor counts an impression.
    if (view->state.visible == visible) return;
    view->state.visible = visible;
    const Key key{format, adUnitId};
    const double refresh = scripts_.Resolve(adUnitId, view->state.name).refreshSeconds;
    if (visible) {
        // Covers an ad that was filled while the view was hidden: its impression falls due now
        // that it can be seen.
        if (view->state.loaded && !view->impressionCounted)
            scheduler_.After(0, [this, key] {
                // The view may have been hidden again or replaced before this step runs, and then
                // nothing is counted.
                ViewUnit* v = FindView(key.first, key.second);
                if (v && v->state.visible) CountViewImpression(key);
            });
        // A refresh is queued only when nothing else will bring the next load. A running load
        // queues its own follow-up on completion, and a waiting retry is left in place.
        if (view->state.loaded && !view->loading && !view->nextLoad && refresh > 0)
            ScheduleViewLoad(key, refresh, true);
    } else if (view->nextLoad && view->nextLoadIsRefresh) {
        // A hidden view does not refresh; failed loads keep retrying.
        scheduler_.Cancel(view->nextLoad);
        // Cleared so that the next show sees no queued load and starts the refresh timer again.
        view->nextLoad = 0;
    }
}

// The trace record is written even when there is no view, with "no-view" as its result.
void MediationSimulator::MoveView(Format format, const std::string& adUnitId, AdViewPosition position) {
    const std::string call = format == Format::Banner ? "UpdateBannerPosition" : "UpdateMRecPosition";
    ViewUnit* view = FindView(format, adUnitId);
    TraceCall(call, NameOf(format, adUnitId), view ? "" : "no-view", {{"position", ToString(position)}});
    if (!view) return;
    view->state.position = position;
    // A preset position replaces a point set earlier through UpdateMRecPosition.
    view->state.pointDp.reset();
}

void MediationSimulator::UpdateMRecPosition(const std::string& adUnitId, float x, float y) {
    ViewUnit* view = FindView(Format::MRec, adUnitId);
    TraceCall("UpdateMRecPosition", NameOf(Format::MRec, adUnitId), view ? "" : "no-view",
              {{"x", x}, {"y", y}});
    // The preset position is kept beside the point; the next move to a preset clears the point.
    if (view) view->state.pointDp = Vec2{x, y};
}

void MediationSimulator::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                                 const std::string& value) {
    ViewUnit* view = FindView(Format::Banner, adUnitId);
    TraceCall("SetBannerExtraParameter", NameOf(Format::Banner, adUnitId), view ? "" : "no-view",
              {{"key", key}, {"value", value}});
    // Setting the same key again overwrites its value. The parameters are only stored in the
    // view's state, where View reports them.
    if (view) view->state.extras[key] = value;
}

void MediationSimulator::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
    ViewUnit* view = FindView(Format::Banner, adUnitId);
    TraceCall("SetBannerBackgroundColor", NameOf(Format::Banner, adUnitId), view ? "" : "no-view",
              {{"color", {color.r, color.g, color.b, color.a}}});
    // Stored in the state only; it causes no reload and raises no event.
    if (view) view->state.background = color;
}

void MediationSimulator::SetBannerWidth(const std::string& adUnitId, float width) {
    ViewUnit* view = FindView(Format::Banner, adUnitId);
    TraceCall("SetBannerWidth", NameOf(Format::Banner, adUnitId), view ? "" : "no-view", {{"width", width}});
    if (view) view->state.width = width;
}

// Tries banners before medium rectangles and skips a match that is hidden or has no ad, so a
// hidden banner does not keep a visible rectangle of the same name from being clicked.
bool MediationSimulator::ClickView(const std::string& selector) {
    for (const Format format : {Format::Banner, Format::MRec}) {
        const ViewUnit* view = FindViewBySelector(format, selector);
        if (!view || !view->state.visible || !view->state.loaded) continue;
        std::string adUnitId;
        // The selector may have been a name, so the unit id is recovered by finding the map entry
        // that holds this very view.
        for (const auto& [key, v] : views_)
            if (&v == view) adUnitId = key.second;
        const std::string name = view->state.name;
        const MediationAdInfo info = view->info;
        // The unit's early-close time doubles as the time the ad stays expanded: with 5, Collapsed
        // comes 5 seconds after the click, behind Clicked and Expanded.
        const double closeAfter = scripts_.Resolve(adUnitId, name).closeEarlySeconds;
        TraceCall("player-click", name, {});
        scheduler_.After(0, [this, format, adUnitId, name, info] {
            TraceEvent(format, "clicked", name);
            ViewEvents(format).Clicked.Raise(adUnitId, info);
        });
        scheduler_.After(0, [this, format, adUnitId, name, info] {
            TraceEvent(format, "expanded", name);
            ViewEvents(format).Expanded.Raise(adUnitId, info);
        });
        // These steps hold copies of the name and info, so Collapsed is still raised when the view
        // has been hidden or replaced in the meantime.
        scheduler_.After(closeAfter, [this, format, adUnitId, name, info] {
            TraceEvent(format, "collapsed", name);
            ViewEvents(format).Collapsed.Raise(adUnitId, info);
        });
        return true;
    }
    return false;
}

}  // namespace engine::ads
