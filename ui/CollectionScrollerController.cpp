/*
 * Builds the list's records once at start and answers the recycling scroller's queries from them.
 * Start registers this object as the data source before LoadData fills the records and asks the
 * scroller to reload, so the count, size and view queries have records to read. The banner routine
 * runs beside this and does not touch the records.
 */
#include "ui/CollectionScrollerController.h"

#include "foundation/GameManager.h"
#include "foundation/GameUtility.h"
#include "simulator/GunSourceManager.h"
#include "ui/CollectionCellView.h"

void CollectionScrollerController::Start() {
    if (auto* list = scroller.get()) list->SetDataSource(this, LivenessToken());
    LoadData();
    StartCoroutine(DelayShowBanner());
}

void CollectionScrollerController::LoadData() {
    datas.clear();
    int count = 0;
    if (const auto catalogue = GunSourceManager::Instance) {
        for (const auto& gun : catalogue->GunSOs()) {
            datas.push_back(std::make_shared<CollectionGunData>(gun));
            // Ten guns give 12 records: four guns, an ad, four guns, an ad, two guns. A last group
            // of fewer than four gets no ad.
            if (++count == spaceNative) {
                datas.push_back(std::make_shared<CollectionNativeData>());
                count = 0;
            }
        }
    }
    if (auto* list = scroller.get()) list->ReloadData(0);
}

engine::Routine CollectionScrollerController::DelayShowBanner() {
    // The flag is set before the wait, so a list opened again during or after the two seconds goes
    // straight to the banner.
    if (!notFirstTime) {
        notFirstTime = true;
        co_await Ozmira::GameUtility::GetWait(2);
    }
    if (const auto game = GameManager::Instance) game->BeginShowBannerByQuivraScript();
}

int CollectionScrollerController::GetNumberOfCells(engine::ui::RecyclingScroller&) {
    return static_cast<int>(datas.size());
}

float CollectionScrollerController::GetCellViewSize(engine::ui::RecyclingScroller&, int) {
    return kCellSize;
}

engine::ui::ScrollerCellView* CollectionScrollerController::GetCellView(engine::ui::RecyclingScroller& list,
                                                                        int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(datas.size())) return nullptr;
    const auto& record = datas[static_cast<size_t>(dataIndex)];
    // The record's dynamic type picks the template; whatever is not a gun record takes the native
    // cell.
    const bool isGun = dynamic_cast<const CollectionGunData*>(record.get()) != nullptr;
    auto* cell = dynamic_cast<CollectionCellView*>(list.GetCellView(isGun ? gunCellView : nativeCellView));
    // A recycled cell may still show another record, so it is filled on every request.
    if (cell) cell->SetData(record);
    return cell;
}
