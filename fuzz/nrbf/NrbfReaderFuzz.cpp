// Untrusted bytes through the reader, the dictionary, player-file and SDK-file decoders, and the writer.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/PlayerFile.h"
#include "platform/nrbf/Dictionary.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "sdk/SdkFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace nrbf = engine::nrbf;
    const std::span<const std::uint8_t> bytes(data, size);
    (void)Ozmira::PlayerFile::Decode(bytes);
    (void)Vostrel::SdkFiles::DecodeSettings(bytes);
    (void)Vostrel::SdkFiles::DecodePlayerData(bytes);

    const auto read = nrbf::Read(bytes);
    if (!read) return 0;
    const nrbf::Graph& graph = read.value();
    for (const auto& [id, object] : graph.Objects()) {
        if (std::holds_alternative<nrbf::ClassObject>(object)) {
            (void)nrbf::ReadStringDoubleDictionary(graph, nrbf::ObjectRef{id});
        }
    }
    // Whatever the writer accepts, the reader must read back.
    const auto written = nrbf::Write(graph);
    if (written && !nrbf::Read(written.value())) __builtin_trap();
    return 0;
}
