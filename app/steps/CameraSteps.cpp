/*
 * Registers a scenario verb in two halves: a check that rejects malformed lines, and a run step
 * that changes the static settings of the simulated camera and then logs the line. The run step
 * indexes the arguments directly, so it relies on the check having accepted them.
 */
#include "app/steps/CameraSteps.h"

#include <string>

#include "app/Host.h"
#include "app/Scenario.h"
#include "platform/camera/WebCam.h"

namespace {

constexpr double kMaxFeedSide = 8192;

void Check(const ScenarioStep& s) {
    const std::string& what = TextArg(s, 0);
    if (what == "devices") {
        const std::string& list = TextArg(s, 1);
        if (list == "none" || list == "back" || list == "front-back") return;
    } else if (what == "feed") {
        // Called only for their range checks; the values are parsed again when the step runs.
        NumberArg(s, 1, 0, kMaxFeedSide);
        NumberArg(s, 2, 0, kMaxFeedSide);
        return;
    } else if (what == "permission") {
        const std::string& answer = TextArg(s, 1);
        if (answer == "yes" || answer == "no") return;
    }
    // Reached by an unknown first word and also by a known one with a bad value, such as "devices
    // side".
    throw ScenarioError{s.Where() +
                        ": camera devices none|back|front-back | camera feed W H | camera permission yes|no"};
}

}  // namespace

void AddCameraSteps() {
    Host::AddStep(
        "camera", [](Host&, const ScenarioStep& s) { Check(s); },
        [](Host& h, const ScenarioStep& s) {
            const std::string& what = s.args[0];
            if (what == "devices") {
                const std::string& list = s.args[1];
                engine::WebCam::SetDevices(list == "none"   ? std::vector<engine::WebCamDevice>{}
                                           : list == "back" ? engine::WebCam::BackOnly()
                                                            : engine::WebCam::FrontAndBack());
            } else if (what == "feed") {
                engine::WebCam::SetFeedSize(static_cast<int>(NumberArg(s, 1, 0, kMaxFeedSide)),
                                            static_cast<int>(NumberArg(s, 2, 0, kMaxFeedSide)));
            } else {
                // Only "permission" is left here, because the check let no fourth word through.
                engine::WebCam::SetPermissionAnswer(s.args[1] == "yes");
            }
            h.Say("camera " + s.rest);
        });
}
