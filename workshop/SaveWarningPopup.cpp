#include "workshop/SaveWarningPopup.h"

#include <utility>

#include "workshop/CustomSkinManager.h"
#include "workshop/NotifyEffectController.h"

engine::Routine SaveWarningPopup::OnTurnOn(Value value) {
    // Opened again while up, the popup still holds one block, which its close lifts.
    nativeBlock_.Set(true);
    co_await engine::NextFrame{};
    nextAction = std::move(value);
}

bool SaveWarningPopup::SaveOrStay() {
    const auto manager = CustomSkinManager::Instance;
    if (!manager || manager->SaveSkinToCategory()) return true;
    TurnOff();
    LiftNativeBlock();
    if (const auto notices = NotifyEffectController::Instance) notices->ShowFailedEffect();
    return false;
}
