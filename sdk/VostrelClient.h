#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/http/HttpTransfer.h"
#include "sdk/VostrelRecords.h"

namespace Vostrel {

// The SDK's link to its back end: at launch it loads the settings, probes the network, posts the game's
// identity to the game-ads path when online, and sets up the daily reminder.
class VostrelClient {
  public:
    // Raised once after every game-ads answer, success or failure.
    static inline engine::Event<> OnAdLoaded;
    // The last game-ads request sent.
    static inline std::optional<engine::HttpRequest> currentRequest;

    static void Initialize();
    static void GetAppConfig();
    static void LogMessage(const std::string& title, const std::string& message);

    // The value last set when it was not empty, otherwise "Android".
    static std::string platform();
    static void set_platform(std::string value) { platform_ = std::move(value); }
    // The installed package's version code, read again on every call (setting "app.version_code").
    static std::int32_t versionCode();
    static void set_versionCode(std::int32_t value) { versionCode_ = value; }

  private:
    static void OnAnswer(const GameAdResponse& response);
    static void OnFailure(const std::string& message);

    static inline std::string platform_;
    static inline std::optional<std::int32_t> versionCode_;
};

}  // namespace Vostrel
