#pragma once

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "ui/UIHandler.h"

class SaveWarningUIHandler;
class SaveWarningWhenBuySkinUIHandler;

// The painting scene's UI controller: it starts the banner rotation as the scene opens and holds the
// two save warnings.
class CustomSkinUIController : public engine::Component, public SceneSingleton<CustomSkinUIController> {
  public:
    engine::Handle<SaveWarningUIHandler> saveWarningUIHandler;
    engine::Handle<SaveWarningWhenBuySkinUIHandler> saveWarningWhenBuySkinUIHandler;

    void SaveWarningUiOpen(UIHandler::Value action);
    void SaveWarningWhenBuySkinUiOpen(UIHandler::Value action);

  protected:
    void Awake() override;
    void Start() override;
};
