/*
 * Passes save-warning requests on to their handlers and asks the game manager for banners at the
 * start.
 */
#include "workshop/CustomSkinUIController.h"

#include <utility>

#include "foundation/GameManager.h"
#include "workshop/SaveWarningUIHandler.h"
#include "workshop/SaveWarningWhenBuySkinUIHandler.h"

void CustomSkinUIController::Awake() {
    ApplySingletonConvention(*this);
}

void CustomSkinUIController::Start() {
    if (const auto game = GameManager::Instance) game->BeginShowBannerByQuivraScript();
}

void CustomSkinUIController::SaveWarningUiOpen(UIHandler::Value action) {
    // The action is moved into the handler; when the handle is empty, the request ends here and no
    // warning opens.
    if (SaveWarningUIHandler* warning = saveWarningUIHandler.get()) warning->TurnOn(std::move(action));
}

void CustomSkinUIController::SaveWarningWhenBuySkinUiOpen(UIHandler::Value action) {
    if (SaveWarningWhenBuySkinUIHandler* warning = saveWarningWhenBuySkinUIHandler.get())
        warning->TurnOn(std::move(action));
}
