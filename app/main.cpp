#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Host.h"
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

int Usage() {
    std::cerr << UsageText();
    return 2;
}

// Asked for: the usage on standard output, and success.
int Help() {
    std::cout << UsageText();
    return 0;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gunsim";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/gunsim";
    return "gunsim-data";
}

int Play(const std::vector<std::string>& args) {
    HostOptions options;
    options.dataDir = DefaultDataDir();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (IsHelp(arg)) return Help();
        if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--now") {
            const std::string* v = value();
            options.now = v ? ParseUtcTime(*v) : std::nullopt;
            if (!options.now) {
                std::cerr << "gunsim: --now needs a UTC time such as 2026-01-01T12:00:00Z\n";
                return 2;
            }
        } else if (arg == "--scenario" || arg == "--data-dir" || arg == "--trace" ||
                   arg == "--remote-config" || arg == "--backend") {
            const std::string* v = value();
            if (!v) {
                std::cerr << "gunsim: " << arg << " needs a value\n";
                return 2;
            }
            std::string& target = arg == "--scenario"   ? options.scenario
                                  : arg == "--data-dir" ? options.dataDir
                                  : arg == "--trace"    ? options.tracePath
                                  : arg == "--backend"  ? options.backend
                                                        : options.remoteConfig;
            target = *v;
        } else {
            std::cerr << "gunsim: unknown option " << arg << "\n";
            return Usage();
        }
    }
    Host host(options, std::cout);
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

// Prints a saved file as JSON; exit 2 with a message when it is missing or unreadable.
int Inspect(const std::vector<std::string>& args) {
    if (args.size() != 2) return Usage();
    const std::string& what = args[0];
    engine::StoreInspection result;
    if (what == "player")
        result = InspectPlayerFile(args[1]);
    else if (what == "store")
        result = engine::InspectSaveStore(args[1]);
    else if (what == "prefs")
        result = engine::InspectPreferenceStore(args[1]);
    else if (what == "notifications") {
        auto kept = engine::NotificationSimulator::Inspect(args[1]);
        if (auto* json = std::get_if<nlohmann::json>(&kept))
            result = {std::move(*json), ""};
        else
            result = {std::nullopt, std::get<std::string>(kept)};
    } else
        return Usage();
    if (!result.json) {
        std::cerr << "gunsim: " << result.error << "\n";
        return 2;
    }
    std::cout << result.json->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    return 0;
}

// A command that cannot do what it was asked: the message, and exit 2.
int Fail(const std::string& message) {
    std::cerr << "gunsim: " << message << "\n";
    return 2;
}

// Writes stored PNG bytes to `out` as they are, so the file is the very picture the game would load,
// once they decode; `refusal` begins the message for bytes that are not a PNG picture.
int WritePicture(const std::string& what, const std::vector<std::uint8_t>& png, const std::string& out,
                 const std::string& refusal) {
    const auto picture = engine::DecodePng(png);
    if (!picture)
        return Fail(refusal + " a PNG picture (" + std::string(engine::ToString(picture.error())) + ")");
    if (const auto written = engine::WriteNamedFile(out, png); !written)
        return Fail("cannot write " + out + ": " + written.message);
    std::cout << what << ": " << picture->Width() << "x" << picture->Height() << " picture written to " << out
              << "\n";
    return 0;
}

// Writes the painted texture stored under KEY in the preference store of data folder DIR (Base64 of a
// PNG, as skins are saved) to a PNG file; exit 2 with a message when there is no such picture.
int ExportTexture(const std::vector<std::string>& args) {
    if (args.size() != 3) return Usage();
    const std::filesystem::path folder = args[0];
    const std::string& key = args[1];
    const std::string& out = args[2];
    // Refused before the store is read, so nothing is decoded for a file that will not be written.
    if (const std::string refused = engine::RefusedTarget(out); !refused.empty()) return Fail(refused);
    // Opening a store creates what is missing; an export must never make a data folder.
    std::error_code ec;
    const std::filesystem::path file = folder / engine::PreferenceStore::kFileName;
    if (!std::filesystem::is_regular_file(file, ec)) return Fail("no preference store in " + folder.string());
    std::string text;
    {
        engine::PreferenceStore store;
        if (!store.Open(folder)) return Fail("cannot open " + file.string());
        if (!store.HasKey(key)) return Fail("no key " + key + " in " + file.string());
        text = store.GetString(key);
    }
    const auto png = engine::Base64Decode(text);
    if (!png) return Fail(key + " does not hold Base64 text");
    return WritePicture(key, *png, out, key + " does not hold");
}

// Writes the picture kept under NAME in the key-value save store of data folder DIR (a snapshot of the
// picture library) to a PNG file; exit 2 with a message when there is no such picture.
int ExportPicture(const std::vector<std::string>& args) {
    if (args.size() != 3) return Usage();
    const std::filesystem::path folder = args[0];
    const std::string& name = args[1];
    const std::string& out = args[2];
    if (const std::string refused = engine::RefusedTarget(out); !refused.empty()) return Fail(refused);
    // Opening a store creates what is missing; an export must never make a data folder.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder / engine::SaveStore::kFileName, ec))
        return Fail("no save store in " + folder.string());
    std::optional<std::vector<std::uint8_t>> png;
    {
        engine::SaveStore store;
        if (!store.Open(folder)) return Fail("cannot open the save store in " + folder.string());
        if (store.ImagePath(name).empty()) return Fail("'" + name + "' cannot name a picture");
        png = store.LoadImage(name);
    }
    if (!png) return Fail("no picture " + name + " in " + folder.string());
    return WritePicture(name, *png, out, name + " is not");
}

// Runs the game-ads stand-in on 127.0.0.1 until the process is stopped.
int ServeBackend(const std::vector<std::string>& args) {
    engine::GameAdsServer::Options options;
    options.port = 8080;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return Usage();
        const std::string& arg = args[i];
        const std::string& value = args[++i];
        try {
            if (arg == "--port")
                options.port = std::stoi(value);
            else if (arg == "--version-code")
                options.script.versionCode = std::stoi(value);
            else if (arg == "--cert")
                options.certFile = value;
            else if (arg == "--key")
                options.keyFile = value;
            else
                return Usage();
        } catch (const std::exception&) {
            std::cerr << "gunsim: " << arg << " needs a number\n";
            return 2;
        }
    }
    engine::GameAdsServer server(options);
    if (!server.Running()) {
        std::cerr << "gunsim: cannot serve on port " << options.port << "\n";
        return 2;
    }
    std::cout << "game-ads stand-in at " << server.BaseAddress() << " (version code "
              << options.script.versionCode << ")" << std::endl;
    server.Wait();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with EFBIG and is reported as any failed write is; left to
    // the signal, the limit would end the game on the spot with no word said.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string command = args.front();
    args.erase(args.begin());
    if (IsHelp(command)) return Help();
    if (command == "play") return Play(args);
    if (command == "inspect") return Inspect(args);
    if (command == "export-texture") return ExportTexture(args);
    if (command == "export-picture") return ExportPicture(args);
    if (command == "serve-backend") return ServeBackend(args);
    return Usage();
}
