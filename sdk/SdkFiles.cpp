/*
 * Turns the two SDK records into NRBF byte messages and back. Encoding builds a graph: strings and
 * arrays are added first, then a class object that holds references to them beside its plain
 * values and becomes the root. Decoding goes through ReadRoot, which parses the bytes and checks
 * the root's class, and then fills a record member by member through a MemberReader. The class
 * descriptions give the member order for encoding, while decoding depends on the names alone, so a
 * renamed member has to change in both places.
 */
#include "sdk/SdkFiles.h"

#include <memory>

#include "foundation/PlayerFile.h"
#include "platform/nrbf/MemberReader.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace Vostrel::SdkFiles {

namespace {

namespace nrbf = engine::nrbf;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// The two lists run in parallel: the type at position i describes the member name at position i,
// and a class object built on this description lists its values in that same order. Nothing here
// compares the lengths.
std::shared_ptr<const nrbf::ClassInfo> Info(std::string_view name, std::vector<std::string> members,
                                            std::vector<MemberType> types) {
    auto made = std::make_shared<nrbf::ClassInfo>();
    made->name = name;
    made->libraryName = Ozmira::PlayerFile::kLibraryName;
    made->memberNames = std::move(members);
    made->memberTypes = std::move(types);
    return made;
}

const std::shared_ptr<const nrbf::ClassInfo>& SettingsInfo() {
    // Built on the first call and shared by every later settings record; the pointer is to const,
    // so no record can alter it for the others.
    static const auto info =
        Info(kSettingsClass, {"notificationTitle", "notificationDesc", "isInternetConnectionRequired"},
             {MemberType::String(), MemberType::String(), MemberType::Primitive(PrimitiveType::Boolean)});
    return info;
}

const std::shared_ptr<const nrbf::ClassInfo>& PlayerDataInfo() {
    // The immediately invoked lambda lets the short type names stay local while the description is
    // still built only once.
    static const auto info = [] {
        const auto s = MemberType::String();
        const auto i = MemberType::Primitive(PrimitiveType::Int32);
        const auto b = MemberType::Primitive(PrimitiveType::Boolean);
        const auto f = MemberType::Primitive(PrimitiveType::Single);
        const auto a = MemberType::PrimitiveArray(PrimitiveType::Int32);
        // There are 21 names and 21 type codes, matched by position: the seventh name, "userName",
        // takes the seventh code, s. A member added in the middle needs its code at the same place
        // below, and its value at the same place in EncodePlayerData. The spellings,
        // "_hightCoinEarned" included, are the keys DecodePlayerData looks up.
        return Info(kPlayerDataClass,
                    {"_playerId",
                     "_currentSkinId",
                     "_currentWalkingId",
                     "_currentRunningId",
                     "_currentCoin",
                     "_currentDiamond",
                     "userName",
                     "isGuest",
                     "_musicVolumeSettings",
                     "_soundFXVolumeSettings",
                     "_qualitySettingsIndex",
                     "_joystickSettings",
                     "_isNotificationOn",
                     "_isLiked",
                     "_isRated",
                     "_highTravel",
                     "_hightCoinEarned",
                     "_highDiamondEarned",
                     "_purchasedWalkingAnims",
                     "_purchasedRunningAnims",
                     "_purchasedCharacterSkin"},
                    {s, i, i, i, i, i, s, b, f, f, i, i, b, b, b, i, i, i, a, a, a});
    }();
    return info;
}

// A graph that cannot be written comes back as an empty vector and the writer's error is dropped,
// so an empty result is how callers of the two encoders learn of failure.
std::vector<std::uint8_t> Written(const nrbf::Graph& graph) {
    auto bytes = nrbf::Write(graph);
    return bytes ? std::move(bytes.value()) : std::vector<std::uint8_t>{};
}

// Adds a one-dimensional Int32 array and returns its reference for use as a member value. An empty
// vector still becomes an array object, of length 0, rather than a null reference.
nrbf::ObjectRef AddIntArray(nrbf::Graph& graph, const std::vector<std::int32_t>& values) {
    nrbf::ArrayObject array;
    array.elementType = MemberType::Primitive(PrimitiveType::Int32);
    array.lengths = {static_cast<std::int32_t>(values.size())};
    for (const std::int32_t v : values) array.elements.emplace_back(v);
    return graph.Add(std::move(array));
}

// The root record when it is of the class; otherwise why not.
nrbf::Result<nrbf::Graph> ReadRoot(std::span<const std::uint8_t> bytes, std::string_view className) {
    auto read = nrbf::Read(bytes);
    if (!read) return read.error();
    // This pointer leads into the graph still held by the read result, so its last use has to come
    // before the graph is moved out at the end.
    const nrbf::ClassObject* root = read.value().RootClass();
    if (root == nullptr) return nrbf::Error{"the root object is not a class object", 0};
    // The match is exact: bytes from EncodeSettings given to DecodePlayerData stop here, with an
    // error naming Vostrel.VostrelGameConfig.
    if (root->Name() != className) return nrbf::Error{"the root object is of class " + root->Name(), 0};
    return std::move(read.value());
}

}  // namespace

std::vector<std::uint8_t> EncodeSettings(const VostrelGameConfig& config) {
    nrbf::Graph graph;
    // The texts are separate objects in the graph, so they are added first to obtain the
    // references that the root's value list needs; the boolean goes in directly.
    const auto title = graph.AddString(config.notificationTitle);
    const auto desc = graph.AddString(config.notificationDesc);
    graph.SetRoot(
        graph.Add(nrbf::ClassObject{SettingsInfo(), {title, desc, config.isInternetConnectionRequired}}));
    return Written(graph);
}

nrbf::Result<VostrelGameConfig> DecodeSettings(std::span<const std::uint8_t> bytes) {
    auto graph = ReadRoot(bytes, kSettingsClass);
    if (!graph) return graph.error();
    // Starts from the record's own default texts, which the reads below overwrite.
    VostrelGameConfig config;
    nrbf::MemberReader members(graph.value(), *graph.value().RootClass());
    members.Text("notificationTitle", config.notificationTitle);
    members.Text("notificationDesc", config.notificationDesc);
    members.Get("isInternetConnectionRequired", config.isInternetConnectionRequired);
    // The reader gathers trouble instead of returning it from each call, so one check after the
    // last read covers them all. On a problem the partly filled record is discarded and the caller
    // gets only the error.
    if (!members.problem().empty()) return nrbf::Error{members.problem(), 0};
    return config;
}

std::vector<std::uint8_t> EncodePlayerData(const PlayerData& d) {
    nrbf::Graph graph;
    const auto id = graph.AddString(d._playerId);
    const auto user = graph.AddString(d.userName);
    const auto walking = AddIntArray(graph, d._purchasedWalkingAnims);
    const auto running = AddIntArray(graph, d._purchasedRunningAnims);
    const auto skins = AddIntArray(graph, d._purchasedCharacterSkin);
    // The values follow PlayerDataInfo's order, not the order in which the objects were added.
    // Exchanging two neighbours of one type, such as _currentCoin and _currentDiamond, would still
    // compile and fit the declared types, but each number would be stored under the other's name.
    graph.SetRoot(graph.Add(nrbf::ClassObject{PlayerDataInfo(),
                                              {id,
                                               d._currentSkinId,
                                               d._currentWalkingId,
                                               d._currentRunningId,
                                               d._currentCoin,
                                               d._currentDiamond,
                                               user,
                                               d.isGuest,
                                               d._musicVolumeSettings,
                                               d._soundFXVolumeSettings,
                                               d._qualitySettingsIndex,
                                               d._joystickSettings,
                                               d._isNotificationOn,
                                               d._isLiked,
                                               d._isRated,
                                               d._highTravel,
                                               d._hightCoinEarned,
                                               d._highDiamondEarned,
                                               walking,
                                               running,
                                               skins}}));
    return Written(graph);
}

// The counterpart of EncodePlayerData. Each member is looked up by its name, so the order of the
// calls need not follow the file's; the accessor has to suit the declared type: Text for strings,
// IntArray for the three Int32 arrays, Get for the plain values.
nrbf::Result<PlayerData> DecodePlayerData(std::span<const std::uint8_t> bytes) {
    auto graph = ReadRoot(bytes, kPlayerDataClass);
    if (!graph) return graph.error();
    PlayerData d;
    nrbf::MemberReader m(graph.value(), *graph.value().RootClass());
    m.Text("_playerId", d._playerId);
    m.Get("_currentSkinId", d._currentSkinId);
    m.Get("_currentWalkingId", d._currentWalkingId);
    m.Get("_currentRunningId", d._currentRunningId);
    m.Get("_currentCoin", d._currentCoin);
    m.Get("_currentDiamond", d._currentDiamond);
    m.Text("userName", d.userName);
    m.Get("isGuest", d.isGuest);
    m.Get("_musicVolumeSettings", d._musicVolumeSettings);
    m.Get("_soundFXVolumeSettings", d._soundFXVolumeSettings);
    m.Get("_qualitySettingsIndex", d._qualitySettingsIndex);
    m.Get("_joystickSettings", d._joystickSettings);
    m.Get("_isNotificationOn", d._isNotificationOn);
    m.Get("_isLiked", d._isLiked);
    m.Get("_isRated", d._isRated);
    m.Get("_highTravel", d._highTravel);
    m.Get("_hightCoinEarned", d._hightCoinEarned);
    m.Get("_highDiamondEarned", d._highDiamondEarned);
    m.IntArray("_purchasedWalkingAnims", d._purchasedWalkingAnims);
    m.IntArray("_purchasedRunningAnims", d._purchasedRunningAnims);
    m.IntArray("_purchasedCharacterSkin", d._purchasedCharacterSkin);
    // Has to stay after the last read, or a problem with a later member would go unnoticed.
    if (!m.problem().empty()) return nrbf::Error{m.problem(), 0};
    return d;
}

}  // namespace Vostrel::SdkFiles
