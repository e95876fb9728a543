#pragma once

#include <memory>

#include "platform/ui/RecyclingScroller.h"
#include "ui/CollectionData.h"

// A cell of the gun-selection list: it shows one record.
class CollectionCellView : public engine::ui::ScrollerCellView {
  public:
    std::shared_ptr<CollectionData> collectionData;

    virtual void SetData(std::shared_ptr<CollectionData> data) { collectionData = std::move(data); }
};
