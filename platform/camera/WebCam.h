#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/Texture2D.h"

namespace engine {

class World;

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

// The phone's cameras on the desktop: a scripted list of devices, the size of the picture their feeds
// deliver, and the player's answer to the camera permission. Requests, answers, and the start and stop
// of every capture are recorded in the trace (source "camera").
class WebCam {
  public:
    static const std::vector<WebCamDevice>& devices();

    // The permission is asked once; the answer comes on the next frame, and later asks get the same
    // answer on the next frame too.
    static bool HasPermission();
    static void RequestPermission(std::function<void(bool granted)> answered);

    // Captures running now.
    static int CapturesRunning();

    // ---- scripting ----
    static std::vector<WebCamDevice> FrontAndBack();
    static std::vector<WebCamDevice> BackOnly();
    static void SetDevices(std::vector<WebCamDevice> devices);
    // The picture every feed delivers, whatever size was requested.
    static void SetFeedSize(int width, int height);
    static void SetPermissionAnswer(bool granted);
    // A phone with a front and a back camera, feeds of 1280 x 720, permission granted when asked.
    static void Reset();
};

// A camera-feed texture: the picture of one device's feed, once capture is playing. Its size is 0 x 0
// until then.
class WebCamTexture {
  public:
    WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight);
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;
    WebCamTexture& operator=(const WebCamTexture&) = delete;

    const std::string& deviceName() const { return deviceName_; }
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    int width() const { return texture_->Width(); }
    int height() const { return texture_->Height(); }
    bool isPlaying() const { return playing_; }

    // Starts capture; without the permission, or for a device the phone doesn't have, nothing starts.
    void Play();
    void Stop();

    // The picture, one texture for the feed's whole life, so a widget can show it before it plays.
    std::shared_ptr<const Texture2D> texture() const { return texture_; }

  private:
    std::string deviceName_;
    int requestedWidth_;
    int requestedHeight_;
    bool playing_ = false;
    std::shared_ptr<Texture2D> texture_ = std::make_shared<Texture2D>();
};

// Starts a world with the default phone's cameras.
void InstallWebCam(World& world);

}  // namespace engine
