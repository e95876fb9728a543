#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/AdEnding.h"
#include "platform/ads/AdScheduler.h"
#include "platform/ads/AdScript.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/Reachability.h"

namespace engine::ads {

struct MediationSimulatorConfig {
    // The simulated account: its SDK key (empty: any key of letters, digits, '_' and '-') and the names
    // of its ad units by identifier (others are named after their format). Both come from settings.
    std::string sdkKey;
    std::map<std::string, std::string> adUnits;
    bool onlyKnownUnits = false;  // refuse units not in `adUnits`
    double startLatency = 1.0;    // seconds from InitializeSdk to Initialized; negative: never
    float screenDensity = 3.0f;
    std::string countryCode = "US";
    ReachabilityProvider reachability;  // empty: the device's network state
    AdUnitScript defaults;
};

// A deterministic mediation SDK. Ads fill, show and close by the scripts of their units; every call
// and event goes to the trace under "mediation" (units by name, never by identifier); callbacks come
// from Tick(), on a later frame than their cause.
class MediationSimulator final : public MediationSdk {
  public:
    static constexpr std::string_view kSource = "mediation";

    explicit MediationSimulator(MediationSimulatorConfig config = {});

    void SetSdkKey(const std::string& sdkKey) override;
    void SetUserId(const std::string& userId) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return state_ == State::Initialized; }

    void LoadInterstitial(const std::string& adUnitId) override { Load(Format::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(Format::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId) override { Show(Format::Interstitial, adUnitId); }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(Format::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override {
        return IsReady(Format::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(Format::Rewarded, adUnitId); }
    void LoadAppOpenAd(const std::string& adUnitId) override { Load(Format::AppOpen, adUnitId); }
    bool IsAppOpenAdReady(const std::string& adUnitId) const override {
        return IsReady(Format::AppOpen, adUnitId);
    }
    void ShowAppOpenAd(const std::string& adUnitId) override { Show(Format::AppOpen, adUnitId); }

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override {
        CreateView(Format::Banner, adUnitId, position);
    }
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, Color color) override;
    void SetBannerWidth(const std::string& adUnitId, float width) override;
    void ShowBanner(const std::string& adUnitId) override { SetViewVisible(Format::Banner, adUnitId, true); }
    void HideBanner(const std::string& adUnitId) override { SetViewVisible(Format::Banner, adUnitId, false); }
    void UpdateBannerPosition(const std::string& adUnitId, AdViewPosition position) override {
        MoveView(Format::Banner, adUnitId, position);
    }

    void CreateMRec(const std::string& adUnitId, AdViewPosition position) override {
        CreateView(Format::MRec, adUnitId, position);
    }
    void ShowMRec(const std::string& adUnitId) override { SetViewVisible(Format::MRec, adUnitId, true); }
    void HideMRec(const std::string& adUnitId) override { SetViewVisible(Format::MRec, adUnitId, false); }
    void UpdateMRecPosition(const std::string& adUnitId, AdViewPosition position) override {
        MoveView(Format::MRec, adUnitId, position);
    }
    void UpdateMRecPosition(const std::string& adUnitId, float x, float y) override;

    float GetScreenDensity() const override { return config_.screenDensity; }

    // ---- scripting --------------------------------------------------------------------------------
    AdScriptBook& Scripts() { return scripts_; }
    // Negative: the SDK never reports itself initialised. Applies to the next start.
    void SetStartLatency(double seconds) { config_.startLatency = seconds; }

    // ---- the player, on the full-screen ad on screen (false when none is) -------------------------
    bool HasAdOnScreen() const { return session_.has_value(); }
    // The name of the unit on screen, or empty.
    std::string AdOnScreen() const { return session_ ? session_->name : std::string(); }
    // Closes it now, without a reward.
    bool CloseAdOnScreen();
    // Watches it to its end now: reward (rewarded ads) and close, in the unit's reward order.
    bool FinishAdOnScreen();
    bool ClickAdOnScreen();
    // Clicks a visible, loaded banner or medium rectangle, by unit name or identifier.
    bool ClickView(const std::string& selector);

    // ---- inspection -------------------------------------------------------------------------------
    struct ViewState {
        std::string name;
        bool visible = false;
        bool loaded = false;
        AdViewPosition position = AdViewPosition::BottomCenter;
        std::optional<Vec2> pointDp;  // set by the move to a point, cleared by a preset move
        float width = 0;
        std::optional<Color> background;
        std::map<std::string, std::string> extras;
        int loads = 0;
        int impressions = 0;
    };
    std::optional<ViewState> BannerState(const std::string& selector) const {
        return View(Format::Banner, selector);
    }
    std::optional<ViewState> MRecState(const std::string& selector) const {
        return View(Format::MRec, selector);
    }
    int InitializeCalls() const { return initializeCalls_; }
    bool IsStarting() const { return state_ == State::Starting; }

    // Delivers what is due; the frame hook calls it once a frame.
    void Tick() { scheduler_.Tick(); }

  private:
    enum class Format { Interstitial, Rewarded, AppOpen, Banner, MRec };
    enum class State { NotStarted, Starting, Initialized };
    using Key = std::pair<Format, std::string>;

    struct FullScreenUnit {
        std::string name;
        bool loading = false;
        bool ready = false;
        MediationAdInfo info;
    };
    struct Session {
        Format format;
        std::string unitId;
        std::string name;
        MediationAdInfo info;
        AdEnding ending;
    };
    struct ViewUnit {
        ViewState state;
        bool loading = false;
        bool impressionCounted = false;
        AdScheduler::Id nextLoad = 0;
        bool nextLoadIsRefresh = false;
        MediationAdInfo info;
    };

    static std::string_view FormatName(Format format);
    MediationFullScreenEvents& FullScreenEvents(Format format);
    MediationAdViewEvents& ViewEvents(Format format);
    std::string NameOf(Format format, const std::string& adUnitId);
    bool KeyAccepted() const;
    MediationAdInfo MakeInfo(Format format, const std::string& adUnitId, const std::string& name);

    void Load(Format format, const std::string& adUnitId);
    void CompleteLoad(Format format, const std::string& adUnitId, const LoadOutcome& outcome);
    void FailLoadLater(Format format, const std::string& adUnitId, int code, const std::string& message);
    bool IsReady(Format format, const std::string& adUnitId) const;
    void Show(Format format, const std::string& adUnitId);
    void FailDisplayLater(Format format, const std::string& adUnitId, MediationAdInfo info, int code,
                          const std::string& message);

    void CreateView(Format format, const std::string& adUnitId, AdViewPosition position);
    ViewUnit* FindView(Format format, const std::string& adUnitId);
    const ViewUnit* FindViewBySelector(Format format, const std::string& selector) const;
    std::optional<ViewState> View(Format format, const std::string& selector) const;
    void StartViewLoad(const Key& key);
    void CompleteViewLoad(const Key& key, const LoadOutcome& outcome);
    void ScheduleViewLoad(const Key& key, double delay, bool refresh);
    void CountViewImpression(const Key& key);
    void SetViewVisible(Format format, const std::string& adUnitId, bool visible);
    void MoveView(Format format, const std::string& adUnitId, AdViewPosition position);

    void TraceCall(std::string_view call, const std::string& unitName, std::string_view result,
                   nlohmann::json fields = nlohmann::json::object());
    void TraceEvent(Format format, std::string_view event, const std::string& unitName,
                    nlohmann::json fields = nlohmann::json::object());
    void TraceRevenue(Format format, const std::string& unitName, const MediationAdInfo& info);

    MediationSimulatorConfig config_;
    AdScriptBook scripts_;
    AdUnitNames names_;
    AdScheduler scheduler_;
    State state_ = State::NotStarted;
    int initializeCalls_ = 0;
    std::string sdkKey_;
    int creatives_ = 0;
    std::map<Key, FullScreenUnit> fullScreen_;
    std::map<Key, ViewUnit> views_;
    std::optional<Session> session_;
};

}  // namespace engine::ads
