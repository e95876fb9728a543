#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/ui/RecyclingScroller.h"
#include "ui/CollectionData.h"

// The gun-selection list's data source: every gun of the catalogue in catalogue order, with a native-ad
// cell after every fourth gun. It also starts the banner rotation, 2 s late on the first visit of a run.
class CollectionScrollerController : public engine::Component, public engine::ui::IScrollerDataSource {
  public:
    static constexpr int spaceNative = 4;
    static constexpr float kCellSize = 375;
    // The list has started the banner once in this run; a start-up hook clears it at each launch.
    static inline bool notFirstTime = false;

    engine::Handle<engine::ui::RecyclingScroller> scroller;
    engine::ui::ScrollerCellTemplate gunCellView;
    engine::ui::ScrollerCellTemplate nativeCellView;
    std::vector<std::shared_ptr<CollectionData>> datas;

    int GetNumberOfCells(engine::ui::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::ui::RecyclingScroller& scroller, int dataIndex) override;
    engine::ui::ScrollerCellView* GetCellView(engine::ui::RecyclingScroller& scroller, int dataIndex,
                                              int cellIndex) override;

    void LoadData();

  protected:
    void Start() override;

  private:
    engine::Routine DelayShowBanner();
};
