// Scenario verbs that script the simulated ad networks and the consent service:
//
//   ad fill UNIT|all yes|no          later loads fill or find no ad
//   ad error UNIT|all MESSAGE        later loads fail with MESSAGE
//   ad delay UNIT|all SECONDS        later loads answer after SECONDS
//   ad fail-display [UNIT|all]       the next show fails to display
//   ad hold [UNIT|all]               shown ads stay until `ad close` or `ad watch`
//   ad auto [UNIT|all]               shown ads are watched to the end by themselves again
//   ad screen-time UNIT|all SECONDS  how long a watched ad stays on screen
//   ad reward-order UNIT|all before|after
//   ad revenue UNIT|all VALUE [CURRENCY]
//   ad close | ad watch              the player closes the ad on screen early, or watches it to the end
//   ad click [UNIT]                  the player taps the ad on screen, or a banner / medium rectangle
//   ad collapse                      the player collapses an expanded collapsible banner
//   ad start-latency SECONDS|never   how long the mediation SDK takes to start
//   ad expect on-screen UNIT|none
//   ad status
//   consent region eea|other
//   consent form consent|decline|error|hold
//   consent update-error MESSAGE|none
//   consent answer consent|decline|error   the player answers the consent form on screen
//   consent privacy-form dismissed|error|hold   what the player does with the privacy-options form
//   consent answer dismissed|error   the player answers the privacy-options form on screen
//   consent status                   the consent and privacy-options status
//   ads interstitial PLACEMENT       the game asks the ads facade for an interstitial (as a navigation does)
//   ads rewarded PLACEMENT           the game asks the ads facade for a rewarded ad (as an unlock does)
//   ads expect done|reward PLACEMENT [COUNT]
//                                    the last request of that placement ran its action COUNT times (1)
//
// UNIT is a unit's name (its format, such as "interstitial", or the name the settings give it); a
// prefix "mediation:" or "mobile:" picks one network, otherwise both are scripted.

#include <functional>
#include <string>

#include "app/steps/AdSteps.h"

#include <map>

#include "ads/AdsManager.h"
#include "app/Host.h"
#include "app/Scenario.h"
#include "platform/ads/AdServices.h"

namespace {

using engine::ads::AdScriptBook;
using engine::ads::AdServices;
using engine::ads::AdUnitScript;

// Which networks a step is for, and which of their units. Both flags start as true, so a UNIT
// without a prefix reaches both networks.
struct Target {
    bool mediation = true;
    bool mobile = true;
    std::string selector;
};

// Splits UNIT into network and selector: "mobile:banner" gives the mobile network alone with
// "banner", while "interstitial" keeps both networks and the text as it is. The selector is not
// checked against the units that exist, so a misspelt one is not refused here.
Target ParseTarget(const std::string& text) {
    Target target;
    target.selector = text;
    for (const bool mediation : {true, false}) {
        const std::string prefix = mediation ? "mediation:" : "mobile:";
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the text begins with the prefix; the same word further in is left in the selector.
        if (text.rfind(prefix, 0) == 0) {
            target.mediation = mediation;
            target.mobile = !mediation;
            target.selector = text.substr(prefix.size());
        }
    }
    return target;
}

// Called from inside the actions and not while a step's words are checked, so checking needs no ad
// services. Throwing instead of returning null lets callers use the result at once.
AdServices& Services(const ScenarioStep& step) {
    AdServices* services = AdServices::Current();
    if (!services) throw ExpectationFailed{step.Where() + ": no simulated ad services are installed"};
    return *services;
}

// The networks keep separate script books, so the same change is handed to each chosen one. It can
// therefore run more than once per step and has to set values, not add to them.
void Apply(AdServices& services, const Target& target, const std::function<void(AdUnitScript&)>& change) {
    if (target.mediation) services.MediationSim().Scripts().Apply(target.selector, change);
    if (target.mobile) services.MobileAdsSim().Scripts().Apply(target.selector, change);
}

// Where a sub-command that names a unit finds it: the given argument, or "all" when it may be left out.
std::string UnitArg(const ScenarioStep& step, size_t index, bool optional) {
    // A unit that is given wins even where it may be left out. A missing one becomes kAll if that
    // is allowed; otherwise TextArg reads it like any other required word.
    if (const std::string* unit = OptionalArg(step, index)) return *unit;
    if (optional) return std::string(AdScriptBook::kAll);
    return TextArg(step, index);
}

// Takes exactly these two words: "Yes" or "true" is refused with a ScenarioError that tells where
// the step is.
bool YesNo(const ScenarioStep& step, size_t index) {
    const std::string& word = TextArg(step, index);
    if (word != "yes" && word != "no")
        throw ScenarioError{step.Where() + ": expected yes or no, not " + Quoted(word)};
    return word == "yes";
}

using Action = std::function<void(Host&)>;

// Checks a step's words and returns what it does, so a bad step is refused before the run starts.
Action ParseAd(const ScenarioStep& step) {
    // Each branch reads and checks its words first, then returns an action that holds copies of
    // them and of the step, so the action does not lean on the step it was made from. Wrong words
    // throw ScenarioError here; what turns out wrong during the run throws ExpectationFailed from
    // the action. A new verb has to keep that split, or its mistakes would show up only in the
    // middle of a play.
    const std::string& what = TextArg(step, 0);
    using namespace engine::ads;

    if (what == "fill") {
        const Target target = ParseTarget(UnitArg(step, 1, false));
        const bool fill = YesNo(step, 2);
        return [step, target, fill](Host& h) {
            // Changes the kind of answer alone, so a delay set earlier by `ad delay` stays. It
            // also replaces the Error kind, which is how `ad fill UNIT yes` ends an earlier `ad
            // error`.
            Apply(Services(step), target, [fill](AdUnitScript& s) {
                s.load.kind = fill ? LoadOutcome::Kind::Fill : LoadOutcome::Kind::NoFill;
            });
            h.Say("ad: " + step.args[1] + (fill ? " fills" : " finds no ad"));
        };
    }
    if (what == "error") {
        const Target target = ParseTarget(UnitArg(step, 1, false));
        // Reads from argument 2 to the end of the step, so the message may have several words.
        const std::string message = RestText(step, 2);
        return [step, target, message](Host& h) {
            Apply(Services(step), target, [&message](AdUnitScript& s) {
                s.load.kind = LoadOutcome::Kind::Error;
                s.load.message = message;
            });
            h.Say("ad: " + step.args[1] + " loads fail with \"" + message + "\"");
        };
    }
    // Two verbs of the same shape, each with 0 to 3600 seconds: the first sets how long a load
    // takes to answer, the second how long a watched ad stays up.
    if (what == "delay" || what == "screen-time") {
        const Target target = ParseTarget(UnitArg(step, 1, false));
        const double seconds = NumberArg(step, 2, 0, 3600);
        const bool delay = what == "delay";
        return [step, target, seconds, delay](Host& h) {
            // The conditional in the change picks a field and not a value, so the assignment lands
            // in load.delay or in watchSeconds and leaves the other alone.
            Apply(Services(step), target,
                  [seconds, delay](AdUnitScript& s) { (delay ? s.load.delay : s.watchSeconds) = seconds; });
            h.Say("ad: " + step.args[1] + (delay ? " loads answer after " : " stays on screen for ") +
                  step.args[2] + " s");
        };
    }
    if (what == "fail-display") {
        const Target target = ParseTarget(UnitArg(step, 1, true));
        return [step, target](Host& h) {
            // This queues an outcome instead of changing the unit's script, so the lasting
            // settings stay as they are. Without a prefix each network gets a failure of its own,
            // in its own script book.
            AdServices& services = Services(step);
            // One failure for whichever unit of the chosen networks shows next.
            if (target.mediation)
                services.MediationSim().Scripts().QueueShow(target.selector, ShowOutcome::Fails());
            if (target.mobile)
                services.MobileAdsSim().Scripts().QueueShow(target.selector, ShowOutcome::Fails());
            h.Say("ad: the next show of " + target.selector + " fails to display");
        };
    }
    // Both verbs write the same field, so for the same UNIT the later one replaces the earlier:
    // `ad auto` is the way back from `ad hold`.
    if (what == "hold" || what == "auto") {
        const Target target = ParseTarget(UnitArg(step, 1, true));
        const PlayerAction action = what == "hold" ? PlayerAction::Hold : PlayerAction::WatchToEnd;
        return [step, target, action](Host& h) {
            Apply(Services(step), target, [action](AdUnitScript& s) { s.action = action; });
            // Tells the selector and not step.args[1], because that argument does not exist when
            // the unit was left out.
            h.Say(
                "ad: " + target.selector +
                (action == PlayerAction::Hold ? " stays on screen until closed" : " is watched to the end"));
        };
    }
    if (what == "reward-order") {
        const Target target = ParseTarget(UnitArg(step, 1, false));
        const std::string& order = TextArg(step, 2);
        if (order != "before" && order != "after")
            throw ScenarioError{step.Where() + ": ad reward-order UNIT before|after"};
        // Just the two checked words get this far, so whatever is not "before" is "after".
        const RewardOrder value = order == "before" ? RewardOrder::BeforeClose : RewardOrder::AfterClose;
        return [step, target, value](Host& h) {
            Apply(Services(step), target, [value](AdUnitScript& s) { s.rewardOrder = value; });
            h.Say("ad: " + step.args[1] + " rewards " + step.args[2] + " closing");
        };
    }
    if (what == "revenue") {
        const Target target = ParseTarget(UnitArg(step, 1, false));
        // The amount is for one impression and may be 0 to 1000.
        const double value = NumberArg(step, 2, 0, 1000);
        const std::string* given = OptionalArg(step, 3);
        // The currency is taken as written, without a check against known codes; with none given
        // it is USD.
        const std::string currency = given ? *given : "USD";
        return [step, target, value, currency](Host& h) {
            Apply(Services(step), target, [value, &currency](AdUnitScript& s) {
                s.revenue.value = value;
                s.revenue.currency = currency;
            });
            h.Say("ad: " + step.args[1] + " pays " + step.args[2] + " " + currency + " an impression");
        };
    }
    if (what == "close" || what == "watch") {
        const bool watch = what == "watch";
        return [step, watch](Host& h) {
            AdServices& services = Services(step);
            MediationSimulator& mediation = services.MediationSim();
            MobileAdsSimulator& mobile = services.MobileAdsSim();
            // The name is read before the ad is finished or closed, while there is still an ad on
            // screen to ask about.
            const std::string name = mediation.HasAdOnScreen() ? mediation.AdOnScreen() : mobile.AdOnScreen();
            // The mediation network goes first, and the mobile one is turned to when mediation has
            // nothing on screen. The result is false when there was no ad to act on, and then the
            // step fails.
            const bool done = mediation.HasAdOnScreen()
                                  ? (watch ? mediation.FinishAdOnScreen() : mediation.CloseAdOnScreen())
                                  : (watch ? mobile.FinishAdOnScreen() : mobile.CloseAdOnScreen());
            if (!done) throw ExpectationFailed{step.Where() + ": no ad on screen to " + step.args[0]};
            h.Say(watch ? "ad: the player watches " + name + " to the end" : "ad: the player closes " + name);
            // Runs one frame, so the game can respond to the ad's end before the scenario's next
            // step looks at it.
            h.AdvanceFrames(1);
        };
    }
    if (what == "click") {
        const std::string* given = OptionalArg(step, 1);
        // An empty unit stands for the ad on screen. With a unit the click goes to a banner or
        // another view inside the game's screen instead.
        const std::string unit = given ? *given : std::string();
        return [step, unit](Host& h) {
            AdServices& services = Services(step);
            bool done = false;
            if (unit.empty()) {
                // The second network is asked only if the first took no click, so one tap does not
                // count twice.
                done = services.MediationSim().ClickAdOnScreen() || services.MobileAdsSim().ClickAdOnScreen();
            } else {
                const Target target = ParseTarget(unit);
                // The same order with a unit: a mediation view first, then a mobile banner. A
                // prefix takes the other network out, so `ad click mobile:banner` leaves mediation
                // alone even if it has a view called "banner".
                done = (target.mediation && services.MediationSim().ClickView(target.selector)) ||
                       (target.mobile && services.MobileAdsSim().ClickBanner(target.selector));
            }
            if (!done) throw ExpectationFailed{step.Where() + ": nothing on screen to click"};
            h.Say("ad: the player clicks " + (unit.empty() ? std::string("the ad on screen") : unit));
            h.AdvanceFrames(1);
        };
    }
    if (what == "collapse") {
        return [step](Host& h) {
            // The step names no unit: it is for whatever banner is expanded, and it fails when
            // none is.
            if (!Services(step).MobileAdsSim().CollapseBanners())
                throw ExpectationFailed{step.Where() + ": no expanded banner to collapse"};
            h.Say("ad: the player collapses the banner");
        };
    }
    if (what == "start-latency") {
        const std::string& word = TextArg(step, 1);
        // -1 stands for a start that does not come. Typed numbers begin at 0, so none of them can
        // be mistaken for it.
        const double seconds = word == "never" ? -1 : NumberArg(step, 1, 0, 3600);
        return [step, seconds](Host& h) {
            Services(step).MediationSim().SetStartLatency(seconds);
            h.Say(seconds < 0 ? "ad: the mediation SDK never starts"
                              : "ad: the mediation SDK takes " + step.args[1] + " s to start");
        };
    }
    if (what == "expect") {
        if (TextArg(step, 1) != "on-screen")
            throw ScenarioError{step.Where() + ": ad expect on-screen UNIT|none"};
        const std::string unit = TextArg(step, 2);
        return [step, unit](Host& h) {
            AdServices& services = Services(step);
            // Looks at the networks in the same order as `ad close` and `ad watch`, so the name
            // checked here is that of the ad those steps would act on.
            const std::string shown = services.MediationSim().HasAdOnScreen()
                                          ? services.MediationSim().AdOnScreen()
                                          : services.MobileAdsSim().AdOnScreen();
            // An empty name stands for "no ad" on both sides, so `none` passes exactly when
            // neither network gives a name. Any other UNIT loses its prefix before the names are
            // compared.
            const std::string expected = unit == "none" ? std::string() : ParseTarget(unit).selector;
            if (shown != expected)
                throw ExpectationFailed{step.Where() + ": expected " + (unit == "none" ? "no ad" : unit) +
                                        " on screen, found " + (shown.empty() ? "none" : shown)};
            h.Passed("ad on screen " + unit);
        };
    }
    if (what == "status") {
        return [step](Host& h) {
            AdServices& services = Services(step);
            MediationSimulator& mediation = services.MediationSim();
            MobileAdsSimulator& mobile = services.MobileAdsSim();
            // Asks for "started" before "starting", so an SDK that has finished its start is told
            // as started whatever the second question would answer.
            std::string line = std::string("ad: mediation ") + (mediation.IsInitialized() ? "started"
                                                                : mediation.IsStarting()  ? "starting"
                                                                                          : "not started");
            const std::string shown =
                mediation.HasAdOnScreen() ? mediation.AdOnScreen() : mobile.AdOnScreen();
            line += ", on screen: " + (shown.empty() ? std::string("none") : shown);
            // Banners are listed apart from the ad on screen, and hidden ones appear too, so the
            // line tells a hidden banner from one that was not made.
            for (const auto& banner : mobile.Banners())
                line += ", " + banner.name + (banner.visible ? " shown" : " hidden") +
                        (banner.expanded ? " expanded" : "");
            line += ", consent " + std::string(engine::ads::ToString(services.Consent().GetConsentStatus()));
            h.Say(line);
        };
    }
    // Reached when no word above matched. As this happens while the words are read, a misspelt
    // step is refused without touching the ad services.
    throw ScenarioError{step.Where() + ": unknown ad step " + Quoted(what)};
}

// Reads the answer to the consent form. `hold` leaves the form open, so it makes sense for a form
// still to come but not as an answer to one on screen; allowHold tells the two apart, and the
// error message lists `hold` just where it is accepted.
engine::ads::ConsentFormResult FormResult(const ScenarioStep& step, size_t index, bool allowHold) {
    using engine::ads::ConsentFormResult;
    const std::string& word = TextArg(step, index);
    if (word == "consent") return ConsentFormResult::Consent;
    if (word == "decline") return ConsentFormResult::Decline;
    if (word == "error") return ConsentFormResult::Error;
    if (word == "hold" && allowHold) return ConsentFormResult::Hold;
    throw ScenarioError{step.Where() + ": expected consent, decline, error" + (allowHold ? ", hold" : "") +
                        ", not " + Quoted(word)};
}

// The privacy-options form has words of its own: it is dismissed or it fails, so "consent" and
// "decline" are refused here.
engine::ads::PrivacyFormResult PrivacyResult(const ScenarioStep& step, size_t index, bool allowHold) {
    using engine::ads::PrivacyFormResult;
    const std::string& word = TextArg(step, index);
    if (word == "dismissed") return PrivacyFormResult::Dismissed;
    if (word == "error") return PrivacyFormResult::Error;
    if (word == "hold" && allowHold) return PrivacyFormResult::Hold;
    throw ScenarioError{step.Where() + ": expected dismissed, error" + (allowHold ? ", hold" : "") +
                        ", not '" + word + "'"};
}

// The steps fall into two kinds. `region`, `form`, `privacy-form` and `update-error` write into
// the simulator's script and so settle what a later update or form will do, while `answer` acts on
// a form that is on screen now and fails if there is none. The usual pair is `consent form hold`,
// so that the form stays up, and then `consent answer consent`.
Action ParseConsent(const ScenarioStep& step) {
    const std::string& what = TextArg(step, 0);
    if (what == "privacy-form") {
        const auto result = PrivacyResult(step, 1, true);
        return [step, result](Host& h) {
            Services(step).ConsentSim().Script().privacyFormResult = result;
            h.Say("consent: the player answers the privacy-options form with " + step.args[1]);
        };
    }
    if (what == "status") {
        return [step](Host& h) {
            // Read through the SDK's interface and not through the simulator's script, so the line
            // tells the state the SDK reports and not what was scripted for later.
            const engine::ads::ConsentSdk& consent = Services(step).Consent();
            h.Say("consent: " + std::string(engine::ads::ToString(consent.GetConsentStatus())) +
                  ", privacy options " +
                  std::string(engine::ads::ToString(consent.GetPrivacyOptionsRequirementStatus())));
        };
    }
    if (what == "region") {
        const std::string& region = TextArg(step, 1);
        if (region != "eea" && region != "other")
            throw ScenarioError{step.Where() + ": consent region eea|other"};
        // Other words were refused above, so "not eea" can only mean `other`.
        const bool inEEA = region == "eea";
        return [step, inEEA](Host& h) {
            Services(step).ConsentSim().Script().inEEA = inEEA;
            h.Say(std::string("consent: the device is ") + (inEEA ? "in the EEA" : "outside the EEA"));
        };
    }
    if (what == "form") {
        const auto result = FormResult(step, 1, true);
        return [step, result](Host& h) {
            Services(step).ConsentSim().Script().formResult = result;
            h.Say("consent: the player answers the form with " + step.args[1]);
        };
    }
    if (what == "update-error") {
        const std::string message = RestText(step, 1);
        return [step, message](Host& h) {
            auto& script = Services(step).ConsentSim().Script();
            // The word `none` clears the error and lets updates succeed again, so it cannot serve
            // as an error message itself.
            if (message == "none")
                script.updateError.reset();
            else
                script.updateError = message;
            h.Say(message == "none" ? "consent: updates succeed"
                                    : "consent: updates fail with \"" + message + "\"");
        };
    }
    // Has to stand before the general `answer` below: FormResult does not know "dismissed" and
    // would refuse the step.
    if (what == "answer" && TextArg(step, 1) == "dismissed") {
        return [step](Host& h) {
            if (!Services(step).ConsentSim().AnswerPrivacyForm(engine::ads::PrivacyFormResult::Dismissed))
                throw ExpectationFailed{step.Where() + ": no privacy-options form on screen to answer"};
            h.Say("consent: the player dismisses the privacy-options form");
            h.AdvanceFrames(1);
        };
    }
    if (what == "answer") {
        // Without `hold`: an answer has to end the form.
        const auto result = FormResult(step, 1, false);
        return [step, result](Host& h) {
            // Consent and decline belong to the consent form, so they go to AnswerForm whichever
            // form is up, and fail if that form is not there to take them.
            engine::ads::ConsentSimulator& consent = Services(step).ConsentSim();
            // "error" answers whichever form is on screen.
            const bool answered =
                consent.IsPrivacyFormShowing() && result == engine::ads::ConsentFormResult::Error
                    ? consent.AnswerPrivacyForm(engine::ads::PrivacyFormResult::Error)
                    : consent.AnswerForm(result);
            if (!answered) throw ExpectationFailed{step.Where() + ": no consent form on screen to answer"};
            h.Say("consent: the player answers " + step.args[1]);
            // As after closing an ad, one frame lets the game act on the answer before the next
            // step.
            h.AdvanceFrames(1);
        };
    }
    throw ScenarioError{step.Where() + ": unknown consent step " + Quoted(what)};
}

// How often the action of the last request of each placement has run, by kind ("done", "reward").
std::map<std::string, int>& ActionRuns(const std::string& kind) {
    // Static, because a request and the `ads expect` that checks it are separate steps and share
    // nothing else. Asking for a kind the first time makes an empty map for it, and a reference
    // already handed out stays valid when another kind is added.
    static std::map<std::string, std::map<std::string, int>> runs;
    return runs[kind];
}

// Whether the game has its facade up depends on the run and not on the step's words, so its
// absence is an ExpectationFailed, as in Services.
AdsManager& Facade(const ScenarioStep& step) {
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) throw ExpectationFailed{step.Where() + ": no ads facade is running"};
    return *ads;
}

// These steps go in through the game's own facade, where the `ad` steps script the networks. For
// example, `ads rewarded shop`, then `ad watch`, then `ads expect reward shop` checks that
// watching the ad ran the reward action once.
Action ParseAds(const ScenarioStep& step) {
    const std::string& what = TextArg(step, 0);
    if (what == "interstitial" || what == "rewarded") {
        const std::string placement = TextArg(step, 1);
        const bool interstitial = what == "interstitial";
        return [step, placement, interstitial](Host& h) {
            AdsManager& ads = Facade(step);
            const std::string kind = interstitial ? "done" : "reward";
            // Zeroed before the request, because the action may run inside the Show call itself;
            // doing it afterwards would wipe out that run. It also makes the count start again for
            // each new request at the placement.
            ActionRuns(kind)[placement] = 0;
            h.Say("ads: the game asks for " +
                  std::string(interstitial ? "an interstitial" : "a rewarded ad") + " at " + placement);
            // The action may run long after this step has returned, so it copies the kind and the
            // placement. The host is held by reference and must still exist when the action runs.
            auto action = [&h, kind, placement] {
                ++ActionRuns(kind)[placement];
                h.Say(kind == "done" ? "ads: interstitial done at " + placement
                                     : "ads: reward granted at " + placement);
            };
            if (interstitial)
                ads.ShowInterstitial(action, placement, false);
            else
                ads.ShowRewarded(action, placement);
        };
    }
    if (what == "expect") {
        const std::string& kind = TextArg(step, 1);
        if (kind != "done" && kind != "reward")
            throw ScenarioError{step.Where() + ": ads expect done|reward PLACEMENT [COUNT]"};
        const std::string placement = TextArg(step, 2);
        // The count is 1 when left out. A count of 0 is allowed too, to check that an action did
        // not run, such as a reward after the ad was closed early.
        const int count = step.args.size() > 3 ? static_cast<int>(IntegerArg(step, 3, 0, 1000)) : 1;
        return [step, kind, placement, count](Host& h) {
            const auto& runs = ActionRuns(kind);
            // Uses find, so that looking adds no entry. A placement without a request counts as 0
            // runs and passes when 0 is expected.
            const auto it = runs.find(placement);
            const int ran = it == runs.end() ? 0 : it->second;
            // The count must match exactly, so a reward granted twice fails an expectation of 1
            // just as a missing one does.
            if (ran != count)
                throw ExpectationFailed{step.Where() + ": the " + kind + " action of " + placement + " ran " +
                                        std::to_string(ran) + " times, expected " + std::to_string(count)};
            h.Passed("ads " + kind + " at " + placement + " ran " + std::to_string(ran) + " times");
        };
    }
    throw ScenarioError{step.Where() + ": unknown ads step " + Quoted(what)};
}

}  // namespace

// Gives the host two functions for each verb. The first parses the step and throws the action
// away, so it serves purely as a check of the words; the second parses again and runs the action.
// For this reason the parse functions must not touch the game or the simulators outside the action
// they return, or the check alone would already change something.
void AddAdSteps() {
    Host::AddStep(
        "ad", [](Host&, const ScenarioStep& step) { ParseAd(step); },
        [](Host& host, const ScenarioStep& step) { ParseAd(step)(host); });
    Host::AddStep(
        "consent", [](Host&, const ScenarioStep& step) { ParseConsent(step); },
        [](Host& host, const ScenarioStep& step) { ParseConsent(step)(host); });
    Host::AddStep(
        "ads", [](Host&, const ScenarioStep& step) { ParseAds(step); },
        [](Host& host, const ScenarioStep& step) { ParseAds(step)(host); });
}
