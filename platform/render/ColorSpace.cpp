/*
 * Picks the colour space from the current settings, asking again at each call and keeping nothing
 * in between.
 */
#include "platform/render/ColorSpace.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"

namespace engine {

ColorSpace ActiveColorSpace() {
    constexpr const char* kKey = "project.color_space";
    const auto settings = Settings::Current();
    // Without settings the default applies and nothing is logged. The match is exact, so "Linear"
    // gives gamma and a warning.
    const std::string space = settings ? settings->GetString(kKey, "gamma") : "gamma";
    if (space == "linear") return ColorSpace::Linear;
    if (space != "gamma")
        Log::Warning(std::string("Settings: \"") + kKey +
                     "\" is neither \"gamma\" nor \"linear\"; gamma is used");
    return ColorSpace::Gamma;
}

}  // namespace engine
