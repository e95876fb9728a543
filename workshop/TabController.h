#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/image/Texture2D.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"

class CompileTexture;

// The prototype's slide-out tab: thumbnails of the compositor's main skins, stepped through one at a time,
// and the label chosen from a drop-down of the compositor's labels (found in the scene in the first frame).
class TabController : public engine::Component {
  public:
    static constexpr float kClosedX = 227;
    static constexpr float kOpenX = -230;

    engine::Handle<engine::ui::RectTransform> tab;
    bool open = true;
    bool move = false;
    engine::Handle<engine::GameObject> skinsParent;
    std::vector<engine::TexturePtr> skins;
    engine::Template skinPrefab;
    std::vector<engine::Handle<engine::GameObject>> skinsArray;
    int countChenge = 0;
    int countChengeLabel = 0;
    engine::Handle<CompileTexture> compileTexture;
    engine::Handle<engine::ui::Dropdown> dropdownLabels;

    // Bound to the drop-down: its choice is the label baked next.
    void ChangeLabelIndex();
    // The next thumbnail, wrapping after the last.
    void SkinsChenge();
    // Slides the tab out or back.
    void OpenCloseTab();

  protected:
    void Start() override;

  private:
    engine::Routine Move();
};
