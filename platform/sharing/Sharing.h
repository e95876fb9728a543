#pragma once

#include <string>

#include "platform/image/Texture2D.h"

namespace engine {

// The device gallery: saves a picture into an album under a file name. An album may be a path of
// folders, as the phone's gallery keeps them ("Studio/Game"); the file name is a plain name. The
// simulator records the album (without empty parts, and without "." and "..", which it warns about), the
// file name (any folder part dropped, with a warning), the picture's size and a hash of its pixels,
// under the trace source "gallery".
class GallerySaver {
  public:
    static void SaveImageToGallery(const Texture2D& image, const std::string& album,
                                   const std::string& fileName);
};

// The system share sheet: offers files with a subject and a text to the phone's other apps. The
// simulator records each file's plain name, size and hash, the subject and the text, under the trace
// source "share".
class ShareSheet {
  public:
    struct File {
        std::string name;
        Texture2D image;
    };
    static void Share(const File& file, const std::string& subject, const std::string& text);
};

// A hex hash of the picture's size and pixels, for telling pictures apart in records.
std::string PictureHash(const Texture2D& image);

}  // namespace engine
