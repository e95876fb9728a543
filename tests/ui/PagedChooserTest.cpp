/*
 * A column of pages is scrolled by simulated drags or by the step buttons, and the tests check
 * which page becomes current, where it comes to rest and which buttons stay visible. A drag moves
 * the shared content through the scroll rect, then the swipe handler picks the page nearest the
 * marker and the window takes over its index. Open() has to run first in each of these tests,
 * because the pointers they use are null until then. A separate fixture at the end checks the
 * window's effect on the banner rotation in the booted game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputFeed.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/ClickSound.h"
#include "tests/support/DataFolder.h"
#include "tests/ui/BootedGame.h"
#include "ui/SelectGunMainWindow.h"

using engine::GameObject;
using engine::InputFeed;
using engine::Vec2;
namespace eui = engine::ui;

namespace {

constexpr float kDt = 1.0f / 64;
constexpr float kPageStep = 400;
const Vec2 kCentre{540, 960};

// A window over the whole screen: a viewport whose scroll rect drags a column of pages 400 pixels
// apart, the first one on the marker in the middle of the screen, and the two step buttons.
class PagedChooser : public ::testing::Test {
  public:
    PagedChooser() { engine::Screen::SetResolution(1080, 1920); }
    // Input and time scale are global, so a test that pauses the game would otherwise leave the
    // next one paused.
    ~PagedChooser() override {
        InputFeed::Reset();
        engine::Time::SetTimeScale(1);
    }

    void Open(int pageCount) {
        engine::AudioBackend::Instance().Clear();
        {
            // The batch closes with this inner block, after the window, the swipe handler and the
            // buttons have been wired together and before the first frame runs.
            engine::World::Batch batch(world);
            AddClickSoundService();
            auto& canvas = Ui("Canvas", nullptr);
            canvas.AddComponent<eui::Canvas>();
            auto& windowObject = Ui("Window", &canvas.transform());
            window = &windowObject.AddComponent<SelectGunMainWindow>();
            auto& viewport = Ui("Viewport", &windowObject.transform());
            viewport.AddComponent<eui::Image>();
            auto& contentObject = Ui("Content", &viewport.transform());
            contentObject.GetComponent<eui::RectTransform>()->Place({}, {800, 300});
            for (int i = 0; i < pageCount; ++i) {
                auto& page = Ui("Page" + std::to_string(i), &contentObject.transform());
                // Later pages lie lower: page 3 sits at -1200 and needs the content moved up by
                // 1200 to reach the marker.
                page.GetComponent<eui::RectTransform>()->Place({0, -kPageStep * static_cast<float>(i)},
                                                               {800, 300});
                // The pages let the pointer through, so a press lands on the viewport's image, on
                // the same object as the scroll rect and the swipe handler.
                page.AddComponent<eui::Image>().raycastTarget = false;
                pages.push_back(&page);
            }
            auto& scroll = viewport.AddComponent<eui::ScrollRect>();
            scroll.content = contentObject.GetComponent<eui::RectTransform>()->HandleAs<eui::RectTransform>();
            scroll.horizontal = false;
            // The content rect is only 300 high, far shorter than the column of pages. Without
            // limits a long drag is kept in full and not pulled back to that rect.
            scroll.movementType = eui::ScrollRect::MovementType::Unrestricted;
            swipe = &viewport.AddComponent<ScrollViewSwipeHandler>();
            swipe->contentRect = scroll.content;
            marker = &Ui("Marker", &windowObject.transform());
            swipe->target = marker->handle();
            content = &contentObject;
            window->content = contentObject.handle();
            window->nextButton = Button("Next", windowObject);
            window->prevButton = Button("Prev", windowObject);
        }
        // The first page's focus slide runs out before the test goes on.
        world.RunFor(0.5, kDt);
    }

    GameObject& Ui(const std::string& name, engine::Transform* parent) {
        auto& object = GameObject::Create(name, parent);
        object.SetLayer(engine::Layers::UI);
        object.AddComponent<eui::RectTransform>().Stretch();
        return object;
    }
    engine::Handle<eui::Button> Button(const std::string& name, GameObject& parent) {
        auto& object = GameObject::Create(name, &parent.transform());
        object.AddComponent<eui::RectTransform>();
        return object.AddComponent<eui::Button>().HandleAs<eui::Button>();
    }
    bool Shown(const engine::Handle<eui::Button>& button) const { return button->gameObject().activeSelf(); }
    // How far a page sits above the marker, in pixels.
    float Offset(int page) const {
        // Zero means the page rests on the marker and a negative value means it is still below.
        // Before any scrolling, page 1 gives -400.
        return pages[static_cast<size_t>(page)]->transform().position().y - marker->transform().position().y;
    }
    // Each of the ten moves gets a frame of its own, so the drag arrives as a series of small
    // steps: 1250 in all makes 125 per frame. Positions are reckoned from the starting point, so
    // no error builds up. The closing frame lets the release be handled.
    void Drag(float up) {
        InputFeed::PointerDown(kCentre);
        world.RunFrames(1, kDt);
        for (int i = 1; i <= 10; ++i) {
            InputFeed::PointerMove(kCentre + Vec2{0, up * static_cast<float>(i) / 10});
            world.RunFrames(1, kDt);
        }
        InputFeed::PointerUp();
        world.RunFrames(1, kDt);
    }

    // Declared before the runtime, so the folder is made first and removed only after the runtime
    // has gone.
    DataFolder data;
    engine::Runtime world;
    SelectGunMainWindow* window = nullptr;
    ScrollViewSwipeHandler* swipe = nullptr;
    GameObject* marker = nullptr;
    GameObject* content = nullptr;
    std::vector<GameObject*> pages;
};

TEST_F(PagedChooser, WithOnePageBothButtonsAreHidden) {
    Open(1);
    // The fixture never sets this number; the window works it out from the objects it was given.
    EXPECT_EQ(window->numberOfPage, 1);
    EXPECT_FALSE(Shown(window->nextButton));
    EXPECT_FALSE(Shown(window->prevButton));
}

TEST_F(PagedChooser, TheButtonsStepBetweenPagesAndHideAtTheEnds) {
    Open(4);
    EXPECT_TRUE(Shown(window->nextButton));
    EXPECT_FALSE(Shown(window->prevButton));
    // No frame runs between the clicks, so the page index must change at once, and the slide to
    // the last page must win over those begun before it.
    for (int i = 0; i < 3; ++i) window->NextButtonClick();
    EXPECT_EQ(window->currentPageId, 3);
    EXPECT_FALSE(Shown(window->nextButton));
    EXPECT_TRUE(Shown(window->prevButton));
    // On the last page a further step is refused; the click sound plays all the same.
    window->NextButtonClick();
    EXPECT_EQ(window->currentPageId, 3);
    EXPECT_EQ(ClickSounds(), 4u);
    world.RunFor(0.35, kDt);
    EXPECT_NEAR(Offset(3), 0, 0.01);
    window->PrevButtonClick();
    EXPECT_EQ(window->currentPageId, 2);
    EXPECT_TRUE(Shown(window->nextButton));
}

TEST_F(PagedChooser, TheStepButtonsStepOnlyWhileTheWindowLives) {
    Open(3);
    // Raising the event goes through the window's own subscription, which a direct call to
    // NextButtonClick() would bypass.
    window->nextButton->onClick.Raise();
    EXPECT_EQ(window->currentPageId, 1);
    window->prevButton->onClick.Raise();
    EXPECT_EQ(window->currentPageId, 0);
    EXPECT_EQ(ClickSounds(), 2u);

    // The buttons outlive the window: a click then reaches nothing, and plays no sound.
    const auto next = window->nextButton;
    const auto prev = window->prevButton;
    // Only the component is destroyed. The buttons are children of its object, which stays, so
    // they remain alive and can still be clicked.
    GameObject::Destroy(*window);
    world.RunFrames(1, kDt);
    ASSERT_TRUE(next && prev);
    next->onClick.Raise();
    prev->onClick.Raise();
    EXPECT_EQ(ClickSounds(), 2u);
}

TEST_F(PagedChooser, ADragEndsOnTheNearestPageEvenWhileTheGameIsPaused) {
    Open(5);
    // Scaled time now stands still, so the slide can finish only if it runs on unscaled time.
    engine::Time::SetTimeScale(0);
    // Up by 1250: page 3 is then 50 above the marker, nearer than any other.
    Drag(1250);
    EXPECT_EQ(window->currentPageId, 3);
    EXPECT_TRUE(Shown(window->prevButton));
    EXPECT_TRUE(Shown(window->nextButton));
    EXPECT_GT(Offset(3), 1) << "the slide has only begun";
    // Drag() ends one frame after the release, with the page still off the marker; this gives the
    // slide the time to finish.
    world.RunFor(0.32, kDt);
    EXPECT_NEAR(Offset(3), 0, 0.01);
}

TEST_F(PagedChooser, OfTwoPagesAsNearTheEarlierOneWins) {
    Open(3);
    // Moving the content directly starts no slide. Up by 200, page 0 is 200 above the marker and
    // page 1 is 200 below it. Up by 400 more, the same tie falls between pages 1 and 2.
    content->transform().SetPosition(content->transform().position() + engine::Vec3{0, kPageStep / 2, 0});
    EXPECT_EQ(swipe->GetNearestElement(), &pages[0]->transform());
    content->transform().SetPosition(content->transform().position() + engine::Vec3{0, kPageStep, 0});
    EXPECT_EQ(swipe->GetNearestElement(), &pages[1]->transform());
}

TEST_F(PagedChooser, ADragOverNoPagesDoesNothing) {
    Open(0);
    int focused = 0;
    // Subscribed after Open(), so only a focus caused by the drag, or one that follows late, is
    // counted.
    const auto subscription = swipe->OnFocus.SubscribeScoped([&](engine::Transform&) { ++focused; });
    Drag(300);
    world.RunFor(0.5, kDt);
    EXPECT_EQ(focused, 0);
    EXPECT_EQ(swipe->GetNearestElement(), nullptr);
    EXPECT_EQ(window->currentPageId, 0);
}

}  // namespace

namespace {

// The window in the running game, opened on the gun list once the list's own banner start is past.
class PagedChooserInTheGame : public BootedGame {};

TEST_F(PagedChooserInTheGame, TheBannerRotationStartsTwoSecondsAfterTheWindowOpens) {
    world->RunFor(2);
    GameManager& game = *GameManager::Instance;
    ASSERT_TRUE(game.bannerRoutine.IsRunning());
    // A copy of the handle identifies this run of the rotation. A different handle later means
    // that a new run has replaced it, which IsRunning() alone could not show.
    const engine::RoutineHandle listRotation = game.bannerRoutine;
    GameObject::Create("SelectGunMainWindow").AddComponent<SelectGunMainWindow>();
    world->RunFor(1.9);
    EXPECT_EQ(game.bannerRoutine, listRotation);
    // Brings the total to 2.1 seconds, just past the two-second mark that 1.9 stopped short of.
    world->RunFor(0.2);
    EXPECT_NE(game.bannerRoutine, listRotation);
    EXPECT_TRUE(game.bannerRoutine.IsRunning());
}

}  // namespace
