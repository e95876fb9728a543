/*
 * Start and OnClick set the uiShow flag and then call Switch, which copies it to the canvas group
 * and gives the on and off objects opposite states.
 */
#include "simulator/HideMainUIButton.h"

#include "foundation/ButtonClick.h"
#include "platform/engine/GameObject.h"

void HideMainUIButton::Start() {
    uiShow = true;
    Switch();
}

void HideMainUIButton::Switch() {
    if (engine::ui::CanvasGroup* group = mainWindow.get()) {
        group->SetAlpha(uiShow ? 1.0f : 0.0f);
        group->interactable = uiShow;
        group->blocksRaycasts = uiShow;
    }
    if (on) on->SetActive(uiShow);
    if (off) off->SetActive(!uiShow);
}

void HideMainUIButton::OnClick() {
    ButtonClick::PlayClickSound();
    uiShow = !uiShow;
    Switch();
}
