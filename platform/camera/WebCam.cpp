/*
 * Simulates the phone's cameras from one scripted, process-wide state: no real device is opened,
 * and a capture is just a grey texture of the scripted feed size. Play checks the device list and
 * the permission held in that state, and Stop or the texture's destructor gives the capture count
 * back. The permission is settled in a task posted to the main thread, so a Play right after the
 * first request is still refused.
 */
#include "platform/camera/WebCam.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/engine/MainThread.h"
#include "platform/engine/Trace.h"

namespace engine {

namespace {

constexpr const char* kSource = "camera";
// A grey picture: the simulated feed shows nothing in particular.
constexpr Color32 kFeedColour{96, 96, 96, 255};

struct WebCamState {
    std::vector<WebCamDevice> devices = WebCam::FrontAndBack();
    int feedWidth = 1280;
    int feedHeight = 720;
    bool answer = true;
    // Empty means the player has not answered yet, which HasPermission reports the same way as a
    // refusal.
    std::optional<bool> permission;  // the answer once given
    int running = 0;
};

WebCamState& State() {
    static WebCamState state;
    return state;
}

}  // namespace

const std::vector<WebCamDevice>& WebCam::devices() {
    return State().devices;
}

bool WebCam::HasPermission() {
    return State().permission.value_or(false);
}

void WebCam::RequestPermission(std::function<void(bool)> answered) {
    Trace::Record(kSource, "permission-request");
    MainThread::Post([answered = std::move(answered)] {
        WebCamState& state = State();
        // Two requests can be queued before either runs: the first to run fixes the answer and
        // traces it, the second only passes it on.
        if (!state.permission) {
            state.permission = state.answer;
            Trace::Record(kSource, "permission-answer", {{"granted", *state.permission}});
        }
        if (answered) answered(*state.permission);
    });
}

int WebCam::CapturesRunning() {
    return State().running;
}

std::vector<WebCamDevice> WebCam::FrontAndBack() {
    return {{"Front Camera", true}, {"Back Camera", false}};
}

std::vector<WebCamDevice> WebCam::BackOnly() {
    return {{"Back Camera", false}};
}

void WebCam::SetDevices(std::vector<WebCamDevice> devices) {
    State().devices = std::move(devices);
}

void WebCam::SetFeedSize(int width, int height) {
    State().feedWidth = std::max(width, 0);
    State().feedHeight = std::max(height, 0);
}

void WebCam::SetPermissionAnswer(bool granted) {
    State().answer = granted;
    // Forgetting the given answer lets the new one take effect at the next request; until then
    // HasPermission is false.
    State().permission.reset();
}

void WebCam::Reset() {
    State() = WebCamState{};
}

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight) {}

WebCamTexture::~WebCamTexture() {
    Stop();
}

void WebCamTexture::Play() {
    if (playing_) return;
    WebCamState& state = State();
    const bool present = std::any_of(state.devices.begin(), state.devices.end(),
                                     [this](const WebCamDevice& d) { return d.name == deviceName_; });
    if (!present || !WebCam::HasPermission()) {
        Trace::Record(kSource, "capture-refused",
                      {{"device", deviceName_}, {"reason", present ? "no permission" : "no such device"}});
        return;
    }
    // The picture is replaced inside the existing texture object, so widgets already holding the
    // pointer see the feed. A later SetFeedSize does not change a capture that is running.
    playing_ = true;
    ++state.running;
    *texture_ = Texture2D(state.feedWidth, state.feedHeight, kFeedColour);
    Trace::Record(kSource, "capture-start",
                  {{"device", deviceName_}, {"width", texture_->Width()}, {"height", texture_->Height()}});
}

void WebCamTexture::Stop() {
    if (!playing_) return;
    playing_ = false;
    --State().running;
    Trace::Record(kSource, "capture-stop", {{"device", deviceName_}});
}

void InstallWebCam(World&) {
    WebCam::Reset();
}

}  // namespace engine
