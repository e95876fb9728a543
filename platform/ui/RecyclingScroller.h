#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Ease.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

class RecyclingScroller;

// The root component of a list cell. Cells made from one template share its identifier; a parked
// cell is handed out again only for a template of the same identifier.
class ScrollerCellView : public Component {
  public:
    std::string cellIdentifier;
    // The record shown; -1 while parked.
    int dataIndex = -1;

    // Redraws the cell from its record; RefreshActiveCellViews calls it on every live cell.
    virtual void RefreshCellView() {}
};

// A template of cells: what GetCellView builds when no parked cell of its identifier is left. The
// tree's root must carry a ScrollerCellView.
struct ScrollerCellTemplate {
    std::string identifier;
    Template build;
};

// What a list shows, asked for by the list whenever it lays cells out.
class IScrollerDataSource {
  public:
    virtual ~IScrollerDataSource() = default;
    virtual int GetNumberOfCells(RecyclingScroller& scroller) = 0;
    // The cell's length along the scroll direction, in the list's units.
    virtual float GetCellViewSize(RecyclingScroller& scroller, int dataIndex) = 0;
    // A cell for the record, usually scroller.GetCellView(template) filled with the record; none
    // leaves the slot empty. The cell's place in the list is the record's (the list does not loop).
    virtual ScrollerCellView* GetCellView(RecyclingScroller& scroller, int dataIndex, int cellIndex) = 0;
};

// A scroll list that keeps cells only for the records in view and reuses the cells that leave it.
// Its object is the viewport (a rectangle that clips, with a graphic to take the drag); the cells live
// under a "Container" child that it makes. Positions are in the list's units from the start of the
// list (the top of a vertical list, the left end of a horizontal one).
//
// A live cell is named after its template and record ("GunCell_3"), so a tap can find it; a parked
// cell is inactive and named "<identifier> (parked)". When the viewport's size changes, the list lays
// itself out again at the end of that frame, keeping its position within the new bounds. The trace
// records every reload ("scroller"/"reload"), every such resize ("scroller"/"resize") and every change
// of the range of records in view ("scroller"/"visible").
class RecyclingScroller : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
  public:
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    float spacing = 0;
    float paddingStart = 0;
    float paddingEnd = 0;

    // At the end of a drag the cell at the watch point (a fraction of the viewport from its start) is
    // brought to the jump point (a fraction of the viewport) with the cell's centre offset (a fraction
    // of the cell), over the tween time on unscaled time.
    bool snapping = false;
    float snapWatchOffset = 0.5f;
    float snapJumpToOffset = 0.5f;
    float snapCellCenterOffset = 0.5f;
    float snapTweenTime = 0.3f;
    Ease snapEase = Ease::OutQuad;
    // Raised when a snap has arrived, with the record snapped to and its live cell (if any).
    Event<RecyclingScroller&, int, ScrollerCellView*> scrollerSnapped;

    // The data source must outlive the list or be a component of a scene object (its end is noticed).
    void SetDataSource(IScrollerDataSource* source, std::weak_ptr<const void> liveness);

    // Lays the list out again from the data source and keeps the current position (within the new
    // bounds), or moves to `normalizedPosition` (0 the start, 1 the end).
    void ReloadData();
    void ReloadData(float normalizedPosition);
    void RefreshActiveCellViews();

    // A parked cell of the template's identifier, or a new one built under the container; none when the
    // template builds no cell view. The caller fills it; a cell taken while the data source fills a
    // record and not returned for it is parked again.
    ScrollerCellView* GetCellView(const ScrollerCellTemplate& cellTemplate);

    // Moves so that the point `cellOffset` (a fraction of the cell) of the record lines up with the
    // point `scrollerOffset` (a fraction of the viewport), clamped to the list's ends; a record outside
    // the list is taken as the nearest end. At once, or over `tweenTime` unscaled seconds. A new jump, a
    // drag or a reload ends a running one. `jumpComplete` runs once for every jump: when it arrives (at
    // once without a tween or on an empty list), or when it is ended first (after the reload that ends
    // it), unless the list goes first.
    void JumpToDataIndex(int dataIndex, float scrollerOffset = 0, float cellOffset = 0, float tweenTime = 0,
                         Ease ease = Ease::OutQuad, std::function<void()> jumpComplete = {});
    // Snaps as the end of a drag does; nothing on an empty list.
    void Snap();

    int NumberOfCells() const { return static_cast<int>(sizes_.size()); }
    float ScrollPosition() const { return position_; }
    void SetScrollPosition(float position);
    // How far the list can move: the content's length beyond the viewport's.
    float ScrollSize() const;
    float NormalizedScrollPosition() const;
    float ViewportSize() const;
    // The first and last records in view; -1 and -1 when none is.
    int StartDataIndex() const { return first_; }
    int EndDataIndex() const { return last_; }
    // The live cell of a record, or none when it is out of view.
    ScrollerCellView* GetCellViewAtDataIndex(int dataIndex) const;
    RectTransform* Container() const { return container_.get(); }
    bool IsTweening() const { return tweening_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

  protected:
    // Follows a change of the viewport's size.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // Where a layout puts the list: a position, or a share of the new bounds.
    struct Placement {
        float value = 0;
        bool normalized = false;
    };

    IScrollerDataSource* Source() const;
    RectTransform& EnsureContainer();
    // Reads the sizes again and shows the placement; records `why` ("reload" or "resize").
    void Relayout(Placement placement, const char* why);
    // Places the container at the position and recycles cells so exactly the records in view have one.
    void ShowPosition();
    void Park(ScrollerCellView& cell);
    void Place(ScrollerCellView& cell, int dataIndex) const;
    float CellStart(int dataIndex) const { return offsets_[static_cast<size_t>(dataIndex)]; }
    float ContentSize() const;
    float Axis(Vec2 v) const { return scrollDirection == ScrollDirection::Vertical ? v.y : v.x; }
    // Ends a running jump and hands back its completion, for the caller to run.
    std::function<void()> StopTween();
    // Ends a running jump and runs its completion.
    void EndJump();
    // A jump whose `arrived` runs only when it arrives, before `jumpComplete`.
    void StartJump(int dataIndex, float scrollerOffset, float cellOffset, float tweenTime, Ease ease,
                   std::function<void()> jumpComplete, std::function<void()> arrived);
    static void Run(const std::function<void()>& action) {
        if (action) action();
    }

    IScrollerDataSource* source_ = nullptr;
    std::weak_ptr<const void> sourceLiveness_;
    Handle<RectTransform> container_;
    std::vector<float> sizes_;
    std::vector<float> offsets_;
    std::vector<Handle<ScrollerCellView>> live_;
    std::vector<Handle<ScrollerCellView>> parked_;
    // Cells GetCellView handed out since the data source began filling a record.
    std::vector<Handle<ScrollerCellView>> taken_;
    // The viewport's length at the last layout; negative before the first.
    float laidOutViewport_ = -1;
    std::function<void()> jumpComplete_;
    float position_ = 0;
    int first_ = -1;
    int last_ = -1;
    bool tweening_ = false;
    bool dragging_ = false;
    float dragStartPosition_ = 0;
};

}  // namespace engine::ui
