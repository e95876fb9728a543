#include "app/DataFolder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "foundation/PlayerFile.h"
#include "platform/analytics/AnalyticsSimulator.h"
#include "platform/files/Files.h"
#include "platform/files/FolderLock.h"
#include "platform/notifications/NotificationSimulator.h"
#include "platform/remoteconfig/RemoteConfigSimulator.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "sdk/PrefsConfig.h"

namespace fs = std::filesystem;

namespace {

// A file of the data folder is the game's when its name starts with one of these: the stores' journals
// ("-wal", "-shm", "-journal") and every kept-aside copy ("...damaged-N") start with their file's name.
std::array<std::string_view, 10> OwnNamePrefixes() {
    static const std::string sdkSettings = Vostrel::PrefsConfig::VOSTREL_SETTINGS.substr(1);
    return {Ozmira::PlayerFile::kFileName.substr(1),
            sdkSettings,
            engine::SaveStore::kFileName,
            engine::PreferenceStore::kFileName,
            engine::NotificationSimulator::kFileName,
            engine::RemoteConfigOptions::kStateFileName,
            engine::AnalyticsSimulator::kFileName,
            "settings.json",
            engine::FolderLock::kFileName,
            engine::kTemporaryFilePrefix};
}

bool IsOwnName(const std::string& name) {
    for (const std::string_view prefix : OwnNamePrefixes())
        if (name.starts_with(prefix)) return true;
    return false;
}

// The folder, with every link and "..", and the name in it, so two spellings of a place compare equal.
fs::path Resolved(const std::string& path) {
    std::error_code ec;
    const fs::path whole = fs::absolute(path, ec).lexically_normal();
    return fs::weakly_canonical(whole.parent_path(), ec) / whole.filename();
}

bool IsUnder(const fs::path& path, const fs::path& folder) {
    const auto [end, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

}  // namespace

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gunsim";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/gunsim";
    return "gunsim-data";
}

std::string TourDataDir() {
    return DefaultDataDir() + "/tour";
}

std::string RefusedOwnFile(const std::string& path, const std::string& dataDir) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(dataDir, ec), ec);
    const fs::path pictures = folder / engine::SaveStore::kPictureFolderName;
    const fs::path target = Resolved(path);
    const std::string refusal =
        path + " is one of the game's own files in the data folder " + dataDir + "; name a new file";
    if (IsUnder(target, pictures)) return refusal;
    if (target.parent_path() == folder && IsOwnName(target.filename().string())) return refusal;
    // Another name for one of them (a hard link) would write over it as well.
    if (!fs::is_regular_file(target, ec)) return {};
    for (const fs::path& place : {folder, pictures}) {
        for (fs::directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec)) {
            const bool own = place == pictures || IsOwnName(it->path().filename().string());
            std::error_code same;
            if (own && fs::equivalent(it->path(), target, same)) return refusal;
        }
        ec.clear();
    }
    return {};
}
