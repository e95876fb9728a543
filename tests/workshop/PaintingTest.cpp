#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PaintingFixture.h"
#include "content/workshop/SkinSources.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/SaveStore.h"
#include "workshop/CustomSkinCameraController.h"

using namespace painttest;

namespace {

// The painting scene with its real tools, driven by the pointer as a finger drives it.
struct Painting : PaintingScene {
    const PaintingColorSO& Crimson() const { return *content::PaintingColors().at(0); }
    Color32 CrimsonTexel() const { return Color32::FromColor(Crimson().color); }

    engine::Transform& Holder() const { return GameObject::Find("GunHolder")->transform(); }
    // The holder's turn about the vertical axis, in (-180, 180].
    float Turn() const {
        float y = Holder().localEulerAngles().y;
        if (y > 180) y -= 360;
        return y;
    }
    bool AnyToolOn() const {
        return Manager().paintSphere->gameObject().activeSelf() ||
               Manager().paintDecal->gameObject().activeSelf() ||
               Manager().paintReplace->gameObject().activeSelf();
    }
    int TexelsOf(size_t part, Color32 color) const {
        int count = 0;
        for (const Color32 texel : Paint(part).Pixels()) count += texel == color;
        return count;
    }
    // Press on the middle of part 0 and drag along it.
    void StrokeAlongFirstPart() {
        Press(ScreenOf(0, {-0.3f, 0}));
        DragTo(ScreenOf(0, {0.3f, 0}));
        Release();
    }
};

TEST_F(Painting, APaintedStrokeSurvivesSaveReloadOfTheSceneAndLoad) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 1);
    StrokeAlongFirstPart();
    ASSERT_GT(TexelsOf(0, CrimsonTexel()), 20);
    // The stroke stays on the part it was drawn on.
    EXPECT_EQ(Paint(1), Authored()[1]);
    EXPECT_FALSE(Manager().IsSkinSaved());
    const std::vector<Texture2D> painted = Look();

    Manager().SaveSkinToCategory();
    const std::string skin = gun->currentSkin;
    ASSERT_EQ(gun->skinNames, std::vector<std::string>{skin});

    // Away and back: the scene opens on the saved skin.
    ASSERT_TRUE(world->LoadSceneNow("Elsewhere"));
    Frames(2);
    Open();
    EXPECT_TRUE(Look() == painted);
    EXPECT_TRUE(Manager().IsSkinSaved());

    // A later run: the stores are read from disk into new gun assets.
    engine::PreferenceStore::Shared().Close();
    engine::SaveStore::Shared().Close();
    Boot(MakePaintGun());
    Open();
    EXPECT_EQ(gun->currentSkin, skin);
    EXPECT_TRUE(Look() == painted);
}

TEST_F(Painting, APressThatBeganOverTheUiNeverPaintsNorTurnsTheGun) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 2);
    // A panel lies over the first part; the finger starts on it and slides onto the next part.
    Widget(ScreenOf(0));
    Press(ScreenOf(0));
    DragTo(ScreenOf(0, {0.2f, -0.1f}));
    DragTo(ScreenOf(1));
    DragTo(ScreenOf(1, {0.3f, 0}));
    Release();
    EXPECT_TRUE(Look() == Authored());
    EXPECT_TRUE(Manager().IsSkinSaved());
    EXPECT_FLOAT_EQ(Turn(), 0);
    EXPECT_TRUE(SprayPlays().empty());
    // The next press on the gun paints.
    Press(ScreenOf(1));
    Release();
    EXPECT_GT(TexelsOf(1, CrimsonTexel()), 0);
}

// ---- the drag camera -------------------------------------------------------------------------------------

TEST_F(Painting, APressOnTheGunPaintsAndNeverTurns) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 1);
    Press(ScreenOf(1));
    // Far down the screen, off the gun and back.
    DragTo({ScreenOf(1).x, 200});
    DragTo(ScreenOf(1, {0.2f, 0}));
    EXPECT_TRUE(AnyToolOn());
    Release();
    EXPECT_FLOAT_EQ(Turn(), 0);
    EXPECT_GT(TexelsOf(1, CrimsonTexel()), 0);
}

// The press hit test reaches 0.15 beyond a part: a press just above the middle part's top edge is on the
// gun, one a little further is off it and turns the gun.
TEST_F(Painting, APressWithinTheHitMarginOfAPartIsOnTheGunAndOneBeyondItTurns) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 1);
    struct Case {
        float aboveTheEdge;
        bool turns;
    };
    // The part is 0.6 high about its middle.
    for (const Case c : {Case{0.14f, false}, Case{0.2f, true}}) {
        SCOPED_TRACE(c.aboveTheEdge);
        Holder().SetLocalEulerAngles({});
        const Vec2 press = ScreenOf(1, {0, 0.3f + c.aboveTheEdge});
        Press(press);
        EXPECT_EQ(AnyToolOn(), !c.turns) << "the tools stay on for a press on the gun";
        // Upward, away from the gun, so the drag never paints.
        DragTo(press + Vec2{0, 100});
        Release();
        EXPECT_EQ(std::abs(Turn()) > 1, c.turns) << "turned by " << Turn();
    }
}

struct TurnCase {
    const char* name;
    std::vector<Vec2> path;  // the press, then each point the finger moves to
    float turn;              // degrees at the end of the path
};

TEST_F(Painting, APressOffTheGunTurnsItByTheVerticalTravelAndSwitchesTheToolsOff) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 2);
    const float x = OffTheGun().x, y = OffTheGun().y;
    const std::vector<TurnCase> cases = {
        {"down 200 px", {{x, y}, {x, y - 200}}, 20},
        {"up 150 px", {{x, y}, {x, y + 150}}, -15},
        {"sideways only", {{x, y}, {x - 400, y}, {x + 300, y}}, 0},
        {"down and back to the press height", {{x, y}, {x, y - 300}, {x + 100, y}}, 0},
        // The finger crosses the gun on the way, and leaves no paint.
        {"down across the gun", {{540, 1300}, {540, 960}, {540, 700}}, 60},
    };
    for (const TurnCase& c : cases) {
        Holder().SetLocalEulerAngles({});
        Press(c.path.front());
        EXPECT_FALSE(AnyToolOn()) << c.name;
        for (size_t i = 1; i < c.path.size(); ++i) DragTo(c.path[i]);
        EXPECT_NEAR(Turn(), c.turn, 1e-3) << c.name;
        Release();
        EXPECT_TRUE(AnyToolOn()) << c.name;
        EXPECT_TRUE(Look() == Authored()) << c.name;
    }
}

TEST_F(Painting, APressOnTheUiOffTheGunNeitherTurnsNorPaintsAndTheToolComesBackAtRelease) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 2);
    Widget(OffTheGun());
    Press(OffTheGun());
    EXPECT_FALSE(AnyToolOn());
    DragTo({540, 900});
    EXPECT_FLOAT_EQ(Turn(), 0);
    Release();
    EXPECT_TRUE(AnyToolOn());
    EXPECT_TRUE(Look() == Authored());
}

TEST_F(Painting, ASecondFingerStopsTheTurnAndTheToolsStayOffUntilTheNextPressEnds) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 1);
    Press(OffTheGun());
    DragTo(OffTheGun() - Vec2{0, 100});
    EXPECT_NEAR(Turn(), 10, 1e-3);
    InputFeed::TouchDown(1, {100, 300});
    Frames(1);
    DragTo(OffTheGun() - Vec2{0, 400});
    EXPECT_NEAR(Turn(), 10, 1e-3);
    InputFeed::TouchUp(1);
    Release();
    EXPECT_FALSE(AnyToolOn());
    // A press on the gun while the tools are off paints nothing; its release brings them back.
    Press(ScreenOf(2));
    Release();
    EXPECT_TRUE(AnyToolOn());
    EXPECT_TRUE(Look() == Authored());
    Frames(1);
    Press(ScreenOf(2));
    Release();
    EXPECT_GT(TexelsOf(2, CrimsonTexel()), 0);
}

// ---- the spray sound -------------------------------------------------------------------------------------

TEST_F(Painting, ColourPaintingLoopsOneSprayWhileTheFingerIsOnTheGun) {
    Boot();
    Open();
    for (const bool replace : {false, true}) {
        engine::AudioBackend::Instance().Clear();
        if (replace)
            Manager().SettingPaintReplaceColor(*content::PaintingColors().at(5));
        else
            Manager().SettingPaintColor(Crimson(), 1);
        Press(ScreenOf(0, {-0.4f, 0}));
        DragTo(ScreenOf(0, {0.4f, 0}));
        DragTo(ScreenOf(1, {0.2f, 0}));
        ASSERT_EQ(SprayPlays().size(), 1u) << (replace ? "replace" : "colour");
        EXPECT_TRUE(SprayPlays()[0].loop);
        EXPECT_TRUE(SprayPlaying());
        if (replace) {
            // Lifting stops it in the same frame.
            Release();
            EXPECT_FALSE(SprayPlaying());
        } else {
            // Leaving the gun stops it within the frame of the move.
            InputFeed::PointerMove(OffTheGun());
            Frames(1);
            EXPECT_FALSE(SprayPlaying());
            Release();
        }
        EXPECT_FALSE(Visual().playingSpraySound);
        EXPECT_EQ(SprayPlays().size(), 1u);
    }
}

TEST_F(Painting, PaintThatChangesWithNoFingerDownMakesNoSpray) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 1);
    // A tap on the gun leaves the pointer resting over it, lifted.
    Press(ScreenOf(0));
    Release();
    engine::AudioBackend::Instance().Clear();
    ASSERT_TRUE(Visual().IsClickWeapon()) << "still over the gun";
    Visual().PaintableTextures()[0]->NotifyModified(false);
    Frames(2);
    EXPECT_FALSE(Visual().playingSpraySound);
    EXPECT_TRUE(SprayPlays().empty()) << "the spray needs a held finger";
}

TEST_F(Painting, StickersMakeNoSpray) {
    Boot();
    Open();
    Manager().SettingPaintDecal(*content::Stickers().at(0));
    Press(ScreenOf(0));
    Frames(3);
    Release();
    EXPECT_TRUE(Visual().Modified());
    EXPECT_TRUE(SprayPlays().empty());
}

TEST_F(Painting, FingerUpStopsTheSprayAtOnceInTheColourModes) {
    Boot();
    Open();
    Manager().SettingPaintColor(Crimson(), 1);
    Press(ScreenOf(0));
    DragTo(ScreenOf(0, {0.3f, 0}));
    ASSERT_TRUE(SprayPlaying());
    Visual().OnFingerUp();
    EXPECT_FALSE(SprayPlaying());
    EXPECT_FALSE(Visual().playingSpraySound);
    EXPECT_FALSE(Visual().playSpraySound_Co.IsRunning());
    Release();
}

struct GoneCase {
    const char* name;
    std::function<void(Painting&)> leave;
};

// Destroys its target in its first LateUpdate: after the frame's routines have run, so that the
// spray's own routine never looks again before the visual is gone.
class DestroyAfterTheRoutines : public engine::Component {
  public:
    engine::Handle<GameObject> target;

  protected:
    void LateUpdate() override {
        if (target) GameObject::Destroy(*target);
        target = {};
    }
};

TEST_F(Painting, TheSprayStopsWhenTheVisualOrTheSceneGoesMidStroke) {
    const std::vector<GoneCase> cases = {
        {"visual destroyed", [](Painting& p) { GameObject::Destroy(p.Visual().gameObject()); }},
        {"visual destroyed after the frame's routines",
         [](Painting& p) {
             GameObject::Create("Destroyer").AddComponent<DestroyAfterTheRoutines>().target =
                 p.Visual().gameObject().handle();
         }},
        {"visual deactivated", [](Painting& p) { p.Visual().gameObject().SetActive(false); }},
        {"scene left", [](Painting& p) { p.world->LoadSceneNow("Elsewhere"); }},
    };
    for (const GoneCase& c : cases) {
        Boot();
        Open();
        Manager().SettingPaintColor(Crimson(), 1);
        Press(ScreenOf(0));
        DragTo(ScreenOf(0, {0.3f, 0}));
        ASSERT_TRUE(SprayPlaying()) << c.name;
        c.leave(*this);
        Frames(1);
        EXPECT_FALSE(SprayPlaying()) << c.name;
        Release();
    }
}

TEST_F(Painting, WithoutAPaintingManagerPaintSetsTheFlagsButMakesNoSound) {
    Boot();
    ASSERT_TRUE(world->LoadSceneNow("Elsewhere"));
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.transform().SetPosition({kCustomSkinCameraX, kCustomSkinCameraY, kCustomSkinCameraZ});
    camera.AddComponent<engine::Camera>().fieldOfView = kCustomSkinCameraFieldOfView;
    auto* visual = gun->pref.Instantiate()->GetComponent<GunVisualController>();
    visual->Initialize(gun, true);
    Frames(1);
    const Vec3 onPart = visual->PaintableTextures()[0]->transform().TransformPoint({0, 0, -kPartDepth / 2});
    const Vec3 screen = engine::Camera::main()->WorldToScreenPoint(onPart);
    Press({screen.x, screen.y});
    ASSERT_TRUE(visual->IsClickWeapon());
    visual->PaintableTextures()[0]->NotifyModified(false);
    Frames(2);
    EXPECT_TRUE(visual->Modified());
    EXPECT_TRUE(visual->StateModify());
    EXPECT_FALSE(visual->playingSpraySound);
    EXPECT_TRUE(SprayPlays().empty());
    Release();
}

}  // namespace
