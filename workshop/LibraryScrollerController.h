#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RecyclingScroller.h"
#include "simulator/GunSO.h"
#include "workshop/PictureData.h"

// The picture library's pages: one per picture of the current gun, rebuilt each time the library opens,
// with next and previous buttons and a message when there is none.
class LibraryScrollerController : public engine::Component, public engine::ui::IScrollerDataSource {
  public:
    // The list fills this share of the screen's sides.
    static constexpr float kListShare = 0.7f;

    std::vector<std::shared_ptr<PictureData>> _data;
    engine::Handle<engine::ui::RecyclingScroller> scroller;
    engine::ui::ScrollerCellTemplate cellViewPrefab;
    std::shared_ptr<GunSO> currentGun;
    engine::Handle<engine::GameObject> selecter;
    engine::Handle<engine::GameObject> nextButton;
    engine::Handle<engine::GameObject> prevButton;
    engine::Handle<engine::GameObject> emptyTxt;
    engine::Ease jumpTweenType = engine::Ease::OutSine;
    float jumpTweenTime = 0.3f;

    int CurrentID() const { return currentID; }
    // Stores the page on show; next shows below the last page, previous above the first.
    void SetCurrentID(int value);

    int GetNumberOfCells(engine::ui::RecyclingScroller& scroller) override;
    float GetCellViewSize(engine::ui::RecyclingScroller& scroller, int dataIndex) override;
    engine::ui::ScrollerCellView* GetCellView(engine::ui::RecyclingScroller& scroller, int dataIndex,
                                              int cellIndex) override;
    void OnSnapped(engine::ui::RecyclingScroller& scroller, int dataIndex,
                   engine::ui::ScrollerCellView* cellView);

    void UpdateData();
    // The page's picture leaves the library and the gun's picture list; its file stays.
    void RemoveData(const std::shared_ptr<PictureData>& pictureData);
    // Centres the page.
    void FocusId(int id);
    void NextPicture();
    void PrevPicture();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The selecter and the empty message follow the number of pages.
    void ShowCount();

    int currentID = 0;
    engine::Event<engine::ui::RecyclingScroller&, int, engine::ui::ScrollerCellView*>::Subscription snapped_;
};
