/*
 * Turns a picture key into a file name byte by byte, and back. Both directions ask KeptAsIs which
 * bytes stand plainly, so the decoder refuses spellings the encoder would not write.
 */
#include "platform/store/PictureFileName.h"

namespace engine {

namespace {

// `first` concerns only '.': ".a" becomes "%2Ea", while "a.b" stays as it is.
bool KeptAsIs(unsigned char c, bool first) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    if (c == '_' || c == '-') return true;
    return c == '.' && !first;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower-case hex is never produced, so it is not accepted either (keeps names unique)
}

}  // namespace

std::optional<std::string> PictureFileName(std::string_view key) {
    if (key.empty()) return std::nullopt;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    name.reserve(key.size());
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto c = static_cast<unsigned char>(key[i]);
        if (KeptAsIs(c, i == 0)) {
            name.push_back(static_cast<char>(c));
        } else {
            name.push_back('%');
            name.push_back(kHex[c >> 4]);
            name.push_back(kHex[c & 0x0F]);
        }
        // The limit counts escaped bytes: 85 spaces give 255 and fit, 86 give 258 and do not.
        if (name.size() > kMaxFileNameLength) return std::nullopt;
    }
    return name;
}

std::optional<std::string> PictureKeyFromFileName(std::string_view fileName) {
    if (fileName.empty() || fileName.size() > kMaxFileNameLength) return std::nullopt;
    std::string key;
    for (std::size_t i = 0; i < fileName.size(); ++i) {
        const auto c = static_cast<unsigned char>(fileName[i]);
        if (c == '%') {
            // Two digits must follow: in "a%2" the '%' is at 1, and 1 + 2 reaches the size 3.
            if (i + 2 >= fileName.size()) return std::nullopt;
            const int high = HexValue(fileName[i + 1]);
            const int low = HexValue(fileName[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            const auto decoded = static_cast<unsigned char>(high * 16 + low);
            // An empty key means this is the first byte: "%2Ea" gives ".a", but "a%2E" is refused.
            if (KeptAsIs(decoded, key.empty())) return std::nullopt;  // would have been written plainly
            key.push_back(static_cast<char>(decoded));
            i += 2;
        } else if (KeptAsIs(c, i == 0)) {
            key.push_back(static_cast<char>(c));
        } else {
            return std::nullopt;
        }
    }
    return key;
}

}  // namespace engine
