// Untrusted text as a settings file, read alone and layered over the authored settings. Beyond not
// crashing (a deep document once overflowed the stack), a refused document must change nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"

namespace {

constexpr std::string_view kAuthored = R"({
  "app": {"id": "com.example.app"},
  "ads": {"mediation": {"sdk_key": "authored-key"}},
  "remote_config": {"fetch_timeout_seconds": 30, "fetches_per_window": 5, "ratio": 0.5},
  "consent": {"test_devices": ["a"]}
})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Warnings name keys of the input; the fuzzer's output need not carry them.
    static const int quiet = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    engine::Settings alone;
    alone.LoadText(text, "fuzz");
    for (const auto& key : alone.Keys()) {
        (void)alone.GetString(key);
        (void)alone.GetDouble(key, 0, 0.001, 3600);
        (void)alone.GetLong(key, 0, 0, 1000);
        (void)alone.GetStringList(key);
    }

    engine::Settings layered;
    layered.LoadText(kAuthored, "authored");
    const auto keysBefore = layered.Keys();
    layered.LoadText(text, "fuzz");
    // A document refused whole (not JSON, too deep, too large, not an object) leaves every key as it was.
    if (!layered.Problems().empty()) {
        const std::string_view problem = layered.Problems().front();
        for (const std::string_view whole : {"fuzz is not valid JSON", "fuzz is nested deeper",
                                             "fuzz is larger than", "fuzz is not a JSON object"})
            if (problem.starts_with(whole) && layered.Keys() != keysBefore) std::abort();
    }
    // A layer never changes the kind of an authored value.
    if (layered.Has("ads.mediation.sdk_key") && !layered.FindString("ads.mediation.sdk_key")) std::abort();
    return 0;
}
