#include "platform/sharing/Sharing.h"

#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/image/PixelFingerprint.h"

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
    const PixelFingerprint print = FingerprintOf(image);
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(print.high),
                  static_cast<unsigned long long>(print.low));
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
