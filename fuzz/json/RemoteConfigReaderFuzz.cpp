// Untrusted text as a remote-config document, as a file or a server would give it: a value nested
// 200,000 deep once overflowed the stack when it was printed back to text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/remoteconfig/RemoteConfigSimulator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::ParseRemoteDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
