/*
 * Builds the three result notices and hands their canvas groups, together with a starting point,
 * to one controller that plays them.
 */
#include "content/scenes/Notices.h"

#include <string>

#include "content/scenes/Builders.h"
#include "platform/ui/CanvasGroup.h"
#include "workshop/NotifyEffectController.h"

namespace eui = engine::ui;

namespace {

// A notice: a small group that lets taps through, hidden until played.
engine::Handle<eui::CanvasGroup> Notice(const std::string& name, engine::Transform& parent,
                                        const std::string& text, engine::Color color) {
    auto& background = build::Mark(name, &parent, {}, {420, 110}, color).gameObject();
    build::Label("Label", &background.transform(), {}, {420, 110}, text);
    auto& group = background.AddComponent<eui::CanvasGroup>();
    // Being seen is not enough to take a tap: with this off, the controls beneath a notice still
    // respond.
    group.blocksRaycasts = false;
    background.SetActive(false);
    // The group's handle gives access to the fade and, through its object, to showing the notice.
    return group.HandleAs<eui::CanvasGroup>();
}

}  // namespace

void AddNotices(engine::Transform& canvas) {
    auto& object = build::Placed("NotifyEffect", &canvas, {0, 520}, {0, 0});
    auto& notices = object.AddComponent<NotifyEffectController>();
    // A sibling of the notices' parent, 220 units below it; it has no size because it marks a
    // position.
    notices.beginPos = build::Placed("NotifyBegin", &canvas, {0, 300}, {0, 0}).handle();
    notices.successful = Notice("SavedNotice", object.transform(), "Saved!", {0.2f, 0.6f, 0.3f, 0.9f});
    notices.failed = Notice("NotSavedNotice", object.transform(), "Not saved!", {0.8f, 0.45f, 0.1f, 0.9f});
    notices.deleted = Notice("DeletedNotice", object.transform(), "Deleted!", {0.7f, 0.2f, 0.2f, 0.9f});
}
