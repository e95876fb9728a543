#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device's language settings as culture names ("en-US", "fa-IR"). Set by tests and the host.
class Culture {
  public:
    // The operating system's installed UI culture; empty when none is available. Starts as "en-US".
    static std::string InstalledUiCulture();
    static void SetInstalledUiCulture(std::string name);
    // The app's current culture, which number formatting follows. Starts as "en-US".
    static std::string CurrentCulture();
    static void SetCurrentCulture(std::string name);
    // The decimal separator of a culture's number format: "." for "en-US", "," for "de-DE" or "sv-SE",
    // "\u066B" for "fa-IR"; "." for a culture this table does not know.
    static std::string DecimalSeparator(std::string_view cultureName);
    static void Reset();
};

}  // namespace engine
