/*
 * Saves and loads the player's record as one binary file. Saving turns the record into an object
 * graph, then into bytes, and writes them atomically; loading runs the other way and tells apart a
 * missing file, a file that could not be read, damaged content and a good record. Damaged content
 * is renamed out of the way, while a file that could not be read stays put and its path is marked
 * in a process-wide set. Saving consults that set first, so a load has to run before a save for
 * the refusal to take effect.
 */
#include "foundation/PlayerFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <set>

#include "foundation/GameUtility.h"
#include "platform/clock/LocalClock.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/files/Files.h"
#include "platform/nrbf/Dictionary.h"
#include "platform/nrbf/MemberReader.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace Ozmira {

namespace {

namespace nrbf = engine::nrbf;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// The class description is built once, on the first call, and shared by every later Encode. Names,
// types and the values listed in Encode are matched by position alone, so a new member must go to
// the same place in all three lists, and Decode needs a line for it too.
const std::shared_ptr<const nrbf::ClassInfo>& UserDataInfo() {
    static const auto info = [] {
        const auto d = MemberType::Primitive(PrimitiveType::Double);
        const auto i = MemberType::Primitive(PrimitiveType::Int32);
        const auto b = MemberType::Primitive(PrimitiveType::Boolean);
        const auto u = MemberType::Primitive(PrimitiveType::UInt64);
        const auto s = MemberType::String();
        auto made = std::make_shared<nrbf::ClassInfo>();
        made->name = PlayerFile::kClassName;
        made->libraryName = PlayerFile::kLibraryName;
        made->memberNames = {"playerGold",  "playerGem",         "playerName",   "playerRanking",
                             "firstInGame", "gameIndex",         "maxLevel",     "soundOn",
                             "vibrateOn",   "musicOn",           "lastSpinTime", "lastRewardWeekTime",
                             "lastDay",     "wasPurcharInToday", "questValue",   "currentQuestId",
                             "questTurn",   "currentRewardType", "currentReward"};
        // Grouped in the same rows as the names above: the fifteenth type, the dictionary, belongs
        // to the fifteenth name, questValue. A type moved by one place would describe its
        // neighbour's value.
        made->memberTypes = {
            d, d, s, i, b,
            i, i, b, b, b,
            u, u, i, i, MemberType::SystemClass(std::string(nrbf::kStringDoubleDictionaryClass)),
            i, i, s, d};
        return std::shared_ptr<const nrbf::ClassInfo>(std::move(made));
    }();
    return info;
}

// The game's clock, not the machine's: a run the host pins to a time names its copies the same way.
std::string Timestamp() {
    // Flooring to whole seconds first fixes the result, since to_time_t may either round or
    // truncate a finer time.
    const std::time_t now = std::chrono::system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(engine::LocalClock::Current()->NowUtc()));
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The text has one-second resolution and no colons, so it fits in a file name; two copies made
    // within one second get the same text, and SetAside adds a number to tell them apart.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::string& path) {
    // lstat looks at the name itself and does not follow a symbolic link, so a link whose target
    // is gone still counts as taken.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Player files this process could not read for a reason other than their content (a permission, a
// folder in the way, an I/O error). A save over one would replace progress the game never saw, so
// none is made until a later load reads the file.
class UnreadFiles {
  public:
    // Works both ways: a failed read adds the path, and any other outcome of a later load removes
    // it, which lets saving resume. Marking the same path twice changes nothing, as the paths form
    // a set.
    static void Mark(const std::string& path, bool unread) {
        std::lock_guard lock(Mutex());
        if (unread)
            Paths().insert(path);
        else
            Paths().erase(path);
    }
    static bool Contains(const std::string& path) {
        std::lock_guard lock(Mutex());
        return Paths().contains(path);
    }

  private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::set<std::string>& Paths() {
        static std::set<std::string> paths;
        return paths;
    }
};

// Keeps an unreadable file under a name no later save writes to, so nothing of it is lost.
UserData SetAside(const std::string& path, const std::string& problem) {
    std::string aside = path + ".unreadable-" + Timestamp();
    // rename replaces an existing target, so a free name is looked for first. The plain name is
    // tried, then the suffixes from -2: with the plain name and -2 both taken, the copy gets -3.
    for (int n = 2; Exists(aside) && n < 1000; ++n)
        aside = path + ".unreadable-" + Timestamp() + "-" + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        engine::Log::Warning("Saved file in " + path + " cannot be read (" + problem + "); kept as " + aside +
                             " Generate Zero Data");
    } else {
        engine::Log::Error("Saved file in " + path + " cannot be read (" + problem + ") nor kept aside (" +
                           std::strerror(errno) + ") Generate Zero Data");
    }
    // The caller gets a new record whether or not the rename worked; the two outcomes differ only
    // in the log.
    return UserData{};
}

}  // namespace

namespace PlayerFile {

std::string Path() {
    return engine::Application::PersistentDataPath() + std::string(kFileName);
}

std::vector<std::uint8_t> Encode(const UserData& data) {
    nrbf::Graph graph;
    // An absent text becomes a null value and not an empty string, so the two stay distinct in the
    // file.
    const auto text = [&graph](const std::optional<std::string>& value) -> nrbf::Value {
        if (!value) return nrbf::Null{};
        return graph.AddString(*value);
    };
    // The texts and the dictionary enter the graph before the record does, because the record's
    // value list holds what these calls return.
    const nrbf::Value name = text(data.playerName);
    const nrbf::ObjectRef quest = nrbf::AddStringDoubleDictionary(graph, data.questValue);
    const nrbf::Value reward = text(data.currentRewardType);
    graph.SetRoot(graph.Add(
        nrbf::ClassObject{UserDataInfo(),
                          {data.playerGold, data.playerGem, name, data.playerRanking, data.firstInGame,
                           data.gameIndex, data.maxLevel, data.soundOn, data.vibrateOn, data.musicOn,
                           data.lastSpinTime, data.lastRewardWeekTime, data.lastDay, data.wasPurcharInToday,
                           quest, data.currentQuestId, data.questTurn, reward, data.currentReward}}));
    // An empty vector is the only sign of failure the caller gets; SavePlayerData tests for it
    // before it touches the disk.
    auto bytes = nrbf::Write(graph);
    return bytes ? std::move(bytes.value()) : std::vector<std::uint8_t>{};
}

nrbf::Result<UserData> Decode(std::span<const std::uint8_t> bytes) {
    auto read = nrbf::Read(bytes);
    if (!read) return read.error();
    const nrbf::Graph& graph = read.value();
    const nrbf::ClassObject* root = graph.RootClass();
    // The checks go from the outside in: the bytes must parse, the root must be a class object,
    // and its name must match before a single member is looked up.
    if (root == nullptr) return nrbf::Error{"the root object is not a class object", 0};
    if (root->Name() != kClassName) return nrbf::Error{"the root object is of class " + root->Name(), 0};

    UserData data;
    nrbf::MemberReader fields(graph, *root);
    fields.Get("playerGold", data.playerGold);
    fields.Get("playerGem", data.playerGem);
    fields.Text("playerName", data.playerName);
    fields.Get("playerRanking", data.playerRanking);
    fields.Get("firstInGame", data.firstInGame);
    fields.Get("gameIndex", data.gameIndex);
    fields.Get("maxLevel", data.maxLevel);
    fields.Get("soundOn", data.soundOn);
    fields.Get("vibrateOn", data.vibrateOn);
    fields.Get("musicOn", data.musicOn);
    fields.Get("lastSpinTime", data.lastSpinTime);
    fields.Get("lastRewardWeekTime", data.lastRewardWeekTime);
    fields.Get("lastDay", data.lastDay);
    fields.Get("wasPurcharInToday", data.wasPurcharInToday);
    fields.Dictionary("questValue", data.questValue);
    fields.Get("currentQuestId", data.currentQuestId);
    fields.Get("questTurn", data.questTurn);
    fields.Text("currentRewardType", data.currentRewardType);
    fields.Get("currentReward", data.currentReward);
    // The reads above are not checked one by one; the reader's problem text is tested once here,
    // so a partly filled record is never returned as a good one.
    if (!fields.problem().empty()) return nrbf::Error{fields.problem(), 0};
    return data;
}

}  // namespace PlayerFile

bool GameUtility::SavePlayerData(const UserData& data) {
    const std::string path = PlayerFile::Path();
    // Tested before any encoding or writing. The mark reflects the latest load of this path, so a
    // load that no longer fails to read it lifts the refusal.
    if (UnreadFiles::Contains(path)) {
        engine::Log::Error("Cannot save the player file " + path +
                           ": it could not be read, and a save would replace the progress it holds");
        return false;
    }
    const std::vector<std::uint8_t> bytes = PlayerFile::Encode(data);
    // Writing these bytes would put a zero-length file in the place of the last good record.
    if (bytes.empty()) {
        engine::Log::Error("Cannot save the player file " + path + ": the record cannot be encoded");
        return false;
    }
    const engine::FileWriteResult written = engine::WriteFileAtomically(path, bytes);
    if (!written) {
        engine::Log::Error("Cannot save the player file " + path + ": " + written.message);
        return false;
    }
    return true;
}

// Each path returns a record, so the optional is never empty here; a caller can tell a new player
// from a failed read only by the log.
std::optional<UserData> GameUtility::LoadPlayerData() {
    const std::string path = PlayerFile::Path();
    // What saves cut short by a kill left behind; nothing else writes the player file at start-up.
    engine::RemoveTemporaryFiles(engine::Application::PersistentDataPath(), PlayerFile::kFileName.substr(1));
    engine::FileReadResult file = engine::ReadWholeFile(path, PlayerFile::kMaxFileBytes);
    // This has to come before the early returns below: a file that is now missing or damaged must
    // also clear a mark left by an earlier failed load, or saving would stay blocked.
    UnreadFiles::Mark(path, file.status == engine::FileReadStatus::Failed);
    if (file.status == engine::FileReadStatus::NotFound) {
        engine::Log::Warning("Saved file not found in " + path + " Generate Zero Data");
        // Nothing is written here; the file first appears with the next successful save.
        return UserData{};
    }
    engine::Log::Info("Saved file found in " + path);
    // A file that cannot be read is not damaged: it stays as it is, and the game plays on without it.
    if (file.status == engine::FileReadStatus::Failed) {
        engine::Log::Error("Saved file in " + path + " cannot be read (" + file.message +
                           "); it is left untouched, and this run will not save over it. Generate Zero Data");
        return UserData{};
    }
    // Content that cannot be the record (too large, or not decoding) is damage.
    if (!file.ok()) return SetAside(path, file.message);
    auto decoded = PlayerFile::Decode(file.bytes);
    // Bytes that parse but hold another root class or lack a member end here too, and the
    // decoder's message goes into the log line.
    if (!decoded) return SetAside(path, decoded.error().message);
    return std::move(decoded.value());
}

}  // namespace Ozmira
