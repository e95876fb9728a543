#include <csignal>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/Host.h"
#include "app/Window.h"
#include "foundation/PlayerFile.h"
#include "platform/backend/GameAdsStandIn.h"
#include "platform/files/Files.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/notifications/NotificationSimulator.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreInspector.h"

namespace {

// A command that cannot do what it was asked: the message, and the exit code.
int Fail(const std::string& message, int code) {
    std::cerr << "gunsim: " << message << "\n";
    return code;
}

int Play(const PlayCommand& command) {
    if (command.options.freshDataDir)
        std::cout << "the tour is a first launch: it plays in a data folder of its own, emptied first: "
                  << command.options.dataDir << " (--data-dir DIR plays it in another)" << std::endl;
    Host host(command.options, std::cout);
    return host.Play();
}

engine::StoreInspection InspectPlayerFile(const std::string& path) {
    const auto file = engine::ReadWholeFile(path, Ozmira::PlayerFile::kMaxFileBytes);
    if (file.status != engine::FileReadStatus::Ok) return {std::nullopt, path + ": " + file.message};
    const auto record = Ozmira::PlayerFile::Decode(file.bytes);
    if (!record) return {std::nullopt, path + ": not a player file (" + record.error().message + ")"};
    const UserData& u = record.value();
    nlohmann::json quests = nlohmann::json::object();
    for (const auto& [quest, value] : u.questValue) quests[quest] = value;
    // Doubles JSON cannot hold (NaN, infinities) come out as null, as do null texts.
    const auto text = [](const std::optional<std::string>& value) {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    nlohmann::json dump = {{"playerGold", u.playerGold},
                           {"playerGem", u.playerGem},
                           {"playerName", text(u.playerName)},
                           {"playerRanking", u.playerRanking},
                           {"firstInGame", u.firstInGame},
                           {"gameIndex", u.gameIndex},
                           {"maxLevel", u.maxLevel},
                           {"soundOn", u.soundOn},
                           {"vibrateOn", u.vibrateOn},
                           {"musicOn", u.musicOn},
                           {"lastSpinTime", u.lastSpinTime},
                           {"lastRewardWeekTime", u.lastRewardWeekTime},
                           {"lastDay", u.lastDay},
                           {"wasPurcharInToday", u.wasPurcharInToday},
                           {"questValue", quests},
                           {"currentQuestId", u.currentQuestId},
                           {"questTurn", u.questTurn},
                           {"currentRewardType", text(u.currentRewardType)},
                           {"currentReward", u.currentReward}};
    return {nlohmann::json{{"file", path}, {"UserData", dump}}, ""};
}

// Prints a saved file as JSON; a file that is missing or cannot be read as its kind is bad input.
int Inspect(const InspectCommand& command) {
    engine::StoreInspection result;
    if (command.what == "player")
        result = InspectPlayerFile(command.path);
    else if (command.what == "store")
        result = engine::InspectSaveStore(command.path);
    else if (command.what == "prefs")
        result = engine::InspectPreferenceStore(command.path);
    else {
        auto kept = engine::NotificationSimulator::Inspect(command.path);
        if (auto* json = std::get_if<nlohmann::json>(&kept))
            result = {std::move(*json), ""};
        else
            result = {std::nullopt, std::get<std::string>(kept)};
    }
    if (!result.json) return Fail(result.error, kExitBadInput);
    std::cout << result.json->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return kExitRan;
}

// Writes stored PNG bytes to `out` as they are, so the file is the very picture the game would load,
// once they decode; `refusal` begins the message for bytes that are not a PNG picture.
int WritePicture(const std::string& what, const std::vector<std::uint8_t>& png, const std::string& out,
                 const std::string& refusal) {
    const auto picture = engine::DecodePng(png);
    if (!picture)
        return Fail(refusal + " a PNG picture (" + std::string(engine::ToString(picture.error())) + ")",
                    kExitBadInput);
    if (const auto written = engine::WriteNamedFile(out, png); !written)
        return Fail("cannot write " + out + ": " + written.message, kExitFailed);
    std::cout << what << ": " << picture->Width() << "x" << picture->Height() << " picture written to " << out
              << "\n";
    return kExitRan;
}

// The texture stored under a key of the preference store (Base64 of a PNG, as skins are saved).
std::variant<std::vector<std::uint8_t>, int> StoredTexture(const ExportCommand& command) {
    const std::filesystem::path folder = command.folder;
    // Opening a store creates what is missing; an export must never make a data folder.
    std::error_code ec;
    const std::filesystem::path file = folder / engine::PreferenceStore::kFileName;
    if (!std::filesystem::is_regular_file(file, ec))
        return Fail("no preference store in " + folder.string(), kExitBadInput);
    std::string text;
    {
        engine::PreferenceStore store;
        if (!store.Open(folder)) return Fail("cannot open " + file.string(), kExitFailed);
        if (!store.HasKey(command.name))
            return Fail("no key " + command.name + " in " + file.string(), kExitBadInput);
        text = store.GetString(command.name);
    }
    auto png = engine::Base64Decode(text);
    if (!png) return Fail(command.name + " does not hold Base64 text", kExitBadInput);
    return std::move(*png);
}

// The picture kept under a name in the key-value save store (a snapshot of the picture library).
std::variant<std::vector<std::uint8_t>, int> KeptPicture(const ExportCommand& command) {
    const std::filesystem::path folder = command.folder;
    // Opening a store creates what is missing; an export must never make a data folder.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / engine::SaveStore::kFileName, ec))
        return Fail("no save store in " + folder.string(), kExitBadInput);
    std::optional<std::vector<std::uint8_t>> png;
    {
        engine::SaveStore store;
        if (!store.Open(folder)) return Fail("cannot open the save store in " + folder.string(), kExitFailed);
        if (store.ImagePath(command.name).empty())
            return Fail("'" + command.name + "' cannot name a picture", kExitBadInput);
        png = store.LoadImage(command.name);
    }
    if (!png) return Fail("no picture " + command.name + " in " + folder.string(), kExitBadInput);
    return std::move(*png);
}

// Writes a painted texture or a kept snapshot of data folder DIR to a PNG file.
int Export(const ExportCommand& command) {
    // Refused before the store is read, so nothing is decoded for a file that will not be written.
    for (const std::string& refused :
         {engine::RefusedTarget(command.out), RefusedOwnFile(command.out, command.folder)})
        if (!refused.empty()) return Fail(refused, kExitBadInput);
    const bool texture = command.source == ExportCommand::Source::Texture;
    auto png = texture ? StoredTexture(command) : KeptPicture(command);
    if (const int* failed = std::get_if<int>(&png)) return *failed;
    return WritePicture(command.name, std::get<std::vector<std::uint8_t>>(png), command.out,
                        command.name + (texture ? " does not hold" : " is not"));
}

// Runs the game-ads stand-in on 127.0.0.1 until the process is stopped, with a line for each request.
int ServeBackend(ServeCommand command) {
    // Requests are served on several threads; each line is printed whole.
    static std::mutex printing;
    command.options.onRequest = [](const std::string& line) {
        const std::lock_guard lock(printing);
        std::cout << line << std::endl;
    };
    engine::GameAdsServer server(command.options);
    if (!server.Running()) return Fail("cannot serve: " + server.Problem(), kExitFailed);
    std::cout << "game-ads stand-in at " << server.BaseAddress() << " (version code "
              << command.options.script.versionCode << "); each request it serves is a line below"
              << std::endl;
    server.Wait();
    return kExitRan;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with EFBIG and is reported as any failed write is; left to
    // the signal, the limit would end the game on the spot with no word said.
    std::signal(SIGXFSZ, SIG_IGN);
    auto parsed = ParseCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* code = std::get_if<int>(&parsed)) return *code;
    Command& command = std::get<Command>(parsed);
    if (auto* play = std::get_if<PlayCommand>(&command)) return Play(*play);
    if (auto* window = std::get_if<WindowCommand>(&command)) return RunWindow(window->options, window->scale);
    if (auto* inspect = std::get_if<InspectCommand>(&command)) return Inspect(*inspect);
    if (auto* exported = std::get_if<ExportCommand>(&command)) return Export(*exported);
    return ServeBackend(std::get<ServeCommand>(std::move(command)));
}
