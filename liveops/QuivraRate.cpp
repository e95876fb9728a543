/*
 * Creates a new popup on every call; without a canvas it gets no parent, and without a RateManager
 * an error is logged and nothing opens.
 */
#include "liveops/QuivraRate.h"

#include "liveops/RateManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void QuivraRate::CallRatePopup() {
    engine::GameObject* popup = rateTemplate.Instantiate(canvasTrans ? &canvasTrans->transform() : nullptr);
    auto* rate = popup ? popup->GetComponent<Quivra::Rate::RateManager>() : nullptr;
    if (!rate) {
        engine::Log::Error("QuivraRate: the rating template has no RateManager at its root");
        return;
    }
    rate->ShowPopup();
}
