/*
 * Stateless helpers for texture size, weighted draws, child order and icon size; the weighted draw
 * turns one random number into an index by walking the running sum of a fixed table.
 */
#include "foundation/GameUtils.h"

#include <algorithm>
#include <vector>

#include "foundation/Extensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

engine::Texture2D GameUtils::Resize(const engine::Texture2D& texture2D, float scale) {
    // Truncation drops the fraction: a width of 101 at scale 0.5 becomes 50.
    return Resize(texture2D, static_cast<int>(static_cast<float>(texture2D.Width()) * scale),
                  static_cast<int>(static_cast<float>(texture2D.Height()) * scale));
}

engine::Texture2D GameUtils::Resize(const engine::Texture2D& texture2D, int targetX, int targetY) {
    return texture2D.Resized(targetX, targetY);
}

int GameUtils::GetRandomNumber() {
    return IndexForDraw(Ozmira::Extensions::RandomValue());
}

int GameUtils::IndexForDraw(float v) {
    float sum = 0;
    for (std::size_t i = 0; i < probabilities.size(); ++i) {
        sum += probabilities[i];
        // The test is inclusive, so a draw of exactly 0.25 gives 0; a draw of 0.5 passes 0.25 and
        // 0.47 and stops at 0.65, index 2.
        if (v <= sum) return static_cast<int>(i);
    }
    engine::Log::Error("Error in probability calculation");
    return -1;
}

void GameUtils::SortChildByPositionY(engine::Transform& trans) {
    std::vector<engine::Transform*> children = trans.children();
    std::sort(children.begin(), children.end(), [](const engine::Transform* a, const engine::Transform* b) {
        return a->position().x > b->position().x;
    });
    std::sort(children.begin(), children.end(), [](const engine::Transform* a, const engine::Transform* b) {
        return a->position().y > b->position().y;
    });
    // Indices are given out from 0 upward, so the child with the highest y ends first among its
    // siblings.
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(i);
}

void GameUtils::SetIcon(engine::ui::Image* image, const engine::ui::SpritePtr& avatar, float defaultWidth,
                        float defaultHight) {
    if (!image || !avatar) return;
    const float w = avatar->GetRect().width;
    const float h = avatar->GetRect().height;
    // The longer side takes its default and the other shrinks: with defaults of 80, a 200 by 100
    // sprite gives 80 by 40. Without a RectTransform only the sprite changes.
    if (auto* rect = image->gameObject().GetComponent<engine::ui::RectTransform>())
        rect->SetSizeDelta(w >= h ? engine::Vec2{defaultWidth, h / w * defaultHight}
                                  : engine::Vec2{w / h * defaultWidth, defaultHight});
    image->SetSprite(avatar);
}
