/*
 * Listens for shots only while enabled and restarts the flash on each: white at once, a short
 * hold, then a fade out.
 */
#include "simulator/FlashScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/UiTweens.h"
#include "simulator/ShootAnimation.h"

void FlashScreen::Start() {
    image = GetComponentHandle<engine::ui::Image>();
}

void FlashScreen::OnEnable() {
    shoot_ = ShootAnimation::OnShoot.SubscribeScoped([this] { Flash(); });
}

void FlashScreen::OnDisable() {
    shoot_.Reset();
}

void FlashScreen::Flash() {
    engine::ui::Image* flash = image.get();
    if (!flash) return;
    // A fade left from the previous shot would keep lowering the new flash's alpha.
    engine::TweenEngine::KillTweensOf(static_cast<engine::ui::Graphic*>(flash));
    flash->SetColor(engine::Color::White());
    engine::Tweens::Fade(*flash, 0, kFade).SetDelay(kDelay);
}
