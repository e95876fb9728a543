/*
 * Passes scene events on to the SDK: Start launches the client, and each Show method asks
 * GameUtils for one kind of dialog.
 */
#include "sdk/VostrelManager.h"

#include "platform/input/Input.h"
#include "sdk/GameUtils.h"
#include "sdk/VostrelClient.h"

namespace Vostrel {

void VostrelManager::Start() {
    VostrelClient::Initialize();
}

void VostrelManager::Update() {
    if (!m_TestMode) return;
    // The two checks are independent, so both keys pressed in one frame request both dialogs.
    if (engine::Input::GetKeyDown("a")) ShowRatePopup();
    if (engine::Input::GetKeyDown("s")) ShowUpdatePopup();
}

void VostrelManager::ShowUpdatePopup() {
    GameUtils::ShowDialog(PopupType::UPDATE);
}

void VostrelManager::ShowRatePopup() {
    GameUtils::ShowDialog(PopupType::RATE);
}

void VostrelManager::ShowMessageDialog() {
    GameUtils::ShowDialog(PopupType::SIMPLE);
}

}  // namespace Vostrel
