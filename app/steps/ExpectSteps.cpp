/*
 * Keeps a running tally of trace records and adds forms to the existing "expect" verb that compare
 * the tally, or the live object tree, with what a scenario line demands. A line is first checked
 * for shape without touching the game; when it runs, a mismatch throws ExpectationFailed and a
 * match is reported to the host. Event lines are parsed by the same function in both phases, so
 * the two cannot disagree on what a line means.
 */
#include "app/steps/ExpectSteps.h"

#include <optional>
#include <set>
#include <sstream>

#include "app/Host.h"
#include "app/Scenario.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Trace.h"
#include "platform/ui/Text.h"

// The callback captures this, so the book must stay at one address while registered. The sink is
// the last member, so both containers exist before a record can arrive.
TraceBook::TraceBook()
    : sink_(engine::Trace::AddSink([this](const nlohmann::json& record) {
          // A record lacking either field is counted under an empty string instead of throwing.
          const std::string source = record.value("source", "");
          const std::string event = record.value("event", "");
          ++counts_[{source, event}];
          if (source == "analytics" && event == "event")
              analyticsEvents_.emplace_back(record.value("name", ""),
                                            record.value("params", nlohmann::json()));
      })) {}

TraceBook::~TraceBook() {
    // Without this the trace would go on calling a lambda that points at a destroyed object.
    engine::Trace::RemoveSink(sink_);
}

// Looks up without inserting, so asking for a pair that never came gives 0 and leaves the tally
// unchanged.
int TraceBook::Count(const std::string& source, const std::string& event) const {
    const auto found = counts_.find({source, event});
    return found == counts_.end() ? 0 : found->second;
}

std::vector<nlohmann::json> TraceBook::AnalyticsEvents(const std::string& name) const {
    std::vector<nlohmann::json> out;
    for (const auto& [sent, params] : analyticsEvents_)
        if (sent == name) out.push_back(params);
    return out;
}

namespace {

// The forms handled in this namespace; other words go to the built-in step. A form added here also
// needs its own branches in Check and Run, or Run would treat it as "trace".
const std::set<std::string> kForms = {"text", "active", "inactive", "event", "trace"};

[[noreturn]] void Usage(const ScenarioStep& s) {
    throw ScenarioError{s.Where() +
                        ": expect scene NAME | log TEXT | text PATH TEXT | active PATH | inactive PATH | "
                        "event NAME [KEY=VALUE ...] [COUNT] | trace SOURCE EVENT [COUNT]"};
}

// What an "expect event" step asks for: parameters, and the exact number of matching events sent so
// far when its last word is a count.
struct WantedEvent {
    std::vector<std::pair<std::string, std::string>> parameters;
    std::optional<long long> count;
};

// KEY=VALUE pairs from argument 2 on; a word without "=" continues the value before it, so values may
// hold spaces ("placement=Reload bullet"). A last word without "=" is the count when it is a whole
// number, or when no pair comes before it (then it must be one); a value whose last word is a number
// is checked by giving the count after it.
WantedEvent Wanted(const ScenarioStep& s) {
    WantedEvent wanted;
    size_t end = s.args.size();
    // A leading "=" has no key before it, so such an argument counts as a plain word too.
    const auto isWord = [](const std::string& arg) {
        const size_t eq = arg.find('=');
        return eq == std::string::npos || eq == 0;
    };
    // For "event shot gun=Big one 2" the last word is all digits, so the count is 2 and the pair
    // is gun="Big one". For "event shot gun=Big one" the last word is not a number, so it stays in
    // the value and no count is set.
    if (end > 2 && isWord(s.args[end - 1]) &&
        (end == 3 || s.args[end - 1].find_first_not_of("0123456789") == std::string::npos)) {
        wanted.count = IntegerArg(s, end - 1, 0, 1'000'000'000);
        --end;
    }
    for (size_t i = 2; i < end; ++i) {
        const std::string& arg = s.args[i];
        if (!isWord(arg)) {
            // Splits at the first "=", so "a=b=c" gives key "a" and value "b=c".
            const size_t eq = arg.find('=');
            wanted.parameters.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
        } else if (!wanted.parameters.empty()) {
            wanted.parameters.back().second += " " + arg;
        } else {
            // A plain word before the first pair has no value to continue.
            throw ScenarioError{s.Where() + ": '" + arg + "' is not KEY=VALUE"};
        }
    }
    // Every word to the end of the line belongs to the pairs and the count.
    s.taken = s.args.size();
    return wanted;
}

// Validates shape only; whether the named object exists is left to Run, since that depends on the
// game at that moment.
void Check(const ScenarioStep& s) {
    const std::string& form = TextArg(s, 0);
    TextArg(s, 1);
    if (form == "text") {
        RestText(s, 2);
    } else if (form == "event") {
        Wanted(s);
    } else if (form == "trace") {
        TextArg(s, 2);
        if (s.args.size() > 3) NumberArg(s, 3, 0, 1e9);
        if (s.args.size() > 4) Usage(s);
    } else if (s.args.size() != 2) {
        // The forms "active" and "inactive" land here and take exactly one path.
        Usage(s);
    }
}

engine::GameObject& Named(const ScenarioStep& s, const std::string& path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    if (!object) throw ExpectationFailed{s.Where() + ": nothing is named '" + path + "'"};
    return *object;
}

// Scenario values are plain text, so strings lose their JSON quotes while other values use their
// JSON form: the number 3 compares equal to "3" and true to "true".
std::string Shown(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Each wanted pair must match some entry of the list by both name and value. Extra parameters are
// ignored, and an empty wanted list matches every event.
bool HasParameters(const nlohmann::json& params,
                   const std::vector<std::pair<std::string, std::string>>& wanted) {
    for (const auto& [key, value] : wanted) {
        bool found = false;
        for (const auto& p : params)
            found =
                found || (p.value("name", "") == key && Shown(p.value("value", nlohmann::json())) == value);
        if (!found) return false;
    }
    return true;
}

std::string Describe(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [key, value] : pairs) out += (out.empty() ? "" : " ") + key + "=" + value;
    return out;
}

std::string Describe(const nlohmann::json& params) {
    std::string out;
    for (const auto& p : params)
        out +=
            (out.empty() ? "" : " ") + p.value("name", "") + "=" + Shown(p.value("value", nlohmann::json()));
    return out.empty() ? "no parameters" : out;
}

void Run(Host& h, const ScenarioStep& s) {
    const std::string& form = s.args[0];
    if (form == "text") {
        engine::GameObject& object = Named(s, s.args[1]);
        if (!object.activeInHierarchy())
            throw ExpectationFailed{s.Where() + ": '" + s.args[1] + "' is not active: nobody sees its text"};
        const auto* text = object.GetComponentInChildren<engine::ui::Text>();
        if (!text) throw ExpectationFailed{s.Where() + ": '" + s.args[1] + "' shows no text"};
        const std::string expected = RestText(s, 2);
        if (text->text() != expected)
            throw ExpectationFailed{s.Where() + ": '" + s.args[1] + "' shows '" + text->text() + "', not '" +
                                    expected + "'"};
    } else if (form == "active" || form == "inactive") {
        const bool active = Named(s, s.args[1]).activeInHierarchy();
        // Fails when the state differs from the form: an active object fails "inactive", and the
        // reverse.
        if (active != (form == "active"))
            throw ExpectationFailed{s.Where() + ": '" + s.args[1] + "' is " +
                                    (active ? "active" : "inactive")};
    } else if (form == "event") {
        const WantedEvent wanted = Wanted(s);
        const auto sent = h.traceBook().AnalyticsEvents(s.args[1]);
        long long matched = 0;
        for (const auto& params : sent) matched += HasParameters(params, wanted.parameters) ? 1 : 0;
        // With a count the match must be exact, so a count of 0 demands that no such event was
        // sent; without one, a single match is enough.
        if (wanted.count ? matched != *wanted.count : matched == 0) {
            std::string message =
                s.Where() + ": the game sent " + (wanted.count ? "" : "no ") + "analytics event " + s.args[1];
            if (!wanted.parameters.empty()) message += " with " + Describe(wanted.parameters);
            if (wanted.count)
                message += " " + std::to_string(matched) + (matched == 1 ? " time" : " times") + ", not " +
                           std::to_string(*wanted.count);
            // Shows the latest event of that name, so a wrong parameter value can be told from an
            // event that was never sent.
            if (matched == 0 && !sent.empty()) message += "; it sent it with " + Describe(sent.back());
            throw ExpectationFailed{message};
        }
    } else {
        // The tally runs from the book's creation and is not reset between steps, so counts are
        // cumulative.
        const int count = h.traceBook().Count(s.args[1], s.args[2]);
        if (s.args.size() > 3) {
            const int expected = static_cast<int>(NumberArg(s, 3, 0, 1e9));
            if (count != expected)
                throw ExpectationFailed{s.Where() + ": the trace holds " + std::to_string(count) + " " +
                                        s.args[1] + " " + s.args[2] + ", not " + std::to_string(expected)};
        } else if (count == 0) {
            throw ExpectationFailed{s.Where() + ": the trace holds no " + s.args[1] + " " + s.args[2]};
        }
    }
    // Reached only when no branch above has thrown.
    h.Passed(s.rest);
}

}  // namespace

void AddExpectSteps() {
    // The built-in forms (scene, log) stay with the built-in step.
    auto [builtinCheck, builtinRun] = Host::StepHandlers("expect");
    // The built-in handlers are fetched before this registration under the same name, so the new
    // step can still pass scene and log lines on to them.
    Host::AddStep(
        "expect",
        [check = builtinCheck](Host& h, const ScenarioStep& s) {
            const std::string& form = TextArg(s, 0);
            if (kForms.contains(form)) return Check(s);
            if ((form != "scene" && form != "log") || !check) Usage(s);
            check(h, s);
        },
        [run = builtinRun](Host& h, const ScenarioStep& s) {
            if (kForms.contains(s.args[0])) return Run(h, s);
            run(h, s);
        });
}
