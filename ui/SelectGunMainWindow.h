#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "ui/ScrollViewSwipeHandler.h"

// A paged chooser: a column of pages of which one is centred on a marker. The next and previous buttons
// step between pages and a drag snaps to the nearest one; 2 s after opening it starts the banner.
class SelectGunMainWindow : public engine::Component {
  public:
    // Parent of the pages, in page order.
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::ui::Button> nextButton;
    engine::Handle<engine::ui::Button> prevButton;
    engine::Handle<ScrollViewSwipeHandler> swipeHandler;
    // The children of the content at opening time.
    std::vector<engine::Handle<engine::GameObject>> pages;
    int numberOfPage = 0;
    int currentPageId = 0;

    // Ignored outside the pages read at opening.
    void FocusID(int id);
    void OnEndDragFocus(engine::Transform& target);
    void NextButtonClick();
    void PrevButtonClick();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Open_IE();

    engine::Event<engine::Transform&>::Subscription focusSubscription;
};
