/*
 * Ties a popup's button to the consent service. PrivacyOptionsRequired decides the button's
 * visibility in Start and, after the form is dismissed, whether it can be clicked. The listener id
 * stored by Start is what OnDestroy uses to unsubscribe.
 */
#include "ui/PopupSetting.h"

#include <optional>

#include "foundation/ButtonClick.h"
#include "platform/ads/AdServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Game {

namespace {

// Without ad services the answer is false, as it is for every status other than Required.
bool PrivacyOptionsRequired() {
    engine::ads::AdServices* services = engine::ads::AdServices::Current();
    return services && services->Consent().GetPrivacyOptionsRequirementStatus() ==
                           engine::ads::PrivacyOptionsRequirementStatus::Required;
}

}  // namespace

void PopupSetting::Start() {
    engine::ui::Button* button = _privacyButton.get();
    if (!button) {
        engine::Log::Warning("PopupSetting: '" + gameObject().Path() + "' has no privacy button");
        return;
    }
    const auto self = HandleAs<PopupSetting>();
    listener_ = ButtonClick::AddListener(*button, [self] {
        if (self) self->ShowPrivacyOptionsForm();
    });
    button->gameObject().SetActive(PrivacyOptionsRequired());
}

void PopupSetting::OnDestroy() {
    // The id is still 0 if Start found no button or never ran, and then there is nothing to
    // unsubscribe.
    if (engine::ui::Button* button = _privacyButton.get(); button && listener_)
        button->onClick.Unsubscribe(listener_);
}

void PopupSetting::ShowPrivacyOptionsForm() {
    engine::ads::AdServices* services = engine::ads::AdServices::Current();
    if (!services) return;
    // The answer comes on a later frame; the popup may be gone by then. A form error is told only by
    // the button's state.
    const engine::Handle<engine::ui::Button> button = _privacyButton;
    services->Consent().ShowPrivacyOptionsForm([button](const std::optional<engine::ads::FormError>&) {
        // The requirement is read anew once the form closes, not carried over from before it
        // opened.
        if (engine::ui::Button* b = button.get()) b->interactable = PrivacyOptionsRequired();
    });
}

}  // namespace Game
