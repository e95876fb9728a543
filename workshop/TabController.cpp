/*
 * Start copies the compositor's skins into hidden thumbnails, shows the first and fills the
 * drop-down with the labels. After that the thumbnail index and the label index change
 * independently, each from its own control. Opening or closing flips the target and starts a
 * coroutine that eases the tab towards it frame by frame.
 */
#include "workshop/TabController.h"

#include <algorithm>

#include "platform/engine/FindObjectOfType.h"
#include "platform/engine/Time.h"
#include "platform/image/Sprite.h"
#include "platform/ui/Image.h"
#include "workshop/CompileTexture.h"

namespace {

// A sprite of the whole texture, pivot at its centre.
engine::ui::SpritePtr WholeSprite(const engine::TexturePtr& texture) {
    // The rectangle spans the full pixel size, so a 256 by 128 texture gives {0, 0, 256, 128}. No
    // texture, or a failed Create, gives no sprite.
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
        {0.5f, 0.5f});
    return sprite ? std::make_shared<const engine::Sprite>(*sprite) : nullptr;
}

}  // namespace

void TabController::Start() {
    if (CompileTexture* found = engine::FindObjectOfType<CompileTexture>()) {
        compileTexture = found->HandleAs<CompileTexture>();
        skins = found->mainSkins;
    }
    skinsArray.clear();
    for (const engine::TexturePtr& skin : skins) {
        engine::GameObject* thumbnail =
            skinPrefab.Instantiate(skinsParent ? &skinsParent->transform() : &transform());
        if (!thumbnail) continue;
        if (auto* rect = thumbnail->GetComponent<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({0, 0});
        // The picture goes on the first child of the prefab, not on its root.
        const auto& children = thumbnail->transform().children();
        if (!children.empty())
            if (auto* image = children.front()->gameObject().GetComponent<engine::ui::Image>())
                image->SetSprite(WholeSprite(skin));
        thumbnail->SetActive(false);
        skinsArray.push_back(thumbnail->handle());
    }
    if (!skinsArray.empty() && skinsArray.front()) skinsArray.front()->SetActive(true);

    engine::ui::Dropdown* dropdown = dropdownLabels.get();
    if (!dropdown || !compileTexture) return;
    std::vector<engine::ui::Dropdown::OptionData> options;
    // A label without a texture still adds an entry with an empty name, so the options keep the
    // order and count of the labels.
    for (const CompileTexture::Label& label : compileTexture->labels)
        options.push_back({label.labelTexture ? label.labelTexture->name() : std::string(),
                           WholeSprite(label.labelTexture)});
    dropdown->AddOptions(options);
}

void TabController::ChangeLabelIndex() {
    if (const engine::ui::Dropdown* dropdown = dropdownLabels.get()) countChengeLabel = dropdown->value();
}

void TabController::SkinsChenge() {
    // Also keeps the modulo below from dividing by zero. With three thumbnails, index 2 steps to
    // (2 + 1) % 3 = 0.
    if (skinsArray.empty()) return;
    if (auto& shown = skinsArray[static_cast<size_t>(countChenge)]) shown->SetActive(false);
    countChenge = (countChenge + 1) % static_cast<int>(skinsArray.size());
    if (auto& next = skinsArray[static_cast<size_t>(countChenge)]) next->SetActive(true);
}

void TabController::OpenCloseTab() {
    move = true;
    open = !open;
    StartCoroutine(Move());
}

engine::Routine TabController::Move() {
    while (move) {
        if (engine::ui::RectTransform* rect = tab.get()) {
            // The fraction of the remaining distance covered this frame: 0.02 s gives 0.04. The
            // clamp keeps a frame longer than half a second from overshooting the goal.
            const float step = std::clamp(2 * engine::Time::DeltaTime(), 0.0f, 1.0f);
            const engine::Vec2 at = rect->anchoredPosition();
            const float goal = open ? kOpenX : kClosedX;
            const engine::Vec2 next{at.x + (goal - at.x) * step, at.y + (0 - at.y) * step};
            rect->SetAnchoredPosition(next);
            // Easing by a fraction closes in on the goal without normally landing on it, so the
            // slide ends within one unit: below -229 when open, above 226 when closed.
            if (open ? next.x < kOpenX + 1 : next.x > kClosedX - 1) move = false;
        } else {
            move = false;
        }
        co_await engine::NextFrame();
    }
}
