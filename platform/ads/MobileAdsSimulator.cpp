/*
 * Plays the part of an ads SDK from scripted outcomes: a load takes its result from scripts_,
 * reports it after the scripted delay, and a shown ad then raises its events in order. The game
 * holds the ad objects, whose methods forward to the simulator through a weak `alive` link and do
 * nothing there once the simulator is gone. Load results, impressions, payments and clicks reach
 * the game from tasks on scheduler_, not from inside the call that caused them. session_ holds the
 * one full-screen ad on screen, while banners_ and natives_ are weak lists used by the player-side
 * controls such as ClickBanner.
 */
#include "platform/ads/MobileAdsSimulator.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"

namespace engine::ads {

std::string ResponseInfo::ToString() const {
    return "Response ID: " + responseId + ", ad source: " + adSourceName;
}

namespace {

std::string_view AssetName(MobileAdsSimulator::NativeAsset asset) {
    switch (asset) {
        case MobileAdsSimulator::NativeAsset::Icon:
            return "icon";
        case MobileAdsSimulator::NativeAsset::AdChoicesLogo:
            return "ad-choices";
        case MobileAdsSimulator::NativeAsset::Headline:
            return "headline";
        case MobileAdsSimulator::NativeAsset::CallToAction:
            return "call-to-action";
        case MobileAdsSimulator::NativeAsset::Advertiser:
            return "advertiser";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so a
    // compiler can warn when a new asset is added without a name.
    return "unknown";
}

// Both inner lists start with a string key, so nlohmann::json builds an object from them rather
// than an array.
nlohmann::json ErrorFields(const AdError& error) {
    return {{"code", error.code}, {"message", error.message}};
}

}  // namespace

// ---- the ad objects -------------------------------------------------------------------------------

class MobileAdsSimulator::FullScreenCore {
  public:
    // Points at the simulator's alive_ token, which holds the simulator's address. The destructor
    // resets the token, so an ad that outlives the simulator can find that out instead of
    // following a stale pointer.
    std::weak_ptr<MobileAdsSimulator*> alive;
    Format format;
    std::string unitId;
    std::string name;
    ResponseInfo response;
    // Unscaled time at which the load completed, not when it was requested. Show measures an
    // app-open ad's age from here.
    double loadTime = 0;
    // Set as soon as a show is attempted with no other ad on screen, even if the display then
    // fails, so one load gives at most one attempt.
    bool shown = false;
    bool destroyed = false;

    // Null once the simulator has been destroyed. The lock is released on return, so use the
    // pointer within the current call and don't store it.
    MobileAdsSimulator* Sim() const {
        auto sim = alive.lock();
        return sim ? *sim : nullptr;
    }
    bool CanShow() const { return !shown && !destroyed; }
    // Can be called repeatedly; later calls differ only in the traced result. It sets the flag and
    // leaves session_ alone, so an ad that is already on screen runs on to its ending.
    void Destroy(std::string_view call) {
        if (MobileAdsSimulator* sim = Sim()) sim->TraceCall(call, name, destroyed ? "already-destroyed" : "");
        destroyed = true;
    }
};

class MobileAdsSimulator::InterstitialImpl final : public InterstitialAd,
                                                   public std::enable_shared_from_this<InterstitialImpl> {
  public:
    // Objects of this class must be owned by a shared_ptr, as LoadFullScreen arranges, because
    // Show calls shared_from_this.
    explicit InterstitialImpl(FullScreenCore core) : core(std::move(core)) {}
    bool CanShowAd() const override { return core.CanShow(); }
    void Destroy() override { core.Destroy("InterstitialAd.Destroy"); }
    ResponseInfo GetResponseInfo() const override { return core.response; }
    void Show() override {
        // The shared pointer goes into the session and the queued event tasks, so the ad stays
        // alive until they are done even if the game drops its own reference. The empty function
        // stands for having no reward to grant.
        if (MobileAdsSimulator* sim = core.Sim()) sim->Show(shared_from_this(), core, {});
    }
    FullScreenCore core;
};

class MobileAdsSimulator::RewardedImpl final : public RewardedAd,
                                               public std::enable_shared_from_this<RewardedImpl> {
  public:
    explicit RewardedImpl(FullScreenCore core) : core(std::move(core)) {}
    bool CanShowAd() const override { return core.CanShow(); }
    void Destroy() override { core.Destroy("RewardedAd.Destroy"); }
    ResponseInfo GetResponseInfo() const override { return core.response; }
    void Show(std::function<void(const AdReward&)> onReward) override {
        // The reward callback belongs to this one show. If Show refuses the ad, the callback is
        // dropped without being called.
        if (MobileAdsSimulator* sim = core.Sim()) sim->Show(shared_from_this(), core, std::move(onReward));
    }
    FullScreenCore core;
};

class MobileAdsSimulator::AppOpenImpl final : public AppOpenAd,
                                              public std::enable_shared_from_this<AppOpenImpl> {
  public:
    explicit AppOpenImpl(FullScreenCore core) : core(std::move(core)) {}
    bool CanShowAd() const override { return core.CanShow(); }
    void Destroy() override { core.Destroy("AppOpenAd.Destroy"); }
    ResponseInfo GetResponseInfo() const override { return core.response; }
    void Show() override {
        if (MobileAdsSimulator* sim = core.Sim()) sim->Show(shared_from_this(), core, {});
    }
    double LoadTime() const override { return core.loadTime; }
    FullScreenCore core;
};

class MobileAdsSimulator::BannerImpl final : public BannerView,
                                             public std::enable_shared_from_this<BannerImpl> {
  public:
    MobileAdsSimulator* Sim() const {
        auto sim = alive.lock();
        return sim ? *sim : nullptr;
    }
    void LoadAd(const AdRequest& request) override {
        // A non-null request marks a load the game asked for. The refresh timers pass null to the
        // same method.
        if (MobileAdsSimulator* sim = Sim()) sim->LoadBanner(shared_from_this(), &request);
    }
    void Show() override {
        if (MobileAdsSimulator* sim = Sim()) sim->ShowBanner(shared_from_this());
    }
    void Hide() override {
        if (MobileAdsSimulator* sim = Sim()) sim->HideBanner(*this);
    }
    // Stops the pending work at once: the load, refresh and collapse tasks are cancelled and their
    // ids zeroed. Tasks whose ids are not kept, such as a queued click, check `destroyed` when
    // they run.
    void Destroy() override {
        MobileAdsSimulator* sim = Sim();
        if (!sim) return;
        sim->TraceCall("BannerView.Destroy", state.name, destroyed ? "already-destroyed" : "");
        for (AdScheduler::Id* id : {&loadItem, &refreshItem, &collapseItem}) {
            if (*id) sim->scheduler_.Cancel(*id);
            *id = 0;
        }
        destroyed = true;
        state.visible = false;
        // Cleared directly instead of through Collapse, so destroying an expanded banner traces no
        // "collapsed" event.
        state.expanded = false;
    }
    ResponseInfo GetResponseInfo() const override { return response; }
    AdSize GetSize() const override { return state.size; }

    std::weak_ptr<MobileAdsSimulator*> alive;
    std::string unitId;
    // The part of the banner that Banners() copies out to callers; the flags below are bookkeeping
    // for the load and impression steps.
    BannerState state;
    ResponseInfo response;
    bool destroyed = false;
    // True from the start of a load or refresh until CompleteBannerLoad. It keeps ShowBanner from
    // starting a refresh timer while a load is under way, since the completion sets that timer
    // itself.
    bool loading = false;
    // What the game's latest request asked for. Refreshes carry no request and leave it unchanged.
    bool collapsibleRequested = false;
    // Armed by a successful load the game asked for, and cleared when the banner expands, so a
    // later refresh does not expand it again.
    bool expandPending = false;
    // Applies to the current creative. Each successful load or refresh clears it, so hiding and
    // showing the same creative counts one impression, while a refreshed creative counts a new
    // one.
    bool impressionCounted = false;
    // For these three ids, 0 means that no task is pending. A task zeroes its own id when it runs,
    // so that later code does not try to cancel it.
    AdScheduler::Id loadItem = 0;
    AdScheduler::Id refreshItem = 0;
    AdScheduler::Id collapseItem = 0;
};

class MobileAdsSimulator::LoaderImpl final : public AdLoader,
                                             public std::enable_shared_from_this<LoaderImpl> {
  public:
    void LoadAd(const AdRequest& request) override {
        auto sim = alive.lock();
        // Passes shared ownership on, because the load task holds the loader until the answer has
        // been delivered.
        if (sim) (*sim)->LoadNative(shared_from_this(), request);
    }
    std::weak_ptr<MobileAdsSimulator*> alive;
    std::string unitId;
    std::string name;
};

class MobileAdsSimulator::NativeImpl final : public NativeAd,
                                             public std::enable_shared_from_this<NativeImpl> {
  public:
    TexturePtr GetIconTexture() const override { return icon; }
    TexturePtr GetAdChoicesLogoTexture() const override { return adChoices; }
    std::string GetHeadlineText() const override { return content.headline; }
    std::string GetCallToActionText() const override { return content.callToAction; }
    std::string GetAdvertiserText() const override { return content.advertiser; }
    ResponseInfo GetResponseInfo() const override { return response; }
    bool RegisterIconImageGameObject(GameObject& object) override {
        return Register(NativeAsset::Icon, object);
    }
    bool RegisterAdChoicesLogoGameObject(GameObject& object) override {
        return Register(NativeAsset::AdChoicesLogo, object);
    }
    bool RegisterHeadlineTextGameObject(GameObject& object) override {
        return Register(NativeAsset::Headline, object);
    }
    bool RegisterCallToActionGameObject(GameObject& object) override {
        return Register(NativeAsset::CallToAction, object);
    }
    bool RegisterAdvertiserTextGameObject(GameObject& object) override {
        return Register(NativeAsset::Advertiser, object);
    }
    // The object and its texts and textures stay readable afterwards. What stops is registration,
    // the impression check and clicks, each of which tests the flag.
    void Destroy() override {
        auto sim = alive.lock();
        if (sim) (*sim)->TraceCall("NativeAd.Destroy", loader->name, destroyed ? "already-destroyed" : "");
        destroyed = true;
    }

    // Refuses, with false and no trace, when the simulator is gone, the ad is destroyed or the
    // object is already being destroyed.
    bool Register(NativeAsset asset, GameObject& object) {
        auto sim = alive.lock();
        if (!sim || destroyed || object.IsDestroying()) return false;
        (*sim)->RegisterNative(*this, asset, object);
        return true;
    }

    std::weak_ptr<MobileAdsSimulator*> alive;
    // Clicks and the impression are reported through the loader, so it lives as long as its ads.
    std::shared_ptr<LoaderImpl> loader;
    NativeContent content;
    TexturePtr icon;
    TexturePtr adChoices;
    ResponseInfo response;
    AdValue value;
    // Handles rather than pointers, since the game may destroy its objects at any time; readers
    // check the result of get(). Registering an asset again replaces its earlier object.
    std::map<NativeAsset, Handle<GameObject>> registered;
    bool impressionDone = false;
    // True while a CheckNativeImpression task is queued. It limits the ad to one chain of checks
    // however many assets are registered.
    bool checkPending = false;
    bool destroyed = false;
};

// ---- simulator --------------------------------------------------------------------------------------

MobileAdsSimulator::MobileAdsSimulator(MobileAdsSimulatorConfig config)
    : config_(std::move(config)),
      scripts_(config_.defaults),
      names_(config_.adUnits, config_.onlyKnownUnits),
      alive_(std::make_shared<MobileAdsSimulator*>(this)) {}

// The token goes first, so ad objects still held by the game see no simulator from here on.
// Releasing the session and the queued tasks then lets go of the ads they own, and no task is left
// to run with a dangling `this`.
MobileAdsSimulator::~MobileAdsSimulator() {
    alive_.reset();
    session_.reset();
    scheduler_.Clear();
}

// These words appear in the traced events and are also given to names_ when a unit's name is
// looked up, so changing one affects both.
std::string_view MobileAdsSimulator::FormatName(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::AppOpen:
            return "app-open";
        case Format::Banner:
            return "banner";
        case Format::Native:
            return "native";
    }
    return "unknown";
}

std::string MobileAdsSimulator::NameOf(Format format, const std::string& adUnitId) {
    return names_.Of(adUnitId, FormatName(format));
}

// Records a request together with its immediate result, such as "loading" or "destroyed". What
// follows later is recorded by TraceEvent.
void MobileAdsSimulator::TraceCall(std::string_view call, const std::string& unitName,
                                   std::string_view result, nlohmann::json fields) {
    TraceAdCall(kSource, call, unitName, result, std::move(fields));
}

void MobileAdsSimulator::TraceEvent(Format format, std::string_view event, const std::string& unitName,
                                    nlohmann::json fields) {
    TraceAdEvent(kSource, FormatName(format), event, unitName, std::move(fields));
}

void MobileAdsSimulator::TracePaid(Format format, const std::string& unitName, const AdValue& value,
                                   const ResponseInfo& response) {
    TraceEvent(format, "paid", unitName,
               {{"valueMicros", value.value},
                {"currency", value.currencyCode},
                {"precision", static_cast<int>(value.precision)},
                {"network", response.adSourceName}});
}

// Converts the scripted revenue to micros, millionths of the currency unit: 0.0125 becomes 12500.
// Rounding rather than truncating keeps a product that lands just under a whole number from losing
// one micro.
AdValue MobileAdsSimulator::ValueOf(const AdUnitScript& script) const {
    AdValue value;
    value.value = std::llround(script.revenue.value * 1e6);
    value.currencyCode = script.revenue.currency;
    const std::string& p = script.revenue.precision;
    // The comparison is exact, so a word with different capitals, or an empty one, ends up as
    // Unknown.
    value.precision = p == "exact"               ? AdValue::PrecisionType::Precise
                      : p == "estimated"         ? AdValue::PrecisionType::Estimated
                      : p == "publisher_defined" ? AdValue::PrecisionType::PublisherProvided
                                                 : AdValue::PrecisionType::Unknown;
    return value;
}

// Each successful load uses up a number, banner refreshes included, so response ids do not repeat
// within one simulator.
ResponseInfo MobileAdsSimulator::NewResponse(const AdUnitScript& script) {
    return {"sim-response-" + std::to_string(++responses_), script.revenue.networkName};
}

// Callers ask when the load completes, so it is the reachability at that moment that counts. Being
// offline overrides the scripted outcome: a scripted fill still ends in a network error if the
// connection has gone by the time its delay is over.
std::optional<LoadAdError> MobileAdsSimulator::LoadErrorOf(const LoadOutcome& outcome) const {
    if (!IsReachable(config_.reachability)) {
        LoadAdError error;
        error.code = MobileAdsErrorCode::NetworkError;
        error.message = "Network error.";
        return error;
    }
    // An empty outcome is not an error here. Full-screen loads pass it on as neither ad nor error,
    // while banners and native loads turn it into a no-fill error.
    if (outcome.kind == LoadOutcome::Kind::Fill || outcome.kind == LoadOutcome::Kind::Empty)
        return std::nullopt;
    LoadAdError error;
    if (outcome.kind == LoadOutcome::Kind::NoFill) {
        // A scripted code of 0 means that none was given, so the default for this kind is used;
        // the same holds for the branch below.
        error.code = outcome.code != 0 ? outcome.code : MobileAdsErrorCode::NoFill;
        error.message = "No fill.";
    } else {
        error.code = outcome.code != 0 ? outcome.code : MobileAdsErrorCode::Internal;
        error.message = outcome.message;
    }
    return error;
}

// ---- start ------------------------------------------------------------------------------------------

void MobileAdsSimulator::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    TraceCall("Initialize", {}, initialized_ ? "already-initialized" : "starting");
    // Only a completed start removes the wait. A second call made while the first is still pending
    // waits the full latency as well, and both callbacks run.
    const double delay = initialized_ ? 0.0 : config_.initializeLatency;
    scheduler_.After(delay, [this, onComplete = std::move(onComplete)] {
        // Readiness is read when the start completes, not when it was requested. initialized_
        // becomes true either way, so being offline gives a finished start with `ready` false.
        const InitializationStatus status{IsReachable(config_.reachability)};
        initialized_ = true;
        Trace::Record(kSource, "sdk.initialized", {{"kind", "event"}, {"ready", status.ready}});
        if (onComplete) onComplete(status);
    });
}

void MobileAdsSimulator::SetRaiseAdEventsOnMainThread(bool enabled) {
    // Events always come on the main thread here; the switch is kept for the trace and for tests.
    mainThreadEvents_ = enabled;
    TraceCall("SetRaiseAdEventsOnMainThread", {}, {}, {{"enabled", enabled}});
}

void MobileAdsSimulator::SetIosAppPauseOnBackground(bool pause) {
    // Only traced; no state changes and nothing else here depends on the value.
    TraceCall("SetIosAppPauseOnBackground", {}, {}, {{"pause", pause}});
}

// Turns a width in density-independent units into an adaptive size. With 1080 pixels at density
// 2.75, full width is 392.7, floored to 392, and 392 / 6.4 = 61.25 gives a height of 61. A width
// of 300 gives 47, raised to 50, and 600 gives 94, lowered to 90.
AdSize MobileAdsSimulator::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) const {
    if (width == AdSize::FullWidth) {
        width = static_cast<int>(
            std::floor(static_cast<float>(config_.screenWidthPixels) / config_.screenDensity));
    }
    // Anchored adaptive banners are about a sixth of a phone's width tall, within the network's bounds.
    const int height = std::clamp(static_cast<int>(std::lround(width / 6.4)), 50, 90);
    return AdSize{width, height, true};
}

// ---- full-screen ads --------------------------------------------------------------------------------

template <class Impl, class Ad>
void MobileAdsSimulator::LoadFullScreen(Format format, std::string_view call, const std::string& adUnitId,
                                        const AdRequest& request, LoadCallback<Ad> onComplete) {
    // The callback later gets one of three answers: an ad without error, an error without ad, or
    // neither when the script says Empty.
    const std::string name = NameOf(format, adUnitId);
    if (!names_.Accepts(adUnitId)) {
        TraceCall(call, name, "invalid-ad-unit");
        // Even an immediate refusal is reported from a task, so the caller's callback does not run
        // before its load call has returned.
        scheduler_.After(0, [this, format, name, onComplete = std::move(onComplete)] {
            LoadAdError error;
            error.code = MobileAdsErrorCode::InvalidRequest;
            error.message = "Invalid ad unit.";
            TraceEvent(format, "load-failed", name, ErrorFields(error));
            if (onComplete) onComplete(nullptr, error);
        });
        return;
    }
    // Taken at the request, because the outcome's own delay decides when the answer comes.
    // Overlapping loads therefore take their outcomes in the order of the calls, whichever
    // finishes first.
    const LoadOutcome outcome = scripts_.TakeLoad(adUnitId, name);
    TraceCall(call, name, "loading",
              {{"extras", request.extras}, {"outcome", ToString(outcome.kind)}, {"delay", outcome.delay}});
    scheduler_.After(
        outcome.delay, [this, format, adUnitId, name, outcome, onComplete = std::move(onComplete)] {
            if (const std::optional<LoadAdError> error = LoadErrorOf(outcome)) {
                TraceEvent(format, "load-failed", name, ErrorFields(*error));
                if (onComplete) onComplete(nullptr, error);
                return;
            }
            if (outcome.kind == LoadOutcome::Kind::Empty) {
                TraceEvent(format, "load-empty", name);
                if (onComplete) onComplete(nullptr, std::nullopt);
                return;
            }
            // The unit's script is looked up on completion, so the reference need not survive the
            // delay.
            const AdUnitScript& script = scripts_.Resolve(adUnitId, name);
            // Aggregate initialisation: the values follow the order in which the fields are
            // declared, and `shown` and `destroyed` keep their false defaults. Reordering the
            // fields means changing this line too.
            FullScreenCore core{alive_, format, adUnitId, name, NewResponse(script), Time::UnscaledTime()};
            auto ad = std::make_shared<Impl>(std::move(core));
            TraceEvent(format, "loaded", name, {{"response", ad->core.response.responseId}});
            if (onComplete) onComplete(ad, std::nullopt);
        });
}

void MobileAdsSimulator::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            LoadCallback<InterstitialAd> onComplete) {
    LoadFullScreen<InterstitialImpl, InterstitialAd>(Format::Interstitial, "LoadInterstitialAd", adUnitId,
                                                     request, std::move(onComplete));
}

void MobileAdsSimulator::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                        LoadCallback<RewardedAd> onComplete) {
    LoadFullScreen<RewardedImpl, RewardedAd>(Format::Rewarded, "LoadRewardedAd", adUnitId, request,
                                             std::move(onComplete));
}

void MobileAdsSimulator::LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                                       LoadCallback<AppOpenAd> onComplete) {
    LoadFullScreen<AppOpenImpl, AppOpenAd>(Format::AppOpen, "LoadAppOpenAd", adUnitId, request,
                                           std::move(onComplete));
}

// Refusals are checked in a fixed order: destroyed, already shown, another ad on screen. Past
// those checks the ad is used up, the session is opened, its events are queued and the ending
// takes over.
void MobileAdsSimulator::Show(std::shared_ptr<FullScreenAd> ad, FullScreenCore& core,
                              std::function<void(const AdReward&)> onReward) {
    const std::string call = core.format == Format::Interstitial ? "InterstitialAd.Show"
                             : core.format == Format::Rewarded   ? "RewardedAd.Show"
                                                                 : "AppOpenAd.Show";
    // Reports a refusal from a later task. Format and name are copied, and `ad` is captured, so
    // the signal it raises still exists when the task runs.
    auto fail = [this, &core, ad](int code, std::string message) {
        scheduler_.After(0, [this, format = core.format, name = core.name, ad, code, message] {
            AdError error{code, message};
            TraceEvent(format, "failed", name, ErrorFields(error));
            ad->FullScreenContentFailed.Raise(error);
        });
    };
    // A destroyed ad is only traced; no failure event follows, so the game should not wait for
    // one.
    if (core.destroyed) {
        TraceCall(call, core.name, "destroyed");
        return;
    }
    if (core.shown) {
        TraceCall(call, core.name, "already-shown");
        return fail(MobileAdsErrorCode::AdAlreadyUsed, "The ad has already been shown.");
    }
    // Checked before `shown` is set, so an ad refused because of another one stays usable and can
    // be shown after that one closes.
    if (session_) {
        TraceCall(call, core.name, "another-ad-showing");
        return fail(MobileAdsErrorCode::AnotherAdShowing, "Another ad is already showing.");
    }
    // Set before the scripted display result is known: a failed display also uses up the ad, and a
    // second try gets the already-shown error.
    core.shown = true;
    const ShowOutcome outcome = scripts_.TakeShow(core.unitId, core.name);
    if (!outcome.displays) {
        TraceCall(call, core.name, "display-fails");
        return fail(MobileAdsErrorCode::Internal, outcome.message);
    }
    const AdUnitScript& script = scripts_.Resolve(core.unitId, core.name);
    const PlayerAction action = scripts_.TakeAction(core.unitId, core.name);
    // The network pays for an app-open ad only within its lifetime from the load.
    const bool expired =
        core.format == Format::AppOpen && Time::UnscaledTime() - core.loadTime > config_.appOpenLifetime;
    // An expired ad still opens, takes clicks and closes, but records no impression and no
    // payment. With a lifetime of 20, an ad loaded at 100 and shown at 130 is expired; at exactly
    // 120 it still pays.
    TraceCall(call, core.name, expired ? "showing-expired" : "showing");
    const Format format = core.format;
    const std::string name = core.name;
    // Copied out of the script, since the reward is granted by a later task.
    const AdReward reward{script.reward.type, static_cast<double>(script.reward.amount)};
    // The raw pointer to `core` stays valid because the session also holds `ad`, the object that
    // core is a member of.
    session_ = Session{
        ad, &core,
        AdEnding(
            format == Format::Rewarded, script.rewardOrder,
            [this, format, name, onReward = std::move(onReward), reward] {
                TraceEvent(format, "reward", name, {{"type", reward.type}, {"amount", reward.amount}});
                if (onReward) onReward(reward);
            },
            [this, format, name, ad] {
                // Cleared before the closed event is raised, so a handler that shows the next ad
                // from there is not refused with the another-ad error.
                session_.reset();
                TraceEvent(format, "closed", name);
                ad->FullScreenContentClosed.Raise();
            })};

    // The tasks are queued in the order the game should see them: opened, impression, paid, then
    // clicks. Each captures `ad`, so the signals outlive the caller's own reference.
    scheduler_.After(0, [this, ad, format, name] {
        TraceEvent(format, "opened", name);
        ad->FullScreenContentOpened.Raise();
    });
    if (!expired) {
        const AdValue value = ValueOf(script);
        const ResponseInfo response = core.response;
        scheduler_.After(0, [this, ad, format, name] {
            TraceEvent(format, "impression", name);
            ad->ImpressionRecorded.Raise();
        });
        scheduler_.After(0, [this, ad, format, name, value, response] {
            TracePaid(format, name, value, response);
            ad->Paid.Raise(value);
        });
    }
    // Outside the expiry check, so an expired ad gets its scripted clicks too. A count of 0 queues
    // none.
    for (int i = 0; i < script.clicks; ++i) {
        scheduler_.After(0, [this, ad, format, name] {
            TraceEvent(format, "clicked", name);
            ad->Clicked.Raise();
        });
    }
    // Begun last, after the session exists and the opening events have been queued.
    session_->ending.Begin(scheduler_, action, script);
}

// True from an accepted Show, before the opened event arrives, until just before the closed event
// is raised.
bool MobileAdsSimulator::HasAdOnScreen() const {
    return session_.has_value();
}

std::string MobileAdsSimulator::AdOnScreen() const {
    return session_ ? session_->core->name : std::string();
}

// Swaps the scripted ending for an early close. The return value tells only that an ad was on
// screen; the outcome follows through the ending's callbacks.
bool MobileAdsSimulator::CloseAdOnScreen() {
    if (!session_) return false;
    TraceCall("player-close", session_->core->name, {});
    session_->ending.Replace(scheduler_, PlayerAction::CloseEarly);
    return true;
}

bool MobileAdsSimulator::FinishAdOnScreen() {
    if (!session_) return false;
    TraceCall("player-watch", session_->core->name, {});
    session_->ending.Replace(scheduler_, PlayerAction::WatchToEnd);
    return true;
}

bool MobileAdsSimulator::ClickAdOnScreen() {
    if (!session_) return false;
    TraceCall("player-click", session_->core->name, {});
    // Captures the ad itself rather than reading session_ later, so the click still reaches the
    // right ad if the session ends first.
    scheduler_.After(0,
                     [this, ad = session_->ad, format = session_->core->format, name = session_->core->name] {
                         TraceEvent(format, "clicked", name);
                         ad->Clicked.Raise();
                     });
    return true;
}

// ---- banners ----------------------------------------------------------------------------------------

std::shared_ptr<BannerView> MobileAdsSimulator::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                                 AdPosition position) {
    auto banner = std::make_shared<BannerImpl>();
    banner->alive = alive_;
    banner->unitId = adUnitId;
    banner->state.name = NameOf(Format::Banner, adUnitId);
    banner->state.size = size;
    banner->state.position = position;
    // The list holds weak pointers because the game owns its banners. Views that were let go are
    // dropped here, which keeps the list from growing with each new one.
    std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
    banners_.push_back(banner);
    TraceCall("CreateBannerView", banner->state.name, {},
              {{"width", size.width},
               {"height", size.height},
               {"adaptive", size.adaptive},
               {"position", static_cast<int>(position)}});
    return banner;
}

// Starts a load the game asked for or, with a null request, a timed refresh. Pending load and
// refresh tasks are cancelled first, so a newer load replaces an older one, which then reports
// nothing.
void MobileAdsSimulator::LoadBanner(const std::shared_ptr<BannerImpl>& banner, const AdRequest* request) {
    if (request)
        TraceCall("BannerView.LoadAd", banner->state.name, banner->destroyed ? "destroyed" : "loading",
                  {{"extras", request->extras}});
    if (banner->destroyed) return;
    for (AdScheduler::Id* id : {&banner->loadItem, &banner->refreshItem}) {
        if (*id) scheduler_.Cancel(*id);
        *id = 0;
    }
    if (request) {
        auto it = request->extras.find("collapsible");
        // The extra counts by being present and non-empty, whatever its text says; an empty value
        // is treated as not asked for.
        banner->collapsibleRequested = it != request->extras.end() && !it->second.empty();
    }
    const bool explicitLoad = request != nullptr;
    // Tasks hold the banner weakly, so a queued load or refresh does not keep alive a view that
    // the game has released.
    const std::weak_ptr<BannerImpl> weak = banner;
    if (!names_.Accepts(banner->unitId)) {
        banner->loadItem = scheduler_.After(0, [this, weak] {
            auto b = weak.lock();
            if (!b || b->destroyed) return;
            b->loadItem = 0;
            LoadAdError error;
            error.code = MobileAdsErrorCode::InvalidRequest;
            error.message = "Invalid ad unit.";
            TraceEvent(Format::Banner, "load-failed", b->state.name, ErrorFields(error));
            b->LoadFailed.Raise(error);
        });
        return;
    }
    const LoadOutcome outcome = scripts_.TakeLoad(banner->unitId, banner->state.name);
    if (!request)
        Trace::Record(kSource, "banner.refresh",
                      {{"kind", "sdk"}, {"unit", banner->state.name}, {"outcome", ToString(outcome.kind)}});
    banner->loading = true;
    banner->loadItem = scheduler_.After(outcome.delay, [this, weak, outcome, explicitLoad] {
        CompleteBannerLoad(weak, outcome, explicitLoad);
    });
}

void MobileAdsSimulator::CompleteBannerLoad(const std::weak_ptr<BannerImpl>& weak, const LoadOutcome& outcome,
                                            bool explicitLoad) {
    auto banner = weak.lock();
    if (!banner || banner->destroyed) return;
    // Both are cleared before events are raised, so a handler that calls LoadAd or Show sees a
    // banner with no load in progress.
    banner->loading = false;
    banner->loadItem = 0;
    const AdUnitScript& script = scripts_.Resolve(banner->unitId, banner->state.name);
    const double refresh = script.refreshSeconds;
    std::optional<LoadAdError> error = LoadErrorOf(outcome);
    // Banner handlers get an error or a loaded event, so an empty answer is reported as no fill.
    if (!error && outcome.kind == LoadOutcome::Kind::Empty) {
        error = LoadAdError{};
        error->code = MobileAdsErrorCode::NoFill;
        error->message = "No fill.";
    }
    const std::weak_ptr<BannerImpl> again = banner;
    // Sets the next refresh only for a visible banner with a creative and a positive interval. The
    // outer lambda may take `banner` by reference because it runs within this method; the task
    // itself keeps only the weak pointer.
    auto scheduleRefresh = [this, &banner, again, refresh] {
        if (banner->state.visible && banner->state.loaded && refresh > 0)
            banner->refreshItem = scheduler_.After(refresh, [this, again] {
                if (auto b = again.lock()) {
                    b->refreshItem = 0;
                    LoadBanner(b, nullptr);
                }
            });
    };
    // `loaded` is settled before scheduleRefresh reads it: after a failed load the banner gets no
    // refresh timer, while after a failed refresh a visible banner tries again one interval later.
    if (error) {
        // A failed refresh keeps the creative on screen; a failed load leaves the view empty.
        if (explicitLoad) banner->state.loaded = false;
        // Timer first, event second: a handler that calls LoadAd cancels refreshItem, while a
        // timer set after the event would remain beside the new load. The success path below keeps
        // the same order.
        scheduleRefresh();
        TraceEvent(Format::Banner, "load-failed", banner->state.name, ErrorFields(*error));
        banner->LoadFailed.Raise(*error);
        return;
    }
    banner->state.loaded = true;
    ++banner->state.loads;
    banner->impressionCounted = false;
    // A refresh leaves both values alone, so a banner that has already expanded does not open
    // again over the player's screen.
    if (explicitLoad) {
        banner->state.collapsible = banner->collapsibleRequested;
        banner->expandPending = banner->collapsibleRequested;
    }
    banner->response = NewResponse(script);
    scheduleRefresh();
    TraceEvent(Format::Banner, "loaded", banner->state.name, {{"response", banner->response.responseId}});
    banner->Loaded.Raise();
    // Read after the event, as a handler may have shown or hidden the view. If it called Show, the
    // count happens here and the task queued by ShowBanner finds it done. A hidden banner stays
    // uncounted until it is shown.
    if (banner->state.visible) CountBannerImpression(banner);
}

// Several tasks may ask for the same impression: Show, Hide, Show in one go queues two of them.
// The first counts and the second stops at this check.
void MobileAdsSimulator::CountBannerImpression(const std::shared_ptr<BannerImpl>& banner) {
    if (banner->destroyed || !banner->state.visible || !banner->state.loaded || banner->impressionCounted)
        return;
    // Set before any handler runs, so one that hides and shows the banner again cannot cause a
    // second count.
    banner->impressionCounted = true;
    ++banner->state.impressions;
    const AdUnitScript& script = scripts_.Resolve(banner->unitId, banner->state.name);
    const AdValue value = ValueOf(script);
    TraceEvent(Format::Banner, "impression", banner->state.name);
    banner->ImpressionRecorded.Raise();
    TracePaid(Format::Banner, banner->state.name, value, banner->response);
    banner->Paid.Raise(value);
    // A collapsible banner opens expanded the first time a freshly requested creative is seen.
    if (banner->expandPending && banner->state.visible && !banner->destroyed) {
        banner->expandPending = false;
        banner->state.expanded = true;
        TraceEvent(Format::Banner, "expanded", banner->state.name);
        // The action decides how the expanded state ends. Hold sets no timer, leaving the banner
        // open until it is hidden, destroyed or collapsed by CollapseBanners; WatchToEnd waits
        // watchSeconds and the remaining actions closeEarlySeconds.
        const PlayerAction action = scripts_.TakeAction(banner->unitId, banner->state.name);
        if (action != PlayerAction::Hold) {
            const double after =
                action == PlayerAction::WatchToEnd ? script.watchSeconds : script.closeEarlySeconds;
            const std::weak_ptr<BannerImpl> weak = banner;
            banner->collapseItem = scheduler_.After(after, [this, weak] {
                if (auto b = weak.lock()) {
                    // Zeroed first, so Collapse does not try to cancel the task it is being called
                    // from.
                    b->collapseItem = 0;
                    Collapse(*b);
                }
            });
        }
    }
}

// Does nothing for a banner that is already visible, so repeated calls neither restart the refresh
// timer nor queue more counts.
void MobileAdsSimulator::ShowBanner(const std::shared_ptr<BannerImpl>& banner) {
    TraceCall("BannerView.Show", banner->state.name, banner->destroyed ? "destroyed" : "");
    if (banner->destroyed || banner->state.visible) return;
    banner->state.visible = true;
    const std::weak_ptr<BannerImpl> weak = banner;
    if (banner->state.loaded && !banner->impressionCounted)
        scheduler_.After(0, [this, weak] {
            if (auto b = weak.lock()) CountBannerImpression(b);
        });
    const double refresh = scripts_.Resolve(banner->unitId, banner->state.name).refreshSeconds;
    // Hiding drops the timer, so showing starts a full interval: at 30 seconds, a banner loaded at
    // 0, hidden at 10 and shown at 15 refreshes at 45. With a load in progress, CompleteBannerLoad
    // sets the timer instead.
    if (banner->state.loaded && !banner->loading && !banner->refreshItem && refresh > 0)
        banner->refreshItem = scheduler_.After(refresh, [this, weak] {
            if (auto b = weak.lock()) {
                b->refreshItem = 0;
                LoadBanner(b, nullptr);
            }
        });
}

// A load in progress is not cancelled. It completes while the banner is hidden, raises its event,
// and leaves the refresh timer and the impression to the next Show.
void MobileAdsSimulator::HideBanner(BannerImpl& banner) {
    TraceCall("BannerView.Hide", banner.state.name, banner.destroyed ? "destroyed" : "");
    if (banner.destroyed) return;
    banner.state.visible = false;
    // A hidden banner does not refresh.
    if (banner.refreshItem) scheduler_.Cancel(banner.refreshItem);
    banner.refreshItem = 0;
    if (banner.state.expanded) Collapse(banner);
}

// Shared by the timer, HideBanner and CollapseBanners. The first check makes a second call
// harmless, and cancelling the timer keeps it from closing a later expansion too early.
void MobileAdsSimulator::Collapse(BannerImpl& banner) {
    if (!banner.state.expanded) return;
    banner.state.expanded = false;
    if (banner.collapseItem) scheduler_.Cancel(banner.collapseItem);
    banner.collapseItem = 0;
    TraceEvent(Format::Banner, "collapsed", banner.state.name);
}

// Acts on each expanded banner and returns whether there was one. Collapse raises no signal on the
// view, so no game handler runs from it while the list is being walked.
bool MobileAdsSimulator::CollapseBanners() {
    bool any = false;
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (!banner || !banner->state.expanded) continue;
        TraceCall("player-collapse", banner->state.name, {});
        Collapse(*banner);
        any = true;
    }
    return any;
}

// Clicks one banner at most: the first, in creation order, that is visible, loaded and matches the
// selector by unit id or name. With kAll, the first visible and loaded one is taken.
bool MobileAdsSimulator::ClickBanner(const std::string& selector) {
    for (const auto& weak : banners_) {
        auto banner = weak.lock();
        if (!banner || banner->destroyed || !banner->state.visible || !banner->state.loaded) continue;
        if (selector != AdScriptBook::kAll && banner->unitId != selector && banner->state.name != selector)
            continue;
        TraceCall("player-click", banner->state.name, {});
        scheduler_.After(0, [this, weak] {
            auto b = weak.lock();
            // The banner may have been destroyed between the click and this task, in which case
            // the event is dropped.
            if (!b || b->destroyed) return;
            TraceEvent(Format::Banner, "clicked", b->state.name);
            b->Clicked.Raise();
        });
        return true;
    }
    return false;
}

// Returns copies, which do not follow later changes. Destroyed banners are left out even while the
// game still holds them.
std::vector<MobileAdsSimulator::BannerState> MobileAdsSimulator::Banners() const {
    std::vector<BannerState> out;
    for (const auto& weak : banners_)
        if (auto banner = weak.lock(); banner && !banner->destroyed) out.push_back(banner->state);
    return out;
}

// ---- native ads -------------------------------------------------------------------------------------

std::shared_ptr<AdLoader> MobileAdsSimulator::CreateNativeAdLoader(const std::string& adUnitId) {
    auto loader = std::make_shared<LoaderImpl>();
    loader->alive = alive_;
    loader->unitId = adUnitId;
    loader->name = NameOf(Format::Native, adUnitId);
    TraceCall("CreateNativeAdLoader", loader->name, {});
    return loader;
}

void MobileAdsSimulator::LoadNative(const std::shared_ptr<LoaderImpl>& loader, const AdRequest& request) {
    if (!names_.Accepts(loader->unitId)) {
        TraceCall("AdLoader.LoadAd", loader->name, "invalid-ad-unit");
        // Holds the loader strongly, so the failure is still raised if the game keeps no reference
        // to it.
        scheduler_.After(0, [this, loader] {
            LoadAdError error;
            error.code = MobileAdsErrorCode::InvalidRequest;
            error.message = "Invalid ad unit.";
            TraceEvent(Format::Native, "load-failed", loader->name, ErrorFields(error));
            loader->FailedToLoad.Raise(error);
        });
        return;
    }
    const LoadOutcome outcome = scripts_.TakeLoad(loader->unitId, loader->name);
    TraceCall("AdLoader.LoadAd", loader->name, "loading",
              {{"extras", request.extras}, {"outcome", ToString(outcome.kind)}, {"delay", outcome.delay}});
    // The network answers a load even when the game has let go of its loader.
    scheduler_.After(outcome.delay, [this, loader, outcome] {
        // As with banners, an empty answer becomes a no-fill error, because the loader has only a
        // loaded and a failed event.
        std::optional<LoadAdError> error = LoadErrorOf(outcome);
        if (!error && outcome.kind == LoadOutcome::Kind::Empty) {
            error = LoadAdError{};
            error->code = MobileAdsErrorCode::NoFill;
            error->message = "No fill.";
        }
        if (error) {
            TraceEvent(Format::Native, "load-failed", loader->name, ErrorFields(*error));
            loader->FailedToLoad.Raise(*error);
            return;
        }
        const AdUnitScript& script = scripts_.Resolve(loader->unitId, loader->name);
        auto ad = std::make_shared<NativeImpl>();
        ad->alive = alive_;
        // The ad owns its loader, while the loader keeps no reference back to the ad, so the two
        // do not form an ownership cycle.
        ad->loader = loader;
        ad->content = script.native;
        // Plain single-colour textures built from the scripted colours, new for each ad.
        ad->icon = std::make_shared<Texture2D>(64, 64, Color32::FromColor(script.native.icon));
        ad->adChoices = std::make_shared<Texture2D>(16, 16, Color32::FromColor(script.native.adChoices));
        ad->response = NewResponse(script);
        ad->value = ValueOf(script);
        std::erase_if(natives_, [](const auto& weak) { return weak.expired(); });
        // Weak, so the ad lives on after the loaded event only if a handler keeps the pointer it
        // is given.
        natives_.push_back(ad);
        TraceEvent(Format::Native, "loaded", loader->name,
                   {{"response", ad->response.responseId}, {"headline", ad->content.headline}});
        loader->NativeAdLoaded.Raise(ad);
    });
}

// The first registration starts the impression check; later ones only add objects for it to look
// at. The check runs from a task, so assets registered in the same go are all in place when it
// first looks.
void MobileAdsSimulator::RegisterNative(NativeImpl& ad, NativeAsset asset, GameObject& object) {
    TraceCall("NativeAd.Register", ad.loader->name, {},
              {{"asset", AssetName(asset)}, {"object", object.name()}});
    ad.registered[asset] = object.handle();
    if (ad.impressionDone || ad.checkPending) return;
    ad.checkPending = true;
    const std::weak_ptr<NativeImpl> weak = ad.weak_from_this();
    scheduler_.After(0, [this, weak] { CheckNativeImpression(weak); });
}

// Repeats itself until one registered object is active in the hierarchy. The chain ends when the
// impression is counted, the ad is destroyed or the game lets go of it, since the task holds only
// a weak pointer.
void MobileAdsSimulator::CheckNativeImpression(const std::weak_ptr<NativeImpl>& weak) {
    auto ad = weak.lock();
    if (!ad || ad->destroyed) return;
    ad->checkPending = false;
    const bool seen = std::any_of(ad->registered.begin(), ad->registered.end(), [](const auto& entry) {
        const GameObject* object = entry.second.get();
        return object && object->activeInHierarchy();
    });
    if (!seen) {
        // Counted once one of its objects is on screen; look again next frame.
        ad->checkPending = true;
        scheduler_.After(0, [this, weak] { CheckNativeImpression(weak); });
        return;
    }
    // Set before the events, so a handler that registers another object does not start a new
    // check.
    ad->impressionDone = true;
    TraceEvent(Format::Native, "impression", ad->loader->name);
    // The impression goes to the loader's signal but the payment to the ad's own, so the game has
    // to listen on both.
    ad->loader->ImpressionRecorded.Raise();
    TracePaid(Format::Native, ad->loader->name, ad->value, ad->response);
    ad->Paid.Raise(ad->value);
}

// The index counts only live ads with at least one registered object, in the order they loaded. Of
// three ads where the second has nothing registered, index 1 picks the third.
bool MobileAdsSimulator::ClickNativeAd(size_t index, NativeAsset asset) {
    std::erase_if(natives_, [](const auto& weak) { return weak.expired(); });
    std::shared_ptr<NativeImpl> ad;
    size_t seen = 0;
    for (const auto& weak : natives_) {
        auto candidate = weak.lock();
        if (!candidate || candidate->destroyed || candidate->registered.empty()) continue;
        if (seen++ == index) {
            ad = candidate;
            break;
        }
    }
    if (!ad) {
        TraceCall("player-click-native", {}, "no-ad", {{"index", index}, {"asset", AssetName(asset)}});
        return false;
    }
    auto it = ad->registered.find(asset);
    GameObject* object = it == ad->registered.end() ? nullptr : it->second.get();
    // The asset must be registered, its object active and not being destroyed, and clickTarget, if
    // set, must agree. Otherwise the click is traced as missed and the game hears nothing.
    const bool reaches = object && object->activeInHierarchy() && !object->IsDestroying() &&
                         (!config_.clickTarget || config_.clickTarget(*object));
    TraceCall("player-click-native", ad->loader->name, reaches ? "clicked" : "missed",
              {{"index", index}, {"asset", AssetName(asset)}});
    if (!reaches) return false;
    const std::weak_ptr<NativeImpl> weak = ad;
    // True is returned before the event arrives; if the ad is destroyed or released in between, no
    // click is raised.
    scheduler_.After(0, [this, weak] {
        auto a = weak.lock();
        if (!a || a->destroyed) return;
        TraceEvent(Format::Native, "clicked", a->loader->name);
        a->loader->Clicked.Raise();
    });
    return true;
}

}  // namespace engine::ads
