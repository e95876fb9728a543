#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Picture keys of the save store are data, so they are never used as paths directly. A key maps to one
// plain file name: letters, digits, '_', '-' and '.' are kept, every other byte becomes %XX, and a
// leading '.' is escaped too. The result can hold no separator, is never "." or "..", never hidden, and
// the mapping is one to one (PictureKeyFromFileName reverses it).
// Empty when the key cannot name a file: an empty key, or one whose name would pass kMaxFileNameLength.
std::optional<std::string> PictureFileName(std::string_view key);

// The key a picture file name stands for; empty for names PictureFileName never produces.
std::optional<std::string> PictureKeyFromFileName(std::string_view fileName);

// The usual file-system limit on one name, in bytes.
inline constexpr std::size_t kMaxFileNameLength = 255;

}  // namespace engine
