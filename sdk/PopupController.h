#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace Vostrel {

class VostrelPopup;

// Shows the panel of one dialog type of the SDK's dialog template, and offers its buttons' actions.
class PopupController : public engine::Component {
  public:
    enum class PopupType : int {
        SIMPLE = 0,
        LACK_OF_RESOURCE = 1,
        PROGRESS = 2,
        CONFIRM_PURCHASED = 3,
        BONUS = 4,
        REWARD = 5,
        RATE = 6,
        UPDATE = 7,
        CONNECTION_REQUIRED = 8,
    };

    std::vector<engine::Handle<VostrelPopup>> m_Pops;
    engine::Handle<engine::GameObject> m_ButtonClose;
    PopupType m_Type = PopupType::SIMPLE;
    bool isGift = false;

    void UpdateUI();
    // Closes the whole dialog.
    void OnClose();
    void CloseApplication();
    void ResetScene();
    // The app's store page, then the app quits.
    void UpdateClick();
    void OnRateButtonClick() {}
    void OnUpdateButtonClick() {}

  protected:
    void Start() override { UpdateUI(); }
};

using PopupType = PopupController::PopupType;

// Closes the dialog instance that holds `inside`: the root of its hierarchy is destroyed.
void CloseDialog(engine::Component& inside);

// The enumeration's names, for ToEnum and the host.
std::span<const std::pair<std::string_view, PopupType>> EnumNames(PopupType);
std::string_view ToString(PopupType type);

}  // namespace Vostrel
