/*
 * Steps through gun pages by button or by drag, both ending in FocusID, which checks the range,
 * sets the arrows and slides the page in. Open_IE has to collect and count the pages before the
 * first focus, since FocusID turns down every id while the count is 0. A drag arrives through the
 * swipe handler's event as a transform, which OnEndDragFocus turns into an index.
 */
#include "ui/SelectGunMainWindow.h"

#include <algorithm>

#include "foundation/ButtonClick.h"
#include "foundation/GameManager.h"
#include "foundation/GameUtility.h"

void SelectGunMainWindow::Start() {
    StartCoroutine(Open_IE());
}

engine::Routine SelectGunMainWindow::Open_IE() {
    if (auto* handler = gameObject().GetComponentInChildren<ScrollViewSwipeHandler>(true)) {
        swipeHandler = handler->HandleAs<ScrollViewSwipeHandler>();
        focusSubscription =
            handler->OnFocus.SubscribeScoped([this](engine::Transform& target) { OnEndDragFocus(target); });
    }
    // Child order is page order: a page's index in this list is the id FocusID takes.
    pages.clear();
    if (const engine::GameObject* holder = content.get())
        for (engine::Transform* page : holder->transform().children())
            pages.push_back(page->gameObject().handle());
    numberOfPage = static_cast<int>(pages.size());
    // Each step plays the click sound itself, after focusing.
    if (auto* next = nextButton.get())
        ButtonClick::Bind(*next, *this, &SelectGunMainWindow::NextButtonClick,
                          ButtonClick::ClickSound::ByAction);
    if (auto* prev = prevButton.get())
        ButtonClick::Bind(*prev, *this, &SelectGunMainWindow::PrevButtonClick,
                          ButtonClick::ClickSound::ByAction);
    // The first focus works from world positions, so it waits until the frame's other changes have
    // been made.
    co_await engine::WaitForEndOfFrame();
    FocusID(currentPageId);
    co_await Ozmira::GameUtility::GetWait(2);
    if (const auto game = GameManager::Instance) game->BeginShowBannerByQuivraScript();
}

void SelectGunMainWindow::OnDestroy() {
    // The callback holds a bare pointer to this window, so the subscription has to end with it.
    focusSubscription.Reset();
}

void SelectGunMainWindow::FocusID(int id) {
    // A step past either end changes nothing: the page and the arrows stay as they are.
    if (id < 0 || id >= numberOfPage) return;
    // With three pages, id 0 shows only the next arrow, id 1 both and id 2 only the previous one.
    // A single page shows neither.
    if (auto* next = nextButton.get()) next->gameObject().SetActive(id < numberOfPage - 1);
    if (auto* prev = prevButton.get()) prev->gameObject().SetActive(id > 0);
    currentPageId = id;
    engine::GameObject* page = pages[static_cast<size_t>(id)].get();
    if (auto* handler = swipeHandler.get(); handler && page) handler->FocusTransform(page->transform());
}

void SelectGunMainWindow::OnEndDragFocus(engine::Transform& target) {
    const auto it =
        std::find_if(pages.begin(), pages.end(), [&](const engine::Handle<engine::GameObject>& page) {
            return page && &page->transform() == &target;
        });
    // A transform that is not one of the collected pages is ignored.
    if (it != pages.end()) FocusID(static_cast<int>(it - pages.begin()));
}

void SelectGunMainWindow::NextButtonClick() {
    FocusID(currentPageId + 1);
    ButtonClick::PlayClickSound();
}

void SelectGunMainWindow::PrevButtonClick() {
    FocusID(currentPageId - 1);
    ButtonClick::PlayClickSound();
}
