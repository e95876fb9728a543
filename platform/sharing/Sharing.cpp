#include "platform/sharing/Sharing.h"

#include <algorithm>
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

// An album as the phone's gallery keeps it: a path of folders ("Studio/Game"). Empty parts name no
// folder and go; "." and ".." would step out of the gallery's own folder and go with a warning.
std::string AlbumPath(const std::string& album) {
    std::string path;
    bool stepsOut = false;
    std::size_t start = 0;
    while (start <= album.size()) {
        const std::size_t end = std::min(album.find('/', start), album.size());
        const std::string part = album.substr(start, end - start);
        if (part == "." || part == "..")
            stepsOut = true;
        else if (!part.empty())
            path += (path.empty() ? "" : "/") + part;
        start = end + 1;
    }
    if (stepsOut)
        Log::Warning("The album '" + album + "' steps out of the gallery; only its folders are used");
    return path;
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
    fields["album"] = AlbumPath(album);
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
