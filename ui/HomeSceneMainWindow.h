#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Text.h"
#include "simulator/GunSO.h"
#include "simulator/GunVisualController.h"

// The home scene's window: the shown gun's name, and the buttons to the simulator, the painting scene
// and back to the gun list. Each button asks for an interstitial first; the scene loads when it closes.
class HomeSceneMainWindow : public engine::Component {
  public:
    static constexpr const char* kSimulatorPlacement = "ToSimulatorScene";
    static constexpr const char* kCustomPlacement = "ToCustomScene";
    static constexpr const char* kBackPlacement = "ToSelectGunScene";

    engine::Handle<engine::ui::Text> gunName;

    // Follows the home scene's gun handler: the name of each gun it shows.
    void SetGunName(const std::shared_ptr<GunSO>& gunSO,
                    const engine::Handle<GunVisualController>& controller);
    void SimulatorSceneClick();
    void CustomSkinButtonClick();
    void BackButtonClick();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Event<std::shared_ptr<GunSO>, engine::Handle<GunVisualController>>::Subscription showGun_;
};
