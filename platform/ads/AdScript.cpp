/*
 * Decides what each simulated load, show and player action comes to, from scripts held per ad
 * unit, and gives units their printable names. A lookup goes from the unit's own script to the
 * defaults, and the Take methods then use up one-shot outcomes before they fall back to the
 * standing value. Queueing or applying to a single selector creates a script for it, a copy that
 * later edits made through Defaults() no longer reach.
 */
#include "platform/ads/AdScript.h"

#include <utility>

namespace engine::ads {

namespace {
std::string_view Family(std::string_view name) {
    // Without a '#' the family is the name itself, so the family lookup in Resolve then repeats
    // the one by name.
    const size_t hash = name.find('#');
    return hash == std::string_view::npos ? name : name.substr(0, hash);
}
}  // namespace

AdUnitScript& AdScriptBook::For(const std::string& selector) {
    auto it = units_.find(selector);
    if (it != units_.end()) return it->second;
    AdUnitScript script = defaults_;
    // The copy takes over standing values only; a one-shot queued on the defaults would otherwise
    // be duplicated into this unit and used more than once.
    script.nextLoads.clear();
    script.nextShows.clear();
    script.nextActions.clear();
    return units_.emplace(selector, std::move(script)).first->second;
}

void AdScriptBook::Apply(const std::string& selector, const std::function<void(AdUnitScript&)>& change) {
    if (selector != kAll) {
        change(For(selector));
        return;
    }
    change(defaults_);
    for (auto& [name, script] : units_) change(script);
}

void AdScriptBook::QueueLoad(const std::string& selector, LoadOutcome outcome) {
    if (selector == kAll)
        anyLoads_.push_back(std::move(outcome));
    else
        For(selector).nextLoads.push_back(std::move(outcome));
}

void AdScriptBook::QueueShow(const std::string& selector, ShowOutcome outcome) {
    if (selector == kAll)
        anyShows_.push_back(std::move(outcome));
    else
        For(selector).nextShows.push_back(std::move(outcome));
}

void AdScriptBook::QueueAction(const std::string& selector, PlayerAction action) {
    if (selector == kAll)
        anyActions_.push_back(action);
    else
        For(selector).nextActions.push_back(action);
}

const AdUnitScript& AdScriptBook::Resolve(const std::string& unitId, const std::string& name) const {
    if (auto it = units_.find(unitId); it != units_.end()) return it->second;
    if (auto it = units_.find(name); it != units_.end()) return it->second;
    // Units of one family share this script and its queues: with only "banner" scripted, a
    // one-shot taken by "banner#2" is gone for "banner" too.
    if (auto it = units_.find(Family(name)); it != units_.end()) return it->second;
    return defaults_;
}

AdUnitScript& AdScriptBook::ResolveMutable(const std::string& unitId, const std::string& name) {
    // The script found is part of this object, which is not const here; the Take methods need
    // write access to pop its queues. It can be defaults_ itself.
    return const_cast<AdUnitScript&>(Resolve(unitId, name));
}

LoadOutcome AdScriptBook::TakeLoad(const std::string& unitId, const std::string& name) {
    AdUnitScript& script = ResolveMutable(unitId, name);
    // A unit's own one-shot comes before one meant for any unit.
    if (!script.nextLoads.empty()) {
        LoadOutcome out = std::move(script.nextLoads.front());
        script.nextLoads.pop_front();
        return out;
    }
    if (!anyLoads_.empty()) {
        LoadOutcome out = std::move(anyLoads_.front());
        anyLoads_.pop_front();
        return out;
    }
    // The standing value is copied and never used up: with one NoFill in the unit's queue and one
    // Error in the shared queue, three loads give NoFill, Error, then this.
    return script.load;
}

ShowOutcome AdScriptBook::TakeShow(const std::string& unitId, const std::string& name) {
    AdUnitScript& script = ResolveMutable(unitId, name);
    if (!script.nextShows.empty()) {
        ShowOutcome out = std::move(script.nextShows.front());
        script.nextShows.pop_front();
        return out;
    }
    if (!anyShows_.empty()) {
        ShowOutcome out = std::move(anyShows_.front());
        anyShows_.pop_front();
        return out;
    }
    return script.show;
}

PlayerAction AdScriptBook::TakeAction(const std::string& unitId, const std::string& name) {
    AdUnitScript& script = ResolveMutable(unitId, name);
    if (!script.nextActions.empty()) {
        const PlayerAction out = script.nextActions.front();
        script.nextActions.pop_front();
        return out;
    }
    if (!anyActions_.empty()) {
        const PlayerAction out = anyActions_.front();
        anyActions_.pop_front();
        return out;
    }
    return script.action;
}

AdUnitNames::AdUnitNames(std::map<std::string, std::string> configured, bool onlyConfigured)
    : configured_(std::move(configured)), onlyConfigured_(onlyConfigured) {}

std::string AdUnitNames::Of(const std::string& unitId, std::string_view format) {
    if (auto it = configured_.find(unitId); it != configured_.end()) return it->second;
    if (auto it = assigned_.find(unitId); it != assigned_.end()) return it->second;
    // Reached only by an identifier that has no name yet, so the count rises once per unit: the
    // first two "banner" units become "banner" and "banner#2". Configured units are not counted.
    const int n = ++perFormat_[std::string(format)];
    std::string name(format);
    if (n > 1) name += "#" + std::to_string(n);
    assigned_.emplace(unitId, name);
    return name;
}

bool AdUnitNames::Accepts(const std::string& unitId) const {
    if (unitId.empty()) return false;
    return !onlyConfigured_ || configured_.contains(unitId);
}

std::string_view ToString(LoadOutcome::Kind kind) {
    switch (kind) {
        case LoadOutcome::Kind::Fill:
            return "fill";
        case LoadOutcome::Kind::NoFill:
            return "no-fill";
        case LoadOutcome::Kind::Error:
            return "error";
        case LoadOutcome::Kind::Empty:
            return "empty";
    }
    return "unknown";
}

}  // namespace engine::ads
