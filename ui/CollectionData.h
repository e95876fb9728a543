#pragma once

#include <memory>
#include <utility>

#include "simulator/GunSO.h"

// The records of the gun-selection list, in display order.
class CollectionData {
  public:
    virtual ~CollectionData() = default;
};

// A gun of the catalogue.
class CollectionGunData : public CollectionData {
  public:
    explicit CollectionGunData(std::shared_ptr<GunSO> gun) : gunSO(std::move(gun)) {}
    std::shared_ptr<GunSO> gunSO;
};

// A native-ad slot.
class CollectionNativeData : public CollectionData {};
