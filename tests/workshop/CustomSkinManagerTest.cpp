/*
 * Runs the gun painting scene end to end: tools, undo, checkpoints, saves and the names given to
 * saved skins. Tests boot a scene with a gun, open the manager, paint strokes on numbered parts,
 * and compare part textures, flags and stored preferences. A parameterised table covers sequences
 * of steps, and the name tests replace the manager's random source and rely on a clock that stands
 * still. Two kinds of saving must be kept apart: SaveSkin stores a working copy that undo returns
 * to, while SaveSkinToCategory adds a named skin to the gun.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "PaintingFixture.h"
#include "content/workshop/SkinSources.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"
#include "workshop/SkinShopButton.h"

using namespace painttest;
using engine::PreferenceStore;

namespace {

// Adds to the painting scene a record of gun spawns and short ways to ask which tools are on. The
// spawn record builds up over every opening in a test, so a test that counts spawns clears it
// first.
struct SkinManager : PaintingScene {
    std::vector<std::pair<std::shared_ptr<GunSO>, GunVisualController*>> spawns;
    // Declared after spawns, so it is destroyed before the vector its callback writes to.
    engine::Event<std::shared_ptr<GunSO>, engine::Handle<GunVisualController>>::Subscription
        spawnSubscription = CustomSkinManager::OnSpawnGun.SubscribeScoped(
            [this](std::shared_ptr<GunSO> g, engine::Handle<GunVisualController> v) {
                spawns.emplace_back(std::move(g), v.get());
            });

    bool Active(const char* tool) const {
        // A tool that cannot be found counts as off, the same as one that is inactive.
        const GameObject* object = GameObject::Find(std::string("CustomSkinManager/") + tool);
        return object && object->activeSelf();
    }
    std::set<std::string> ActiveTools() const {
        std::set<std::string> on;
        for (const char* tool : {"PaintSphere", "PaintDecal", "PaintReplace"})
            if (Active(tool)) on.insert(tool);
        return on;
    }
    PreferenceStore& Prefs() const { return PreferenceStore::Shared(); }
};

TEST_F(SkinManager, OpensOnTheCurrentSkinInPreviewWithNoToolAndNoWorkingCopy) {
    // The gun wears a saved skin, and an earlier visit left a working copy.
    Boot();
    Open();
    Stroke(1, {255, 0, 0, 255});
    // Two steps are needed: the visual stores the painted textures under the name, and the gun is
    // told that it owns a skin of that name.
    Visual().SaveSkin("mine");
    gun->AddSkin("mine");
    // Booting again with the same gun makes the next opening start from the saved skin rather than
    // from the live paint.
    Boot(gun);
    // Planted by hand in the form the loop below checks, part name followed by painting_key, so
    // that opening has something to clear.
    Prefs().SetString("Bodypainting_key", "left over");
    // Drops the spawn recorded by the first opening, so the count of one below belongs to the
    // second.
    spawns.clear();
    Open();

    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::Preview);
    EXPECT_TRUE(ActiveTools().empty());
    for (const std::string& part : PartNames()) EXPECT_FALSE(Prefs().HasKey(part + "painting_key")) << part;
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].first, gun);
    EXPECT_EQ(spawns[0].second, &Visual());
    EXPECT_EQ(&Visual().transform().parent()->gameObject(), GameObject::Find("GunHolder"));
    // The current skin shows: the painted part, the others as authored.
    EXPECT_EQ(Paint(1), Texture2D(kPartSide, kPartSide, {255, 0, 0, 255}));
    EXPECT_EQ(Paint(0), Authored()[0]);
    EXPECT_TRUE(Manager().IsSkinSaved());
    EXPECT_FALSE(Visual().StateModify());
}

// ---- tools -----------------------------------------------------------------------------------------------

struct ToolCase {
    // One way to change the manager's state, with the state and tools expected after it. The call
    // gets both a colour and a sticker and uses what it needs, so all cases fit one signature.
    const char* name;
    std::function<void(CustomSkinManager&, const PaintingColorSO&, const StickerSO&)> call;
    CustomSkinStates state;
    std::set<std::string> active;
};

TEST_F(SkinManager, EachStateSwitchesOnExactlyItsTool) {
    Boot();
    Open();
    const auto& color = *content::PaintingColors().at(2);
    const auto& sticker = *content::Stickers().at(1);
    const std::vector<ToolCase> cases = {
        {"colour",
         [](auto& m, auto& c, auto&) { m.SettingPaintColor(c); },
         CustomSkinStates::ColorMode,
         {"PaintSphere"}},
        {"colour and size",
         [](auto& m, auto& c, auto&) { m.SettingPaintColor(c, 2); },
         CustomSkinStates::ColorMode,
         {"PaintSphere"}},
        {"sticker",
         [](auto& m, auto&, auto& s) { m.SettingPaintDecal(s); },
         CustomSkinStates::StickerMode,
         {"PaintDecal"}},
        {"replace",
         [](auto& m, auto& c, auto&) { m.SettingPaintReplaceColor(c); },
         CustomSkinStates::ReplaceColorMode,
         {"PaintReplace"}},
        {"main menu", [](auto& m, auto&, auto&) { m.MainMenuState(); }, CustomSkinStates::Preview, {}},
    };
    // Every case after every other, so no state leaks into the next.
    for (const ToolCase& before : cases) {
        // Five cases give 25 ordered pairs, including a case followed by itself, such as choosing
        // a colour twice.
        for (const ToolCase& after : cases) {
            before.call(Manager(), color, sticker);
            after.call(Manager(), color, sticker);
            EXPECT_EQ(Manager().CustomSkinStates(), after.state) << before.name << " then " << after.name;
            EXPECT_EQ(ActiveTools(), after.active) << before.name << " then " << after.name;
        }
    }
    // Switching all off keeps the state; the state's tool comes back on.
    Manager().SettingPaintDecal(sticker);
    Manager().DisableAllTools();
    EXPECT_TRUE(ActiveTools().empty());
    EXPECT_EQ(Manager().CustomSkinStates(), CustomSkinStates::StickerMode);
    // Rebuilds the active tool from the stored state, so it can follow DisableAllTools without the
    // sticker being chosen again.
    Manager().SetupToolWithState();
    EXPECT_EQ(ActiveTools(), std::set<std::string>{"PaintDecal"});
}

TEST_F(SkinManager, ToolsTakeTheChosenColourSizeAndSticker) {
    Boot();
    Open();
    const auto& red = *content::PaintingColors().at(0);
    const auto& blue = *content::PaintingColors().at(6);
    const auto& sticker = *content::Stickers().at(3);

    Manager().SettingPaintColor(red, 2);
    EXPECT_EQ(Manager().paintSphere->color, red.color);
    EXPECT_EQ(Manager().paintSphere->transform().localScale(), (Vec3{2, 2, 2}));
    // A colour without a size keeps the brush as it was.
    Manager().SettingPaintColor(blue);
    EXPECT_EQ(Manager().paintSphere->color, blue.color);
    EXPECT_EQ(Manager().paintSphere->transform().localScale(), (Vec3{2, 2, 2}));
    // An explicit size of 1 must shrink the brush again, which shows that size 1 is not treated as
    // no size given.
    Manager().SettingPaintColor(red, 1);
    EXPECT_EQ(Manager().paintSphere->transform().localScale(), (Vec3{1, 1, 1}));

    Manager().SettingPaintDecal(sticker);
    ASSERT_TRUE(Manager().paintDecal->texture);
    // Compares the pixels and not the pointers, so the tool may hold its own copy of the sticker's
    // texture.
    EXPECT_EQ(*Manager().paintDecal->texture, *sticker.icon->Texture());

    Manager().SettingPaintReplaceColor(blue);
    EXPECT_EQ(Manager().paintReplace->color, blue.color);
    // Choosing a replace colour leaves the sphere's colour alone.
    EXPECT_EQ(Manager().paintSphere->color, red.color);
}

// ---- flags, checkpoints, undo, reset and saves -----------------------------------------------------------

constexpr Color32 kFirst{250, 10, 10, 255};
constexpr Color32 kSecond{10, 10, 250, 255};
// Painted on part 1 before the tested steps, which leave that part alone, so it shows whether a
// step returned to the opening skin or to the authored texture.
constexpr Color32 kOpening{200, 200, 0, 255};
// What part 0 shows once the gun's first default skin is put on.
constexpr Color32 kCamo{20, 160, 40, 255};

// The actions a table row can chain. Checkpoint stores the working copy without adding a skin to
// the gun, and Save adds a skin without touching the working copy.
enum class Step { PaintFirst, PaintSecond, Checkpoint, Undo, Reset, Save, DefaultSkin };

// What every part shows: [part] = colour; nullopt = as authored.
using Look = std::vector<std::optional<Color32>>;

// A row of the table: the steps to run and what must hold after the last one. The flags are not
// opposites: an undo leaves both saved and stateModify false, because the paint is back at its
// earlier state but still not saved as a skin.
struct FlagCase {
    const char* name;
    std::vector<Step> steps;
    bool saved;
    bool stateModify;
    // An undo with nothing to take back runs no callback, so undoing twice in a row counts 1.
    int callbacks;  // undo callbacks run
    Look look;
    bool workingCopy;  // the working copy is stored
    // Counted from after the opening, so the opening skin itself is not included.
    size_t newSkins;   // skins added to the gun
};

// The gun opens wearing a skin that paints part 1, so an undo without a checkpoint shows whether it
// returns to the unpainted texture rather than to the opening skin. Painting is of part 0 only.
struct Flags : SkinManager, ::testing::WithParamInterface<FlagCase> {
    int callbacks = 0;

    // Boots twice: the first visit paints and stores the opening skin, the second opens the same
    // gun wearing it. Flags and checkpoints of the first visit therefore do not reach the tested
    // steps.
    void OpenOnSkin() {
        Boot();
        Open();
        Stroke(1, kOpening);
        Visual().SaveSkin("opening");
        gun->AddSkin("opening");
        Boot(gun);
        Open();
        // ASSERT macros return from the function they stand in, so this helper has to return void.
        ASSERT_EQ(Paint(1), Texture2D(kPartSide, kPartSide, kOpening));
    }

    // Carries out one step through the same calls the interface would use, then lets frames pass
    // so that delayed work is finished before the next step begins.
    void Run(Step step) {
        switch (step) {
            case Step::PaintFirst:
                Stroke(0, kFirst);
                break;
            case Step::PaintSecond:
                Stroke(0, kSecond);
                break;
            case Step::Checkpoint:
                Manager().SaveSkin();
                break;
            case Step::Undo:
                Manager().ClearCurrentStep([this] { ++callbacks; });
                break;
            case Step::Reset:
                Manager().ResetAll();
                break;
            case Step::Save:
                Manager().SaveSkinToCategory();
                break;
            case Step::DefaultSkin:
                // Unlocking puts the default skin on the visual and adds it to the gun. The event
                // then tells the manager, which stores the new look as its working copy and marks
                // it saved, so the order matters.
                gun->UnlockDefaultSkin(gun->defaultSkinDatas[0], Visual());
                SkinShopButton::OnSelectSkin.Raise();
                break;
        }
        // An undo callback arrives at the second end of frame, so three frames are enough for it
        // to be counted.
        Frames(3);
    }
};

TEST_P(Flags, FollowTheTable) {
    const FlagCase& c = GetParam();
    OpenOnSkin();
    // Read after OpenOnSkin, which adds a skin of its own.
    const size_t skinsBefore = gun->skinNames.size();
    for (Step step : c.steps) Run(step);

    EXPECT_EQ(Manager().IsSkinSaved(), c.saved);
    EXPECT_EQ(Visual().StateModify(), c.stateModify);
    EXPECT_EQ(callbacks, c.callbacks);
    for (size_t i = 0; i < c.look.size(); ++i) {
        // An empty entry in the row means the part must match its authored texture exactly.
        const Texture2D expected = c.look[i] ? Texture2D(kPartSide, kPartSide, *c.look[i]) : Authored()[i];
        EXPECT_EQ(Paint(i), expected) << "part " << i;
    }
    // The working copy is stored for all parts together, so a part that was never painted must
    // have its key as well.
    for (const std::string& part : PartNames())
        EXPECT_EQ(Prefs().HasKey(part + "painting_key"), c.workingCopy) << part;
    EXPECT_EQ(gun->skinNames.size() - skinsBefore, c.newSkins);
}

// An empty optional, used in the rows for a part that shows its authored texture.
const std::optional<Color32> kAuthored;

// Values follow the field order of FlagCase. In "undo to the checkpoint", part 0 is painted
// kFirst, stored, then painted kSecond; the undo brings back kFirst and runs one callback. In
// "undo right after a checkpoint" nothing has changed since, so no callback runs. Reset returns
// even part 1 to its authored texture and drops the working copy. In "default skin, paint, undo"
// the default skin became the working copy, so the undo stops at kCamo and not at the authored
// texture.
INSTANTIATE_TEST_SUITE_P(
    Table, Flags,
    ::testing::Values(
        FlagCase{"paint", {Step::PaintFirst}, false, true, 0, {kFirst, kOpening, kAuthored}, false, 0},
        // No checkpoint yet in this visit: every part returns to its unpainted texture.
        FlagCase{"undo without checkpoint",
                 {Step::PaintFirst, Step::Undo},
                 false,
                 false,
                 1,
                 {kAuthored, kAuthored, kAuthored},
                 false,
                 0},
        FlagCase{"undo twice",
                 {Step::PaintFirst, Step::Undo, Step::Undo},
                 false,
                 false,
                 1,
                 {kAuthored, kAuthored, kAuthored},
                 false,
                 0},
        FlagCase{"undo with nothing painted",
                 {Step::Undo},
                 true,
                 false,
                 0,
                 {kAuthored, kOpening, kAuthored},
                 false,
                 0},
        FlagCase{"undo to the checkpoint",
                 {Step::PaintFirst, Step::Checkpoint, Step::PaintSecond, Step::Undo},
                 false,
                 false,
                 1,
                 {kFirst, kOpening, kAuthored},
                 true,
                 0},
        FlagCase{"undo right after a checkpoint",
                 {Step::PaintFirst, Step::Checkpoint, Step::Undo},
                 false,
                 false,
                 0,
                 {kFirst, kOpening, kAuthored},
                 true,
                 0},
        FlagCase{"reset after painting",
                 {Step::PaintFirst, Step::Checkpoint, Step::Reset},
                 false,
                 false,
                 0,
                 {kAuthored, kAuthored, kAuthored},
                 false,
                 0},
        FlagCase{"reset on a fresh gun",
                 {Step::Reset},
                 true,
                 false,
                 0,
                 {kAuthored, kAuthored, kAuthored},
                 false,
                 0},
        FlagCase{
            "save", {Step::PaintFirst, Step::Save}, true, false, 0, {kFirst, kOpening, kAuthored}, false, 1},
        FlagCase{"save twice",
                 {Step::PaintFirst, Step::Save, Step::Save},
                 true,
                 false,
                 0,
                 {kFirst, kOpening, kAuthored},
                 false,
                 2},
        // A save leaves the working copy at the last checkpoint, and undo does not touch the saved flag.
        FlagCase{"save, paint, undo",
                 {Step::PaintFirst, Step::Checkpoint, Step::Save, Step::PaintSecond, Step::Undo},
                 false,
                 false,
                 1,
                 {kFirst, kOpening, kAuthored},
                 true,
                 1},
        FlagCase{"default skin",
                 {Step::PaintFirst, Step::DefaultSkin},
                 true,
                 false,
                 0,
                 {kCamo, kOpening, kAuthored},
                 true,
                 1},
        FlagCase{"default skin, paint, undo",
                 {Step::DefaultSkin, Step::PaintSecond, Step::Undo},
                 false,
                 false,
                 1,
                 {kCamo, kOpening, kAuthored},
                 true,
                 1}),
    [](const ::testing::TestParamInfo<FlagCase>& info) {
        // Test names may hold only letters, digits and underscores, and must differ within the
        // suite. Other characters become underscores one by one, so "save, paint, undo" turns into
        // save__paint__undo.
        std::string name;
        // The cast below is needed because isalnum is undefined for negative char values.
        for (const char ch : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(SkinManager, TheUndoCallbackRunsTwoEndsOfFrameLater) {
    Boot();
    Open();
    Stroke(0, kFirst);
    int calls = 0;
    Manager().ClearCurrentStep([&] { ++calls; });
    // Asked outside a frame: the first end of frame is that of the next frame.
    world->Step(kDt);
    EXPECT_EQ(calls, 0);
    world->Step(kDt);
    EXPECT_EQ(calls, 1);
    // The extra frames show that the callback runs once and is not repeated.
    world->RunFrames(5, kDt);
    EXPECT_EQ(calls, 1);
}

TEST_F(SkinManager, ADisabledManagerIgnoresDefaultSkins) {
    Boot();
    Open();
    Stroke(0, kFirst);
    // Once inactive, the manager must not react to the event: the stroke stays marked as modified
    // and no working copy is stored, unlike in the "default skin" row of the table.
    Manager().gameObject().SetActive(false);
    SkinShopButton::OnSelectSkin.Raise();
    EXPECT_TRUE(Visual().Modified());
    for (const std::string& part : PartNames()) EXPECT_FALSE(Prefs().HasKey(part + "painting_key"));
}

// ---- skin names ------------------------------------------------------------------------------------------

struct Names : SkinManager {
    // Numbers the replaced random source hands out, front first. The last one stays in the queue
    // and is repeated.
    std::deque<int> draws;
    // The bounds of each draw the manager asked for, in order.
    std::vector<std::pair<int, int>> ranges;

    // Opens a gun with the given key and then swaps in the scripted draws. The key is the first
    // part of the names the manager makes.
    void OpenWithDraws(std::deque<int> scripted, const std::string& key = "tg") {
        Boot(MakePaintGun(key));
        Open();
        draws = std::move(scripted);
        // With {5, 5, 5, 7} the draws are 5, 5, 5, 7, 7 and so on; an empty script gives 0. The
        // bounds are recorded but not applied, so a script must itself stay within 0 to 998.
        Manager().randomRange = [this](int lo, int hi) {
            ranges.emplace_back(lo, hi);
            const int v = draws.empty() ? 0 : draws.front();
            if (draws.size() > 1) draws.pop_front();
            return v;
        };
    }
};

TEST_F(Names, AreTheKeyTheLocalTicksAndADrawFromZeroTo998) {
    OpenWithDraws({417});
    Stroke(0, kFirst);
    Manager().SaveSkinToCategory();
    const std::string name = std::string("tg") + kFixedTicks + "_417";
    ASSERT_EQ(gun->skinNames.size(), 1u);
    EXPECT_EQ(gun->skinNames.back(), name);
    EXPECT_EQ(gun->currentSkin, name);
    ASSERT_FALSE(ranges.empty());
    // The upper bound is exclusive, so 998 is the highest number a draw can give.
    EXPECT_EQ(ranges[0], (std::pair<int, int>{0, 999}));
    // Saving stores each part under its part name followed by the skin name, including parts that
    // were not painted.
    for (const std::string& part : PartNames()) EXPECT_TRUE(Prefs().HasKey(part + name)) << part;
}

TEST_F(Names, FollowTheLocalTimeZone) {
    // POSIX rules count the offset westward, so XST-2 is two hours ahead of UTC. The clock keeps
    // the fixed wall time and only the zone changes.
    engine::LocalClock::SetCurrent(
        std::make_shared<engine::LocalClock>(wall, *engine::TimeZone::FromPosixRule("XST-2")));
    OpenWithDraws({5});
    Manager().SaveSkinToCategory();
    // Two hours ahead of UTC: 2 x 3600 x 10^7 ticks more.
    EXPECT_EQ(gun->skinNames.back(), "tg638356040000000000_5");
}

TEST_F(Names, RunAKeyEndingInADigitStraightIntoTheTicks) {
    // There is no separator between key and ticks, only an underscore before the draw, so the
    // digits of 47 run into the time.
    OpenWithDraws({0}, "ak47");
    Manager().SaveSkinToCategory();
    EXPECT_EQ(gun->skinNames.back(), std::string("ak47") + kFixedTicks + "_0");
}

TEST_F(Names, NeverCollideWithASkinOfTheGun) {
    // The clock stands still, so only the draw tells two saves apart.
    OpenWithDraws({5, 5, 5, 7});
    Stroke(0, kFirst);
    Manager().SaveSkinToCategory();
    Stroke(0, kSecond);
    // The first save used one 5. This one draws 5 twice more, finds the name taken both times and
    // then gets 7.
    Manager().SaveSkinToCategory();
    const std::string stem = std::string("tg") + kFixedTicks + "_";
    ASSERT_EQ(gun->skinNames, (std::vector<std::string>{stem + "5", stem + "7"}));
    // The first skin keeps its own paint.
    Visual().LoadSkin(stem + "5");
    EXPECT_EQ(Paint(0), Texture2D(kPartSide, kPartSide, kFirst));
    Visual().LoadSkin(stem + "7");
    EXPECT_EQ(Paint(0), Texture2D(kPartSide, kPartSide, kSecond));
}

TEST_F(Names, TakeTheNextFreeNumberWhenTheDrawsStayOnTakenOnes) {
    // A single scripted value repeats for ever, so drawing again can never find a free name.
    OpenWithDraws({998});
    Manager().SaveSkinToCategory();
    Manager().SaveSkinToCategory();
    Manager().SaveSkinToCategory();
    const std::string stem = std::string("tg") + kFixedTicks + "_";
    // The search goes on from the taken number and wraps after 998: the second save gets 0, and
    // the third finds 998 and 0 taken and gets 1.
    EXPECT_EQ(gun->skinNames, (std::vector<std::string>{stem + "998", stem + "0", stem + "1"}));
}

TEST_F(Names, AvoidTheGunsDefaultSkinNames) {
    OpenWithDraws({3, 4});
    // A default skin not yet unlocked whose name a draw would make.
    gun->defaultSkinDatas[0].skinName = std::string("tg") + kFixedTicks + "_3";
    // Draw 3 would make the name just given to the default skin, so the save goes on to draw 4.
    Manager().SaveSkinToCategory();
    EXPECT_EQ(gun->skinNames.back(), std::string("tg") + kFixedTicks + "_4");
}

TEST_F(Names, DrawNeverGives999) {
    // Opened without OpenWithDraws, so the manager's own random source is tested here.
    Boot();
    Open();
    std::set<int> seen;
    for (int i = 0; i < 3000; ++i) {
        // Makes a name without saving a skin, so the gun's list does not grow and numbers stay
        // free to come up again.
        const std::string name = Manager().CreateSkinName();
        // Cuts at the last underscore, so the number is found whatever the key contains.
        const int number = std::stoi(name.substr(name.rfind('_') + 1));
        ASSERT_GE(number, 0);
        ASSERT_LE(number, 998);
        seen.insert(number);
    }
    // A uniform draw over 999 values reaches both ends in 3000 tries (all but certainly).
    EXPECT_GT(seen.size(), 900u);
}

// ---- without a gun ---------------------------------------------------------------------------------------

TEST_F(SkinManager, WithoutAGunEveryOperationDoesNothing) {
    // Booting with a null gun leaves the manager without a visual, and each call below has to cope
    // with that.
    Boot(nullptr);
    Open();
    EXPECT_FALSE(Manager().gunVisualController);
    EXPECT_TRUE(log.Contains("there is no current gun"));
    int calls = 0;
    Manager().SaveSkin();
    Manager().ClearCurrentStep([&] { ++calls; });
    Manager().ResetAll();
    Manager().SaveSkinToCategory();
    SkinShopButton::OnSelectSkin.Raise();
    // Long enough for a wrongly started undo callback to arrive and be counted.
    Frames(3);
    EXPECT_EQ(calls, 0);
    // With no gun there is nothing unsaved, so the flag stays true through all these calls.
    EXPECT_TRUE(Manager().IsSkinSaved());
}

}  // namespace
