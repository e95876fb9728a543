// Scenario verbs of the back end, the probe and the local notifications:
//
//   backend online|silent|offline    the network answers; is up but nothing answers (probes and
//                                    requests end at their time-outs); no connection can be made
//   backend status N                 the game-ads answer's HTTP status
//   backend code N                   its "code"
//   backend version N                its "data"'s "version_code" (0: none announced)
//   backend delay SECONDS            how long the answer takes
//   backend malformed | no-data      the answer is not JSON | has no "data"
//   backend reset                    the stand-in's first answers again
//   notifications permission allowed|denied|denied-forever [SECONDS]
//                                    the player's answer to the permission request, after SECONDS (1)
//   notifications launch [ID]        the app was opened from that scheduled notification (the first);
//                                    before the first wait, since the SDK reads it at launch
//   notifications list               prints what is scheduled and on display
//   notifications expect-scheduled N [CHANNEL]
//                                    fails unless N notifications (of that channel) are scheduled

#include "app/steps/SdkSteps.h"

#include <map>

#include "app/Host.h"
#include "app/Scenario.h"
#include "app/SdkSimulators.h"

namespace {

std::shared_ptr<engine::HttpSimulator> HttpOrFail(const ScenarioStep& s) {
    auto http = HttpSimulatorInUse();
    if (!http) throw ScenarioError{s.Where() + ": the back end is not simulated (--backend was given)"};
    return http;
}

void CheckBackend(Host&, const ScenarioStep& s) {
    static const std::map<std::string, int> arity = {
        {"online", 0},  {"silent", 0}, {"offline", 0},   {"status", 1},  {"code", 1},
        {"version", 1}, {"delay", 1},  {"malformed", 0}, {"no-data", 0}, {"reset", 0}};
    const auto it = arity.find(TextArg(s, 0));
    if (it == arity.end() || static_cast<int>(s.args.size()) != it->second + 1)
        throw ScenarioError{s.Where() +
                            ": backend online|silent|offline|status N|code N|version N|delay S|"
                            "malformed|no-data|reset"};
    if (it->first == "status") NumberArg(s, 1, 100, 599);
    if (it->first == "code" || it->first == "version") NumberArg(s, 1, -2147483648.0, 2147483647.0);
    if (it->first == "delay") NumberArg(s, 1, 0, 3600);
}

void RunBackend(Host& h, const ScenarioStep& s) {
    const std::string& what = s.args[0];
    auto& script = BackendScript();
    h.Say("backend " + s.rest);
    if (what == "online") {
        HttpOrFail(s)->SetMode(engine::HttpSimulator::Mode::Online);
    } else if (what == "silent") {
        HttpOrFail(s)->SetMode(engine::HttpSimulator::Mode::Silent);
    } else if (what == "offline") {
        HttpOrFail(s)->SetMode(engine::HttpSimulator::Mode::Offline);
    } else if (what == "delay") {
        HttpOrFail(s)->SetDelay(NumberArg(s, 1, 0, 3600));
    } else if (what == "status") {
        script.httpStatus = static_cast<long>(NumberArg(s, 1, 100, 599));
    } else if (what == "code") {
        script.code = static_cast<int>(NumberArg(s, 1, -2147483648.0, 2147483647.0));
    } else if (what == "version") {
        script.versionCode = static_cast<int>(NumberArg(s, 1, -2147483648.0, 2147483647.0));
    } else if (what == "malformed") {
        script.malformed = true;
    } else if (what == "no-data") {
        script.withoutData = true;
    } else if (what == "reset") {
        script = {};
        HttpOrFail(s)->SetMode(engine::HttpSimulator::Mode::Online);
        HttpOrFail(s)->SetDelay(0);
    }
}

void CheckNotifications(Host&, const ScenarioStep& s) {
    const std::string& what = TextArg(s, 0);
    if (what == "permission") {
        const std::string& answer = TextArg(s, 1);
        if (answer != "allowed" && answer != "denied" && answer != "denied-forever")
            throw ScenarioError{s.Where() +
                                ": notifications permission allowed|denied|denied-forever [SECONDS]"};
        if (s.args.size() > 2) NumberArg(s, 2, 0, 3600);
    } else if (what == "launch") {
        if (s.args.size() > 1) NumberArg(s, 1, 1, 1e9);
    } else if (what == "expect-scheduled") {
        NumberArg(s, 1, 0, 1e6);
        OptionalArg(s, 2);  // the channel
    } else if (what != "list") {
        throw ScenarioError{s.Where() + ": notifications permission|launch|list|expect-scheduled"};
    }
}

void RunNotifications(Host& h, const ScenarioStep& s) {
    const auto notifications = NotificationSimulatorInUse();
    const std::string& what = s.args[0];
    if (what == "permission") {
        const std::string& answer = s.args[1];
        const auto status = answer == "allowed"  ? engine::NotificationPermission::Allowed
                            : answer == "denied" ? engine::NotificationPermission::Denied
                                                 : engine::NotificationPermission::DeniedAndDontAskAgain;
        notifications->SetPermissionAnswer(status, s.args.size() > 2 ? NumberArg(s, 2, 0, 3600) : 1.0);
        h.Say("notifications permission " + answer);
    } else if (what == "launch") {
        const int id = s.args.size() > 1 ? static_cast<int>(NumberArg(s, 1, 1, 1e9)) : 0;
        if (!notifications->LaunchFrom(id))
            throw ExpectationFailed{s.Where() + ": no scheduled notification to launch the app from"};
        h.Say("the app is opened from notification " + std::to_string(notifications->LastIntent()->id));
    } else if (what == "list") {
        const auto scheduled = notifications->Scheduled();
        h.Say(std::to_string(scheduled.size()) + " notifications scheduled, " +
              std::to_string(notifications->Displayed().size()) + " on display");
        for (const auto& entry : scheduled)
            h.Say("  " + engine::FormatLocalReading(entry.notification.fireTime) + " [" + entry.channel +
                  "] " + entry.notification.title + ": " + entry.notification.text);
    } else if (what == "expect-scheduled") {
        const auto wanted = static_cast<std::size_t>(NumberArg(s, 1, 0, 1e6));
        const std::string channel = s.args.size() > 2 ? s.args[2] : std::string();
        std::size_t count = 0;
        for (const auto& entry : notifications->Scheduled())
            if (channel.empty() || entry.channel == channel) ++count;
        if (count != wanted)
            throw ExpectationFailed{s.Where() + ": expected " + std::to_string(wanted) +
                                    " scheduled notifications, there are " + std::to_string(count)};
        h.Passed(s.rest);
    }
}

}  // namespace

void AddSdkSteps() {
    Host::AddStep("backend", CheckBackend, RunBackend);
    Host::AddStep("notifications", CheckNotifications, RunNotifications);
}
