/*
 * Feeds a crash test with data whose right value can be worked out from a number alone.
 * MakeWriterSteps builds four steps, and Write(generation) on a step derives its values from that
 * generation and saves them through a store or through the game's own code. After a kill, Check
 * derives the same values again for the committed and the in-flight generation of StepHistory and
 * compares them with what is on disk, so no expected data has to be kept. What counts as a legal
 * mixture differs per step, because each one commits differently. The skin and player file steps
 * share one process-wide data path and therefore set it before they call game code.
 */
#include <algorithm>
#include <chrono>
#include <functional>

#include "WriterStep.h"
#include "foundation/GameUtility.h"
#include "foundation/PlayerFile.h"
#include "platform/engine/Application.h"
#include "platform/files/Files.h"
#include "platform/image/Base64.h"
#include "platform/image/PngCodec.h"
#include "platform/runtime/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StoreInspector.h"
#include "simulator/GunVisualController.h"
#include "tests/simulator/GunTestSupport.h"

namespace {

using engine::LocalDateTime;
using engine::PreferenceStore;
using engine::SaveStore;
using Generation = std::optional<std::uint64_t>;  // none: before the first commit, nothing stored

// Each operation here can be undone, so different inputs give different outputs, and nearby seeds
// such as generations 4 and 5 still give unrelated bits. Writer and checker run in different
// processes, so the result must depend on x alone.
std::uint64_t Mix(std::uint64_t x) {  // splitmix64
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// size characters of Base64 alphabet, different for every (generation, salt).
std::string Text(std::uint64_t generation, std::uint64_t salt, std::size_t size) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text(size, '\0');
    // Seeds stay distinct as long as salt is below 1000003; a larger salt could meet the seed of
    // the next generation. The size is not part of the seed, so a shorter text is a prefix of a
    // longer one with the same generation and salt.
    std::uint64_t state = Mix(generation * 1000003u + salt);
    for (std::size_t i = 0; i < size; ++i) {
        // One state serves ten characters of six bits each, 60 of its 64 bits, and is then
        // replaced. For example, i = 23 uses bits 18 to 23 of the third state. A larger group
        // would shift past the end of the 64 bits.
        if (i % 10 == 0) state = Mix(state);
        text[i] = kAlphabet[(state >> (6 * (i % 10))) & 63];
    }
    return text;
}

// One key (or picture) of a step: how generation g writes it and whether the store holds g's value.
struct Item {
    std::string key;
    // Returns false only when the store reports a failure. Whether a true result also means
    // committed depends on the store: a save item commits on its own, a preference item waits for
    // the step's Save.
    std::function<bool(std::uint64_t)> write;
    // Called with none, it asks whether the key or picture is absent, which is the right state
    // before the first commit.
    std::function<bool(Generation)> holds;
};

// Either: the old and the new value are the same (a key absent from both generations, say), so the
// item says nothing about which generation the store holds.
enum class Holds { Old, New, Either, Neither };

std::string Describe(Generation g) {
    return g ? "generation " + std::to_string(*g) : "nothing";
}

// Tests the item against both generations instead of stopping at the first match, since a match
// with both proves nothing about order. With nothing committed and generation 1 in flight, the
// preference toggle is absent in both states and gives Either. Without a generation in flight, New
// and Either cannot come out.
Holds Classify(const Item& item, const StepHistory& history) {
    const bool old = item.holds(history.committed);
    const bool fresh = history.inFlight && item.holds(history.inFlight);
    if (old && fresh) return Holds::Either;
    if (old) return Holds::Old;
    if (fresh) return Holds::New;
    return Holds::Neither;
}

// Gives a value that differs from the argument, to be used as the default of a Load. If the
// expected value itself were the default, a store that lost the data and fell back on it would
// still pass. The fixed list differs from the saved ones because theirs start with "item ".
template <typename T>
T Another(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return !value;
    else if constexpr (std::is_same_v<T, std::string>)
        return value + "x";
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return {"another"};
    else if constexpr (std::is_same_v<T, LocalDateTime>)
        return value + engine::DateTimeTicks(1);
    else
        return value + 1;
}

// Builds an item from a pure function of the generation, which write and holds both call, so the
// two cannot drift apart. The lambdas keep a reference to store, which must outlive the item, but
// own copies of key and value.
template <typename T>
Item SaveItem(SaveStore& store, std::string key, std::function<T(std::uint64_t)> value) {
    return {key, [&store, key, value](std::uint64_t g) { return store.Save(key, value(g)); },
            [&store, key, value](Generation g) {
                if (!g) return !store.HasKey(key);
                const T wanted = value(*g);
                // HasKey tells a missing key from a stored one; the differing default then exposes
                // a load that did not return the stored value.
                return store.HasKey(key) && store.Load<T>(key, Another(wanted)) == wanted;
            }};
}

// The save store: every Save is its own commit, made in item order, so after a kill the items holding
// the generation in flight must come first (those after may still hold the last committed one).
class SaveStoreStep final : public WriterStep {
  public:
    // The order of items_ is the order of the commits, and Check relies on it. Some lambdas
    // capture this and others refer to store_, so the step must stay at its address;
    // MakeWriterSteps holds it by unique_ptr.
    explicit SaveStoreStep(const std::filesystem::path& folder) : folder_(folder), store_(folder) {
        using namespace std::chrono;
        items_.push_back(SaveItem<bool>(store_, "crash.bool", [](auto g) { return g % 2 == 1; }));
        items_.push_back(SaveItem<std::int32_t>(store_, "crash.int",
                                                [](auto g) { return static_cast<std::int32_t>(g * 7 + 1); }));
        // Generation 1 already needs more than 32 bits here, so a value cut to 32 bits on its way
        // through the store would be noticed.
        items_.push_back(SaveItem<std::int64_t>(
            store_, "crash.long", [](auto g) { return static_cast<std::int64_t>(g) * 10'000'000'019; }));
        items_.push_back(
            SaveItem<double>(store_, "crash.double", [](auto g) { return static_cast<double>(g) + 0.25; }));
        items_.push_back(SaveItem<LocalDateTime>(store_, "crash.date", [](auto g) {
            return LocalDateTime(local_days(year(2001) / 1 / 1)) + engine::DateTimeTicks(g * 10'000'001);
        }));
        items_.push_back(
            SaveItem<std::string>(store_, "crash.text", [](auto g) { return "text " + std::to_string(g); }));
        items_.push_back(SaveItem<std::vector<std::string>>(store_, "crash.list", [](auto g) {
            // The list has one to four entries, so its length changes as well as its content:
            // generation 6 gives "item 6" and two random texts, generation 8 gives "item 8" alone.
            std::vector<std::string> list{"item " + std::to_string(g)};
            for (std::uint64_t i = 0; i < g % 4; ++i) list.push_back(Text(g, i, 8));
            return list;
        }));
        // Sizes run from 32 KiB to 288 KiB in steps of 64 KiB, so an overwrite may grow or shrink
        // the value. Generation 7 writes 32 + 2 * 64 = 160 KiB.
        items_.push_back(SaveItem<std::string>(
            store_, "crash.big", [](auto g) { return Text(g, 1, 32 * 1024 + (g % 5) * 64 * 1024); }));
        const std::string picture = "crash_capture.png";
        // These bytes are plain text and no real PNG; the item only asks that the store return
        // them byte for byte. Generation 5 gives 16 + 2 * 16 = 48 KiB.
        const auto pictureBytes = [](std::uint64_t g) {
            const std::string text = Text(g, 2, 16 * 1024 + (g % 3) * 16 * 1024);
            return std::vector<std::uint8_t>(text.begin(), text.end());
        };
        items_.push_back(
            {picture,
             [this, picture, pictureBytes](auto g) { return store_.SaveImage(picture, pictureBytes(g)); },
             [this, picture, pictureBytes](Generation g) {
                 const auto bytes = store_.LoadImage(picture);
                 return g ? bytes == pictureBytes(*g) : !bytes.has_value();
             }});
    }

    std::string_view Name() const override { return "save_store"; }

    bool Write(std::uint64_t generation) override {
        // Stops at the first failure, so the items after it keep their earlier values. That is the
        // same old-after-new pattern a kill leaves behind.
        for (const auto& item : items_)
            if (!item.write(generation)) return false;
        return true;
    }

    std::string Check(const StepHistory& history) const override {
        if (!store_.IsOpen()) return "the save store does not open";
        // Turns false at the first item that still holds the old value; a new value after that
        // means a later commit survived while an earlier one was lost. With 4 committed and 5 in
        // flight, new, new, old, old passes and new, old, new fails. An Either item leaves the
        // flag alone.
        bool newAllowed = true;
        for (const auto& item : items_) {
            const Holds holds = Classify(item, history);
            if (holds == Holds::Neither)
                return item.key + " holds neither " + Describe(history.committed) + " nor " +
                       Describe(history.inFlight);
            if (holds == Holds::New && !newAllowed)
                return item.key + " holds " + Describe(history.inFlight) + " but an earlier key lost it";
            if (holds == Holds::Old && history.inFlight) newAllowed = false;
        }
        // The files must not keep what the interrupted picture write left behind.
        std::error_code ec;
        std::size_t pictures = 0;
        // With the error code overload a folder that cannot be opened, for instance one that does
        // not exist yet, gives an empty loop and a count of zero instead of an exception.
        for (const auto& entry :
             std::filesystem::directory_iterator(folder_ / SaveStore::kPictureFolderName, ec)) {
            ++pictures;
            if (entry.path().filename() != "crash_capture.png")
                return "stray picture file " + entry.path().string();
        }
        const auto inspection = engine::InspectSaveStore(folder_);
        if (!inspection.json) return "inspection fails: " + inspection.error;
        // The inspector must report as many pictures as the folder really holds, so its view is
        // tested on a store that went through a kill.
        if ((*inspection.json)["pictures"].size() != pictures) return "inspection misses pictures";
        return {};
    }

  private:
    std::filesystem::path folder_;
    mutable SaveStore store_;
    std::vector<Item> items_;
};

// Adapts a setter that returns nothing to the Item form. The true it returns says only that the
// setter was called; a failed commit shows in the result of Save in Write. For none the key must
// be absent, so the holds passed in sees real generations only.
Item PreferenceItem(const PreferenceStore& store, std::string key, std::function<void(std::uint64_t)> write,
                    std::function<bool(std::uint64_t)> holds) {
    return {key,
            [write](std::uint64_t g) {
                write(g);
                return true;
            },
            [&store, key, holds](Generation g) { return g ? holds(*g) : !store.HasKey(key); }};
}

// The preference store: a generation is one Save, so after a kill every key holds the same one.
class PreferenceStoreStep final : public WriterStep {
  public:
    explicit PreferenceStoreStep(const std::filesystem::path& folder) : folder_(folder), store_(folder) {
        for (int i = 0; i < 3; ++i) {
            const std::string key = "crash.pref.text" + std::to_string(i);
            items_.push_back(PreferenceItem(
                store_, key, [this, key, i](auto g) { store_.SetString(key, Text(g, 10 + i, 40)); },
                [this, key, i](auto g) {
                    return store_.HasKey(key) && store_.GetString(key) == Text(g, 10 + i, 40);
                }));
        }
        items_.push_back(PreferenceItem(
            store_, "crash.pref.int",
            [this](auto g) { store_.SetInt("crash.pref.int", static_cast<std::int32_t>(g)); },
            [this](auto g) { return store_.GetInt("crash.pref.int", -1) == static_cast<std::int32_t>(g); }));
        items_.push_back(PreferenceItem(
            store_, "crash.pref.float",
            [this](auto g) { store_.SetFloat("crash.pref.float", static_cast<float>(g) / 4); },
            [this](auto g) { return store_.GetFloat("crash.pref.float", -1) == static_cast<float>(g) / 4; }));
        // Present in even generations only, so deletions are committed and checked too.
        items_.push_back(PreferenceItem(
            store_, "crash.pref.toggle",
            [this](auto g) {
                // Generation 6 stores "6" and generation 7 removes the key. A deletion that was
                // lost would leave "6" beside the other keys of generation 7, and Check would
                // report the mixture.
                if (g % 2 == 0)
                    store_.SetString("crash.pref.toggle", std::to_string(g));
                else
                    store_.DeleteKey("crash.pref.toggle");
            },
            [this](auto g) {
                return g % 2 == 0 ? store_.GetString("crash.pref.toggle") == std::to_string(g)
                                  : !store_.HasKey("crash.pref.toggle");
            }));
        // A painted skin: megabytes of Base64 every fourth generation.
        items_.push_back(PreferenceItem(
            store_, "crash.skin", [this](auto g) { store_.SetString("crash.skin", SkinText(g)); },
            [this](auto g) { return store_.GetString("crash.skin") == SkinText(g); }));
    }

    std::string_view Name() const override { return "preferences"; }

    bool Write(std::uint64_t generation) override {
        // Now and then everything goes and comes back in the same commit.
        if (generation % 7 == 0) store_.DeleteAll();
        for (const auto& item : items_) item.write(generation);
        return store_.Save();
    }

    std::string Check(const StepHistory& history) const override {
        if (!store_.IsOpen()) return "the preference store does not open";
        // Takes the verdict of the first item that can tell the generations apart; every later one
        // must agree. Unlike in the save store, old beside new is wrong in either order here,
        // because all keys share one commit.
        std::optional<Holds> all;
        for (const auto& item : items_) {
            const Holds holds = Classify(item, history);
            if (holds == Holds::Neither)
                return item.key + " holds neither " + Describe(history.committed) + " nor " +
                       Describe(history.inFlight);
            if (holds == Holds::Either) continue;
            if (all && *all != holds) return item.key + " holds another generation than the keys before it";
            all = holds;
        }
        // If no item could tell, the committed generation is taken.
        const Generation held = all == Holds::New ? history.inFlight : history.committed;
        // Odd generations lack the toggle, so the seven items leave seven keys for an even
        // generation, six for an odd one and none before the first commit. The count finds extra
        // keys that no item looks at. A new item that is absent in some generations needs its own
        // term here.
        const std::size_t expectedKeys = !held ? 0 : items_.size() - (*held % 2 == 0 ? 0 : 1);
        const auto inspection = engine::InspectPreferenceStore(folder_);
        if (!inspection.json) return "inspection fails: " + inspection.error;
        if ((*inspection.json)["entries"].size() != expectedKeys)
            return "the store holds " + std::to_string((*inspection.json)["entries"].size()) + " keys, not " +
                   std::to_string(expectedKeys);
        return {};
    }

  private:
    static std::string SkinText(std::uint64_t g) {
        // Generation 8 gives 4 MiB of text and generation 9 gives 65536 + 9 characters, so a huge
        // value is regularly replaced by a small one and back.
        return Text(g, 20, g % 4 == 0 ? 4 * 1024 * 1024 : 64 * 1024 + g);
    }

    std::filesystem::path folder_;
    mutable PreferenceStore store_;
    std::vector<Item> items_;
};

// The player file: each save replaces the whole file, so after a kill it must decode as exactly the
// committed generation or the one in flight.
class PlayerFileStep final : public WriterStep {
  public:
    explicit PlayerFileStep(const std::filesystem::path& folder) : folder_(folder) {}

    std::string_view Name() const override { return "player_file"; }

    bool Write(std::uint64_t generation) override {
        // Set on every call, because SkinStep points the same process-wide path at its own folder
        // in between.
        engine::Application::SetPersistentDataPath(folder_.string());
        return Ozmira::GameUtility::SavePlayerData(Record(generation));
    }

    std::string Check(const StepHistory& history) const override {
        const std::string path = (folder_ / "player.vostrel").string();
        const auto file = engine::ReadWholeFile(path, Ozmira::PlayerFile::kMaxFileBytes);
        // A missing file is fine only while nothing was committed, even if a first save was in
        // flight. Later saves replace an existing file, so its absence then means lost data.
        if (file.status == engine::FileReadStatus::NotFound)
            return history.committed ? "the player file of " + Describe(history.committed) + " is gone" : "";
        if (file.status != engine::FileReadStatus::Ok) return "player file unreadable: " + file.message;
        // The raw file is decoded and compared before the game's loader runs, so the verdict rests
        // on what the kill left and not on anything the loader may change.
        const auto record = Ozmira::PlayerFile::Decode(file.bytes);
        if (!record) return "player file damaged: " + record.error().message;
        const auto holds = [&](Generation g) { return g && record.value() == Record(*g); };
        if (!holds(history.committed) && !holds(history.inFlight))
            return "player file holds neither " + Describe(history.committed) + " nor " +
                   Describe(history.inFlight);
        // The game's start-up clears what the kill left of a save.
        engine::Application::SetPersistentDataPath(folder_.string());
        if (!Ozmira::GameUtility::LoadPlayerData()) return "the player file does not load";
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            if (entry.path().filename().string().starts_with(".tmp-player.vostrel"))
                return "the start-up left " + entry.path().string();
        return "";
    }

  private:
    static UserData Record(std::uint64_t generation) {
        UserData data;
        data.playerGold = static_cast<double>(generation);
        data.playerName = Text(generation, 7, 300);
        // The remainder keeps the level within 32 bits for any generation; gold and name still
        // tell generations apart that are 100000 apart.
        data.maxLevel = static_cast<std::int32_t>(generation % 100000);
        // The map has 1 to 20 entries, so the file's length varies too: generation 25 writes six.
        // Salts from 100 up keep the keys apart from the name's salt 7.
        for (std::uint64_t i = 0; i < 1 + generation % 20; ++i)
            data.questValue[Text(generation, 100 + i, 12)] = static_cast<double>(i);
        return data;
    }

    std::filesystem::path folder_;
};

// A painted skin, saved as the painting scene saves one: every part's texture, then the gun's list. After
// a kill every skin the list names must have every part's texture, each the picture of its own
// generation, and the skin of the last committed generation must be listed.
class SkinStep final : public WriterStep {
  public:
    explicit SkinStep(const std::filesystem::path& folder)
        : folder_(folder / "skins"),
          gun_(guntest::MakeTestGun({.key = "crash_gun",
                                     .magazine = false,
                                     .muzzle = false,
                                     .parts = {"Body", "Grip", "Barrel"}})) {}

    std::string_view Name() const override { return "skin"; }

    bool Write(std::uint64_t generation) override {
        // The game's own stores, in a data folder of the skin's own (the other steps count their keys).
        engine::Application::SetPersistentDataPath(folder_.string());
        // Built once, at the first Write, and reused afterwards. A process that only calls Check
        // never gets here, so Check must not use visual_ or world_.
        if (!visual_) {
            world_ = std::make_unique<engine::Runtime>();
            gun_->Initialize();
            visual_ = gun_->pref.Instantiate()->GetComponent<GunVisualController>();
            visual_->Initialize(gun_, false);
        }
        const auto& parts = visual_->PaintableTextures();
        // The index i is the link to Check, which expects texture i under the name kParts[i].
        for (std::size_t i = 0; i < parts.size(); ++i)
            parts[i]->Replace(Picture(generation, i), engine::Color::White());
        if (!gun_->AddPaintedSkin(SkinName(generation), *visual_)) return false;
        // Only the last few skins stay listed; an older one leaves the list before its textures go.
        if (generation > kListed) {
            gun_->RemoveSkin(SkinName(generation - kListed));
            visual_->DeleteSkin(SkinName(generation - kListed));
        }
        return true;
    }

    std::string Check(const StepHistory& history) const override {
        // Starts again for each Check. After an early return it holds the number of skins found
        // whole up to that point.
        whole_ = 0;
        // Opens the two stores directly on the folder, so the check reads what is on disk without
        // going through the game's skin code.
        const engine::SaveStore saves(folder_);
        const engine::PreferenceStore prefs(folder_);
        const auto listed = saves.Load<std::vector<std::string>>(gun_->AllSkinKeyName + gun_->keyName);
        const auto isListed = [&](const std::string& name) {
            return std::find(listed.begin(), listed.end(), name) != listed.end();
        };
        if (history.committed && !isListed(SkinName(*history.committed)))
            return "the skin of " + Describe(history.committed) + " is not listed";
        // A skin in flight may be listed already, as long as its textures are complete; a number
        // above both generations cannot come from this history.
        const std::uint64_t newest = std::max(history.committed.value_or(0), history.inFlight.value_or(0));
        for (const std::string& name : listed) {
            // Reads the number behind the last underscore, so "crash_gun_skin_12" gives 12.
            // SkinName must keep the number at the end.
            const std::uint64_t generation = std::stoull(name.substr(name.rfind('_') + 1));
            if (generation > newest) return name + " is listed but was never written";
            for (std::size_t i = 0; i < kParts.size(); ++i) {
                // The key is the part followed by the skin name, such as "Bodycrash_gun_skin_12".
                // A listed skin without its texture means the list was stored before the picture
                // it depends on.
                const std::string text = prefs.GetString(kParts[i] + name);
                if (text.empty()) return name + " is listed without the texture of " + kParts[i];
                const auto png = engine::Base64Decode(text);
                if (!png) return name + " holds no Base64 for " + kParts[i];
                const auto picture = engine::DecodePng(*png);
                if (!picture || !(*picture == Picture(generation, i)))
                    return name + " has another picture for " + kParts[i];
            }
            ++whole_;
        }
        const std::string current =
            saves.Load<std::string>(gun_->CurrentSkinName + gun_->keyName, gun_->keyName);
        // The gun's own key name is the default and stands for no painted skin, so it needs no
        // entry in the list.
        if (current != gun_->keyName && !isListed(current))
            return "the current skin " + current + " is not listed";
        return {};
    }

    std::size_t WholeSetsChecked() const override { return whole_; }

  private:
    static constexpr std::uint64_t kListed = 2;
    static constexpr int kSide = 128;
    // Must match the parts given to MakeTestGun in the constructor, in names and in order, since
    // Write goes by index and Check by name.
    inline static const std::vector<std::string> kParts = {"Body", "Grip", "Barrel"};

    static std::string SkinName(std::uint64_t generation) {
        return "crash_gun_skin_" + std::to_string(generation);
    }

    // Noise, so that encoding takes as long as a real painted texture's.
    static engine::Texture2D Picture(std::uint64_t generation, std::size_t part) {
        engine::Texture2D picture(kSide, kSide);
        // Multiplying by 131 keeps the seeds of the three parts apart from those of other
        // generations: generation 5 uses 655, 656 and 657, generation 6 starts at 786.
        std::uint64_t state = Mix(generation * 131 + part);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                state = Mix(state);
                picture.SetPixel32(x, y,
                                   {static_cast<std::uint8_t>(state), static_cast<std::uint8_t>(state >> 8),
                                    static_cast<std::uint8_t>(state >> 16), 255});
            }
        return picture;
    }

    std::filesystem::path folder_;
    std::shared_ptr<GunSO> gun_;
    std::unique_ptr<engine::Runtime> world_;
    GunVisualController* visual_ = nullptr;
    mutable std::size_t whole_ = 0;
};

}  // namespace

// The writer and the checker must both build their steps here with the same folder, since names,
// keys and subfolders come from these constructors. The save and preference stores are constructed
// at once, while the skin step builds its world only when it first writes.
std::vector<std::unique_ptr<WriterStep>> MakeWriterSteps(const std::filesystem::path& folder) {
    std::vector<std::unique_ptr<WriterStep>> steps;
    // The skin first: the other steps take longer than most kills leave a writer.
    steps.push_back(std::make_unique<SkinStep>(folder));
    steps.push_back(std::make_unique<SaveStoreStep>(folder));
    steps.push_back(std::make_unique<PreferenceStoreStep>(folder));
    steps.push_back(std::make_unique<PlayerFileStep>(folder));
    return steps;
}
