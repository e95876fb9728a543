#include "platform/sharing/Sharing.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"

namespace engine {

namespace {

// The last part of a name that may hold folders; a warning when anything was dropped.
std::string PlainName(const std::string& name, const char* what) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash == std::string::npos) return name;
    Log::Warning(std::string(what) + " '" + name + "' holds folders; only its last part is used");
    return name.substr(slash + 1);
}

nlohmann::json Picture(const Texture2D& image) {
    return {{"width", image.Width()}, {"height", image.Height()}, {"hash", PictureHash(image)}};
}

}  // namespace

std::string PictureHash(const Texture2D& image) {
    // 64-bit FNV-1a over the sides, then the bytes eight at a time (a byte at a time is one multiply's
    // wait per byte, which a full-screen picture makes the slowest part of a share).
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint64_t word) {
        hash ^= word;
        hash *= 1099511628211ull;
    };
    for (const int side : {image.Width(), image.Height()}) mix(static_cast<std::uint32_t>(side));
    const std::span<const std::uint8_t> bytes = image.Bytes();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        mix(word);
    }
    for (; at < bytes.size(); ++at) mix(bytes[at]);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void GallerySaver::SaveImageToGallery(const Texture2D& image, const std::string& album,
                                      const std::string& fileName) {
    nlohmann::json fields = Picture(image);
    fields["album"] = PlainName(album, "The album");
    fields["file"] = PlainName(fileName, "The file name");
    Trace::Record("gallery", "save", std::move(fields));
}

void ShareSheet::Share(const File& file, const std::string& subject, const std::string& text) {
    nlohmann::json fields = Picture(file.image);
    fields["file"] = PlainName(file.name, "The file name");
    fields["subject"] = subject;
    fields["text"] = text;
    Trace::Record("share", "open", std::move(fields));
}

}  // namespace engine
