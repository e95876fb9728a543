/*
 * Lays out a scroll list from its data source and keeps cell objects just for the records in view.
 * Relayout reads the sizes into running offsets, sizes the container and hands over to
 * ShowPosition, which moves the container, searches the offsets for the visible range, parks the
 * cells that left and asks the source for the missing ones. Drags, jumps and snaps change the
 * position through SetScrollPosition, which ends in ShowPosition too. A running jump is ended
 * through StopTween, which hands its completion to the caller, so that the caller decides when or
 * whether it runs.
 */
#include "platform/ui/RecyclingScroller.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"

namespace engine::ui {

namespace {

constexpr const char* kTraceSource = "scroller";

std::string LiveName(const ScrollerCellView& cell) {
    return cell.cellIdentifier + "_" + std::to_string(cell.dataIndex);
}

}  // namespace

// Stores the source without laying anything out; the list shows it at the next reload. An empty
// liveness pointer counts as expired, so a source passed with one is treated as gone.
void RecyclingScroller::SetDataSource(IScrollerDataSource* source, std::weak_ptr<const void> liveness) {
    source_ = source;
    sourceLiveness_ = std::move(liveness);
}

IScrollerDataSource* RecyclingScroller::Source() const {
    return source_ && !sourceLiveness_.expired() ? source_ : nullptr;
}

// Made on first need, and made again if the container object has been destroyed.
RectTransform& RecyclingScroller::EnsureContainer() {
    if (RectTransform* c = container_.get()) return *c;
    GameObject& object = GameObject::Create("Container", &transform());
    object.SetLayer(gameObject().layer());
    auto& rect = object.AddComponent<RectTransform>();
    container_ = rect.HandleAs<RectTransform>();
    return rect;
}

float RecyclingScroller::ViewportSize() const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return 0;
    const Rect r = rect->rect();
    return scrollDirection == ScrollDirection::Vertical ? r.height : r.width;
}

// The last offset already holds the start padding and the spacings. With padding 10 at both ends,
// spacing 5 and three cells of 50, the offsets are 10, 65 and 120, and the content is 120 + 50 +
// 10 = 180.
float RecyclingScroller::ContentSize() const {
    if (sizes_.empty()) return paddingStart + paddingEnd;
    return offsets_.back() + sizes_.back() + paddingEnd;
}

float RecyclingScroller::ScrollSize() const {
    return std::max(0.0f, ContentSize() - ViewportSize());
}

// A list that fits its viewport has nothing to scroll and reports 0, which also avoids a division
// by zero.
float RecyclingScroller::NormalizedScrollPosition() const {
    const float size = ScrollSize();
    return size > 0 ? position_ / size : 0;
}

void RecyclingScroller::ReloadData() {
    Relayout({position_, false}, "reload");
}

void RecyclingScroller::ReloadData(float normalizedPosition) {
    // Clamping would let NaN through, so it is turned into the start of the list first.
    if (std::isnan(normalizedPosition)) normalizedPosition = 0;
    // The bounds are known only once the sizes are read again, so the layout places the share itself.
    Relayout({std::clamp(normalizedPosition, 0.0f, 1.0f), true}, "reload");
}

void RecyclingScroller::LateUpdate() {
    // A negative value means no layout has happened yet, so a resize does not cause the first
    // load.
    if (laidOutViewport_ < 0 || ViewportSize() == laidOutViewport_) return;
    Relayout({position_, false}, "resize");
}

void RecyclingScroller::Relayout(Placement placement, const char* why) {
    // The completion is held back until the new layout stands, as it may read the position or
    // start another jump.
    const std::function<void()> ended = StopTween();
    for (const auto& h : live_)
        if (ScrollerCellView* cell = h.get()) Park(*cell);
    live_.clear();
    // Resetting the range makes ShowPosition see a change. Without it, a reload that shows the
    // same records would return early and leave the list without cells.
    first_ = last_ = -1;
    sizes_.clear();
    offsets_.clear();

    IScrollerDataSource* source = Source();
    const int count = source ? std::max(0, source->GetNumberOfCells(*this)) : 0;
    float offset = paddingStart;
    for (int i = 0; i < count; ++i) {
        const float size = source->GetCellViewSize(*this, i);
        // NaN, infinite and negative sizes become 0, so one bad record cannot spoil the offsets of
        // those after it.
        const float sane = std::isfinite(size) && size > 0 ? size : 0;
        offsets_.push_back(offset);
        sizes_.push_back(sane);
        // Spacing goes between cells, so the last one adds none.
        offset += sane + (i + 1 < count ? spacing : 0);
    }
    RectTransform& container = EnsureContainer();
    if (scrollDirection == ScrollDirection::Vertical) {
        // Stretched across the viewport and pinned to its top edge, so the size delta across is 0
        // and the anchored position alone scrolls.
        container.SetAnchors({0, 1}, {1, 1});
        container.SetPivot({0.5f, 1});
        container.SetSizeDelta({0, ContentSize()});
    } else {
        container.SetAnchors({0, 0}, {0, 1});
        container.SetPivot({0, 0.5f});
        container.SetSizeDelta({ContentSize(), 0});
    }
    laidOutViewport_ = ViewportSize();
    // A share can be turned into a position only here, after the sizes are in: 0.5 of a scroll
    // size of 80 gives 40. A kept position is cut to the new end if the list got shorter.
    position_ = std::clamp(placement.normalized ? placement.value * ScrollSize() : placement.value, 0.0f,
                           ScrollSize());
    nlohmann::json fields = {{"list", gameObject().Path()}, {"count", count}, {"position", position_}};
    if (std::string_view(why) == "resize") fields["viewport"] = laidOutViewport_;
    Trace::Record(kTraceSource, why, std::move(fields));
    ShowPosition();
    // A jump the layout ended is over; its completion sees the new layout.
    Run(ended);
}

void RecyclingScroller::SetScrollPosition(float position) {
    if (std::isnan(position)) return;
    position_ = std::clamp(position, 0.0f, ScrollSize());
    ShowPosition();
}

void RecyclingScroller::ShowPosition() {
    RectTransform& container = EnsureContainer();
    if (scrollDirection == ScrollDirection::Vertical)
        container.SetAnchoredPosition({0, position_});
    else
        container.SetAnchoredPosition({-position_, 0});

    // The records that overlap the viewport. Cells lie in order, so both ends are found by halving.
    const float viewStart = position_;
    const float viewEnd = position_ + ViewportSize();
    const int count = NumberOfCells();
    // Returns the first index for which the test holds, or count if there is none. The test must
    // turn from false to true at most once along the list.
    auto firstWhere = [count](auto&& beyond) {
        int low = 0, high = count;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (beyond(mid))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    };
    // With cells at 10, 65 and 120, each 50 long, and a view from 60 to 160, cell 0 ends exactly
    // at 60 and is out. No cell starts at 160 or later, so the range is 1 to 2.
    int first = firstWhere([&](int i) { return CellStart(i) + sizes_[static_cast<size_t>(i)] > viewStart; });
    int last = firstWhere([&](int i) { return CellStart(i) >= viewEnd; }) - 1;
    // Happens on an empty list, or when the view shows nothing but spacing or padding.
    if (first > last) first = last = -1;
    // Live cells are children of the container and have moved with it, so an unchanged range needs
    // no more work.
    if (first == first_ && last == last_) return;
    first_ = first;
    last_ = last;

    // Cells that left the view go first, so the ones coming in can reuse them.
    std::vector<Handle<ScrollerCellView>> kept;
    for (const auto& h : live_) {
        ScrollerCellView* cell = h.get();
        if (!cell) continue;
        if (cell->dataIndex >= first && cell->dataIndex <= last && first >= 0)
            kept.push_back(h);
        else
            Park(*cell);
    }
    live_ = std::move(kept);
    IScrollerDataSource* source = Source();
    for (int i = first; source && first >= 0 && i <= last; ++i) {
        // Kept cells are not filled again when scrolling; they stay as they were until a reload or
        // a refresh.
        if (GetCellViewAtDataIndex(i)) continue;
        taken_.clear();
        ScrollerCellView* cell = source->GetCellView(*this, i, i);
        // A cell the data source took and did not return goes back to the parked ones.
        for (const auto& h : taken_)
            if (ScrollerCellView* unused = h.get(); unused && unused != cell) Park(*unused);
        taken_.clear();
        // The data source may go while it fills a cell.
        if (!source_ || sourceLiveness_.expired()) break;
        // The slot stays empty for now; the source is asked again when the range next changes with
        // this record still in it.
        if (!cell) continue;
        Place(*cell, i);
        live_.push_back(cell->HandleAs<ScrollerCellView>());
    }
    if (Trace::Enabled())
        Trace::Record(kTraceSource, "visible",
                      {{"list", gameObject().Path()}, {"first", first_}, {"last", last_}});
}

// Searches the live cells alone, so the cost follows the number in view and not the length of the
// list.
ScrollerCellView* RecyclingScroller::GetCellViewAtDataIndex(int dataIndex) const {
    for (const auto& h : live_)
        if (ScrollerCellView* cell = h.get(); cell && cell->dataIndex == dataIndex) return cell;
    return nullptr;
}

ScrollerCellView* RecyclingScroller::GetCellView(const ScrollerCellTemplate& cellTemplate) {
    // Cells destroyed while parked are dropped first, because the loop below dereferences each
    // handle.
    std::erase_if(parked_, [](const Handle<ScrollerCellView>& h) { return !h; });
    for (auto it = parked_.begin(); it != parked_.end(); ++it) {
        if ((*it)->cellIdentifier != cellTemplate.identifier) continue;
        ScrollerCellView* cell = it->get();
        parked_.erase(it);
        // Noted so that ShowPosition can park the cell again if the source does not return it. A
        // reused cell is still inactive here, with index -1, until Place shows it.
        taken_.push_back(cell->HandleAs<ScrollerCellView>());
        return cell;
    }
    GameObject* object =
        cellTemplate.build ? cellTemplate.build.Instantiate(&EnsureContainer().transform()) : nullptr;
    ScrollerCellView* cell = object ? object->GetComponent<ScrollerCellView>() : nullptr;
    if (!cell) {
        Log::Error("Scroll list " + gameObject().Path() + ": template " + cellTemplate.identifier +
                   " builds no cell view");
        // The tree was built under the container, so it would stay there as a stray child if it
        // were not destroyed.
        if (object) GameObject::Destroy(*object);
        return nullptr;
    }
    cell->cellIdentifier = cellTemplate.identifier;
    taken_.push_back(cell->HandleAs<ScrollerCellView>());
    return cell;
}

void RecyclingScroller::Place(ScrollerCellView& cell, int dataIndex) const {
    // Set before the name, which is built from it.
    cell.dataIndex = dataIndex;
    GameObject& object = cell.gameObject();
    object.SetName(LiveName(cell));
    // Moves in a cell that the source made elsewhere, or one left under another parent.
    if (RectTransform* container = container_.get();
        container && object.transform().parent() != &container->transform())
        object.transform().SetParent(&container->transform(), false);
    object.SetActive(true);
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    const float size = sizes_[static_cast<size_t>(dataIndex)];
    const float start = CellStart(dataIndex);
    if (scrollDirection == ScrollDirection::Vertical) {
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetSizeDelta({0, size});
        // Offsets grow downwards while y grows upwards, hence the minus sign. The place is
        // relative to the container, so scrolling does not touch it.
        rect->SetAnchoredPosition({0, -start});
    } else {
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({size, 0});
        rect->SetAnchoredPosition({start, 0});
    }
}

// Leaves live_ alone: the callers clear or replace that list themselves, and a parked cell left in
// it could be handed out while still counted as live.
void RecyclingScroller::Park(ScrollerCellView& cell) {
    cell.dataIndex = -1;
    cell.gameObject().SetName(cell.cellIdentifier + " (parked)");
    cell.gameObject().SetActive(false);
    parked_.push_back(cell.HandleAs<ScrollerCellView>());
}

void RecyclingScroller::RefreshActiveCellViews() {
    // Walks a copy, since a cell's refresh may reload or scroll the list and so change live_.
    for (const auto& h : std::vector<Handle<ScrollerCellView>>(live_))
        if (ScrollerCellView* cell = h.get()) cell->RefreshCellView();
}

void RecyclingScroller::JumpToDataIndex(int dataIndex, float scrollerOffset, float cellOffset,
                                        float tweenTime, Ease ease, std::function<void()> jumpComplete) {
    StartJump(dataIndex, scrollerOffset, cellOffset, tweenTime, ease, std::move(jumpComplete), {});
}

void RecyclingScroller::StartJump(int dataIndex, float scrollerOffset, float cellOffset, float tweenTime,
                                  Ease ease, std::function<void()> jumpComplete,
                                  std::function<void()> arrived) {
    // Comes before the count and the target are read, because the old jump's completion may reload
    // or move the list.
    EndJump();
    // Nothing was reached on an empty list, so `arrived` is left out and just the completion runs.
    if (NumberOfCells() == 0) {
        Run(jumpComplete);
        return;
    }
    dataIndex = std::clamp(dataIndex, 0, NumberOfCells() - 1);
    // Cell 1 at 65, 50 long, centred in a viewport of 100 gives 65 + 0.5 * 50 - 0.5 * 100 = 40.
    // Cell 2 at 120 would give 95 and is held at the scroll size of 80.
    const float target =
        std::clamp(CellStart(dataIndex) + cellOffset * sizes_[static_cast<size_t>(dataIndex)] -
                       scrollerOffset * ViewportSize(),
                   0.0f, ScrollSize());
    // Written as a negation so that a NaN time also moves at once.
    if (!(tweenTime > 0) || target == position_) {
        SetScrollPosition(target);
        Run(arrived);
        Run(jumpComplete);
        return;
    }
    tweening_ = true;
    jumpComplete_ = std::move(jumpComplete);
    // The list is the tween's target, which is how StopTween finds it to kill it.
    Tweens::Value(
        position_, target, [this](float p) { SetScrollPosition(p); }, tweenTime)
        .SetTarget(this, LivenessToken())
        .SetUpdate(UpdateType::Unscaled)
        .SetEase(ease)
        .OnComplete([this, arrived = std::move(arrived)] {
            // The jump's state is cleared before the callbacks run. If one of them starts a new
            // jump, that jump finds nothing to end, and its own completion is not overwritten or
            // run early.
            tweening_ = false;
            const std::function<void()> done = std::exchange(jumpComplete_, {});
            Run(arrived);
            Run(done);
        });
}

void RecyclingScroller::Snap() {
    if (NumberOfCells() == 0) return;
    const float watch = position_ + snapWatchOffset * ViewportSize();
    // The cell under the watch point, or the nearest one when it falls into spacing or padding.
    int best = 0;
    float bestDistance = INFINITY;
    for (int i = 0; i < NumberOfCells(); ++i) {
        const float start = CellStart(i);
        const float end = start + sizes_[static_cast<size_t>(i)];
        // Zero inside the cell, otherwise the gap to its nearer edge. For cells at 10 to 60 and 65
        // to 115, a watch point of 63 is 3 from the first and 2 from the second, so the second
        // wins; on a tie the earlier record stays.
        const float distance = watch < start ? start - watch : (watch > end ? watch - end : 0);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    // Raised only on arrival: a snap that something ends first snapped to nothing.
    StartJump(best, snapJumpToOffset, snapCellCenterOffset, snapTweenTime, snapEase, {},
              [this, best] { scrollerSnapped.Raise(*this, best, GetCellViewAtDataIndex(best)); });
}

// Taking the completion out of the member is what keeps it from running twice.
std::function<void()> RecyclingScroller::StopTween() {
    if (tweening_) TweenEngine::KillTweensOf(this);
    tweening_ = false;
    return std::exchange(jumpComplete_, {});
}

void RecyclingScroller::EndJump() {
    // A completion may start a jump of its own, which this ends too.
    for (std::function<void()> done = StopTween(); done; done = StopTween()) done();
}

void RecyclingScroller::OnBeginDrag(PointerEventData&) {
    if (!isActiveAndEnabled()) return;
    // The start position is read after this, as a completion may move the list.
    EndJump();
    dragging_ = true;
    dragStartPosition_ = position_;
}

void RecyclingScroller::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    // Pointer positions are in pixels, the list's in its own units: at a scale of 2, a finger
    // moving up 100 pixels scrolls a vertical list by 50.
    const float scale = rect ? Axis(rect->ScreenScale()) : 1;
    // From where the finger went down, so the drag threshold's first pixels are not lost.
    const float moved = Axis(eventData.position - eventData.pressPosition) / (scale != 0 ? scale : 1);
    // A finger moving up pulls a vertical list on; a finger moving left pulls a horizontal one on.
    SetScrollPosition(dragStartPosition_ + (scrollDirection == ScrollDirection::Vertical ? moved : -moved));
}

void RecyclingScroller::OnEndDrag(PointerEventData&) {
    // A drag whose beginning was refused while the list was inactive ends here without a snap.
    if (!dragging_) return;
    dragging_ = false;
    if (snapping) Snap();
}

void RecyclingScroller::OnDestroy() {
    // The list goes: a running jump's completion is dropped with it.
    StopTween();
}

}  // namespace engine::ui
