// A server's answer through the game-ads decoder, then its text form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sdk/VostrelRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto decoded = Vostrel::GameAdResponse::Decode(text);
    if (const auto* response = std::get_if<Vostrel::GameAdResponse>(&decoded)) {
        // What the client logs must be readable JSON again, whatever the answer's texts held.
        if (nlohmann::json::parse(response->ToString(), nullptr, false).is_discarded()) __builtin_trap();
    }
    return 0;
}
