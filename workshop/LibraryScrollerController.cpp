/*
 * Feeds a recycling scroller with one page per picture name of the current gun and keeps the page
 * number, the buttons and the empty message in step with it. UpdateData fills _data when the
 * object is enabled, and the scroller then asks for the count, size and cells through the data
 * source methods. The page number changes through SetCurrentID, whether a button, a snap or a
 * removal caused it. That method and ShowCount read the size of _data, so _data must be changed
 * before they are called.
 */
#include "workshop/LibraryScrollerController.h"

#include <algorithm>

#include "foundation/ButtonClick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "simulator/GunSourceManager.h"
#include "workshop/PictureCellView.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void LibraryScrollerController::Awake() {
    engine::ui::RecyclingScroller* list = scroller.get();
    if (!list) return;
    if (auto* rect = list->gameObject().GetComponent<engine::ui::RectTransform>())
        rect->SetSizeDelta({kListShare * static_cast<float>(engine::Screen::width()),
                            kListShare * static_cast<float>(engine::Screen::height())});
    // The subscription is held in snapped_, which ties the callback's use of this to the
    // controller's lifetime.
    snapped_ = list->scrollerSnapped.SubscribeScoped(
        [this](engine::ui::RecyclingScroller& s, int dataIndex, engine::ui::ScrollerCellView* cell) {
            OnSnapped(s, dataIndex, cell);
        });
}

void LibraryScrollerController::OnEnable() {
    UpdateData();
}

void LibraryScrollerController::OnDisable() {
    // The records themselves stay in _data until the next UpdateData replaces them.
    for (const auto& record : _data) record->DeleteSource();
}

void LibraryScrollerController::SetCurrentID(int value) {
    currentID = value;
    const int count = static_cast<int>(_data.size());
    // With 3 pages, page 0 shows only next, page 1 both and page 2 only previous. With no pages
    // the test is 0 < -1, so both buttons are hidden.
    Show(nextButton, value < count - 1);
    Show(prevButton, value > 0);
}

int LibraryScrollerController::GetNumberOfCells(engine::ui::RecyclingScroller&) {
    return static_cast<int>(_data.size());
}

float LibraryScrollerController::GetCellViewSize(engine::ui::RecyclingScroller& list, int) {
    // One page fills the list.
    return list.ViewportSize();
}

engine::ui::ScrollerCellView* LibraryScrollerController::GetCellView(engine::ui::RecyclingScroller& list,
                                                                     int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
    // The scroller supplies the cell, which may have shown another page before, so its data is set
    // on every request.
    auto* cell = dynamic_cast<PictureCellView*>(list.GetCellView(cellViewPrefab));
    if (cell) cell->SetData(_data[static_cast<size_t>(dataIndex)], *this);
    return cell;
}

void LibraryScrollerController::OnSnapped(engine::ui::RecyclingScroller&, int dataIndex,
                                          engine::ui::ScrollerCellView*) {
    SetCurrentID(dataIndex);
}

void LibraryScrollerController::UpdateData() {
    const auto catalogue = GunSourceManager::Instance;
    currentGun = catalogue ? catalogue->CurrentGun() : nullptr;
    _data.clear();
    if (currentGun)
        for (const std::string& name : currentGun->captureKeyNames)
            _data.push_back(std::make_shared<PictureData>(name));
    if (engine::ui::RecyclingScroller* list = scroller.get()) {
        // The source must be in place before the reload, which draws on it for the count and the
        // cells.
        list->SetDataSource(this, LivenessToken());
        list->ReloadData(0);
    }
    SetCurrentID(0);
    ShowCount();
    FocusId(currentID);
}

void LibraryScrollerController::ShowCount() {
    Show(selecter, _data.size() > 1);
    Show(emptyTxt, _data.empty());
}

void LibraryScrollerController::RemoveData(const std::shared_ptr<PictureData>& pictureData) {
    // Erased before the calls below, so the buttons and the empty message are worked out from the
    // remaining pages.
    std::erase(_data, pictureData);
    if (currentGun && pictureData) currentGun->RemoveCapture(pictureData->keyName);
    // Through the property, so the next and previous buttons follow the first page at once.
    SetCurrentID(0);
    ShowCount();
    if (engine::ui::RecyclingScroller* list = scroller.get()) list->ReloadData(0);
}

void LibraryScrollerController::FocusId(int id) {
    if (engine::ui::RecyclingScroller* list = scroller.get())
        list->JumpToDataIndex(id, 0.5f, 0.5f, jumpTweenTime, jumpTweenType);
}

void LibraryScrollerController::NextPicture() {
    if (currentID >= static_cast<int>(_data.size()) - 1) return;
    // The number moves before the scroll begins, so a second tap during the jump counts from the
    // new page. At the last page the check above returns without a sound.
    SetCurrentID(currentID + 1);
    FocusId(currentID);
    ButtonClick::PlayClickSound();
}

void LibraryScrollerController::PrevPicture() {
    if (currentID <= 0) return;
    SetCurrentID(currentID - 1);
    FocusId(currentID);
    ButtonClick::PlayClickSound();
}
