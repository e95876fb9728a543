#pragma once

#include <memory>
#include <string>

namespace Vostrel {

// The SDK's settings: its reminder's texts and whether it demands a connection at launch.
struct VostrelGameConfig {
    std::string notificationTitle = "We miss you, hero";
    std::string notificationDesc = "Come back and fight!!";
    bool isInternetConnectionRequired = false;

    // The record as indented JSON.
    std::string ToString() const;
};

// The settings defaults asset, "VostrelGameConfig" among the resources (content/sdk/VostrelGameConfig.json).
struct VostrelGameConfigSO {
    std::string notificationTitle = "We miss you!";
    std::string notificationDesc = "Come back! Come back! Come back!";
    bool isInternetConnectionRequired = false;
    std::string SDKVersion = "v0.1.6.7";

    // The asset of that name; none when it is missing or unreadable (with a warning).
    static std::shared_ptr<const VostrelGameConfigSO> Load(const std::string& name);
    // Where resources are read from; tests point it elsewhere.
    static std::string resourceFolder;
};

}  // namespace Vostrel
