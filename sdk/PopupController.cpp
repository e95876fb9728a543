/*
 * Switches the dialog's panels so that those of the chosen type show, carries out its button
 * actions, and maps dialog types to their names. Closing destroys the root of the hierarchy, so it
 * works from any component inside the dialog.
 */
#include "sdk/PopupController.h"

#include <span>

#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "sdk/GameUtils.h"
#include "sdk/VostrelPopup.h"

namespace Vostrel {

namespace {

// A new type needs a row here and a larger array size; without a row, ToString answers "SIMPLE"
// for it.
constexpr std::array<std::pair<std::string_view, PopupType>, 9> kNames{{
    {"SIMPLE", PopupType::SIMPLE},
    {"LACK_OF_RESOURCE", PopupType::LACK_OF_RESOURCE},
    {"PROGRESS", PopupType::PROGRESS},
    {"CONFIRM_PURCHASED", PopupType::CONFIRM_PURCHASED},
    {"BONUS", PopupType::BONUS},
    {"REWARD", PopupType::REWARD},
    {"RATE", PopupType::RATE},
    {"UPDATE", PopupType::UPDATE},
    {"CONNECTION_REQUIRED", PopupType::CONNECTION_REQUIRED},
}};

}  // namespace

// The argument's value is unused; its type selects this overload when ToEnum passes T{}.
std::span<const std::pair<std::string_view, PopupType>> EnumNames(PopupType) {
    return kNames;
}

std::string_view ToString(PopupType type) {
    for (const auto& [name, value] : kNames)
        if (value == type) return name;
    return "SIMPLE";
}

void PopupController::UpdateUI() {
    for (const auto& pop : m_Pops) {
        if (!pop) continue;
        const bool shown = pop->type == m_Type;
        pop->gameObject().SetActive(shown);
        // The close button follows the shown panel; if no panel matches, it keeps its state.
        if (shown && m_ButtonClose) m_ButtonClose->SetActive(pop->isCloseable);
    }
}

void CloseDialog(engine::Component& inside) {
    engine::GameObject::Destroy(inside.transform().root().gameObject());
}

void PopupController::OnClose() {
    CloseDialog(*this);
}

void PopupController::CloseApplication() {
    engine::Application::Quit();
}

void PopupController::ResetScene() {
    engine::SceneManager::LoadSceneAsync(engine::SceneManager::ActiveSceneName());
}

void PopupController::UpdateClick() {
    GameUtils::OpenAppStoreGame("");
    engine::Application::Quit();
}

}  // namespace Vostrel
