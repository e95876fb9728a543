/*
 * Gives a graphic under nested masks its stencil settings, and replays the same test in plain code
 * to tell whether it shows at a point. Both paths start from MasksAbove, whose count and
 * outermost-first order give the levels: n masks stand for the value with the n lowest bits set.
 * materialForRendering asks for that value with Equal, while IsDrawnAt rebuilds what the masks
 * wrote and compares, so the bit scheme has to change in both together.
 */
#include "platform/ui/Mask.h"

#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Built at the first call and then shared by graphics without a material of their own, so a
// property set on it would reach all of them.
const MaterialPtr& DefaultMaterial() {
    static const MaterialPtr material = [] {
        auto m = std::make_shared<Material>("Default UI Material");
        m->SetInt(kStencilProperty, 0);
        m->SetInt(kStencilCompProperty, static_cast<int>(CompareFunction::Always));
        return m;
    }();
    return material;
}

// The masks that hold a graphic, outermost first; those on its own object write, not hold.
std::vector<const Mask*> MasksAbove(const Graphic& graphic) {
    std::vector<const Mask*> masks;
    for (const Transform* t = graphic.transform().parent(); t; t = t->parent()) {
        // A mask without a Graphic on its object is skipped and adds no level, as nothing would
        // write its stencil.
        const Mask* mask = t->gameObject().GetComponent<Mask>();
        if (mask && mask->isActiveAndEnabled() && t->gameObject().GetComponent<Graphic>())
            masks.insert(masks.begin(), mask);
    }
    return masks;
}

bool Inside(const GameObject& object, Vec2 point) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect && rect->ScreenRect().Contains(point);
}

// The reference stands on the left: with reference 1 and stencil 3, Less passes and Greater fails.
bool Passes(CompareFunction comp, int reference, int stencil) {
    switch (comp) {
        case CompareFunction::Never:
            return false;
        case CompareFunction::Less:
            return reference < stencil;
        case CompareFunction::Equal:
            return reference == stencil;
        case CompareFunction::LessEqual:
            return reference <= stencil;
        case CompareFunction::Greater:
            return reference > stencil;
        case CompareFunction::NotEqual:
            return reference != stencil;
        case CompareFunction::GreaterEqual:
            return reference >= stencil;
        case CompareFunction::Disabled:
        case CompareFunction::Always:
            return true;
    }
    return true;
}

}  // namespace

MaterialPtr Graphic::material() const {
    return material_ ? material_ : DefaultMaterial();
}

MaterialPtr Graphic::materialForRendering() const {
    const size_t depth = MasksAbove(*this).size();
    if (depth == 0) return material();
    // The settings go on a copy, as the source material may serve graphics at other depths. Two
    // masks give (1 << 2) - 1 = 3.
    auto masked = std::make_shared<Material>(*material());
    masked->SetInt(kStencilProperty, (1 << depth) - 1);
    masked->SetInt(kStencilCompProperty, static_cast<int>(CompareFunction::Equal));
    return masked;
}

bool IsDrawnAt(const Graphic& graphic, Vec2 screenPoint) {
    if (!graphic.isActiveAndEnabled() || !Inside(graphic.gameObject(), screenPoint)) return false;
    if (const Mask* own = graphic.gameObject().GetComponent<Mask>();
        own && own->isActiveAndEnabled() && !own->showMaskGraphic)
        return false;
    // Each mask writes its level where it covers the point and the masks outside it were written.
    int stencil = 0;
    int level = 0;
    for (const Mask* mask : MasksAbove(graphic)) {
        ++level;
        // If the outer mask misses the point and the inner one covers it, level 2 finds 0 instead
        // of 1 and writes nothing, so a graphic asking for 3 fails.
        if (stencil == (1 << (level - 1)) - 1 && Inside(mask->gameObject(), screenPoint))
            stencil = (1 << level) - 1;
    }
    const MaterialPtr material = graphic.materialForRendering();
    const auto comp = material->HasInt(kStencilCompProperty)
                          ? static_cast<CompareFunction>(material->GetInt(kStencilCompProperty))
                          : CompareFunction::Always;
    return Passes(comp, material->GetInt(kStencilProperty), stencil);
}

}  // namespace engine::ui
