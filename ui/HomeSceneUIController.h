#pragma once

#include <string>

#include "foundation/SceneSingleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "workshop/LibraryUIHandler.h"

// The home scene's UI controller: on arrival it shows the rating prompt after a first return from the
// simulator or the painting scene, or else starts the banner rotation; and it opens the picture library.
class HomeSceneUIController : public engine::Component, public SceneSingleton<HomeSceneUIController> {
  public:
    static constexpr const char* kLibraryPlacement = "Open library";
    // Appended to the name of the scene the player came from: set once the prompt has shown after it.
    static constexpr const char* kShowRateSuffix = "_ShowRate";

    engine::Handle<LibraryUIHandler> libraryUIHandler;
    // The rating popup, whose root carries a Quivra::Rate::RateManager.
    engine::Template rateTemplate;

    // Bound to the library button.
    void LibraryUiOpen();

  protected:
    void Awake() override;
    void Start() override;
};
