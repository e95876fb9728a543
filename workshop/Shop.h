#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"

class CompileTexture;
class RotateObject;
class TabController;

// The prototype's gun carousel: a row of models the camera glides along with the keyboard (D or right,
// A or left), and Return enters the one in view for skin editing. It finds the compositor and the tab in
// the scene in its first frame.
class Shop : public engine::Component {
  public:
    static constexpr float kSpacing = 1.4f;
    static constexpr float kCameraX = -1.6f;
    static constexpr float kEnteredSpeed = 8;

    engine::Handle<engine::GameObject> target;
    engine::Handle<engine::GameObject> shopCamera;
    std::vector<engine::Template> guns;
    std::vector<engine::Handle<engine::GameObject>> newGunsArray;
    engine::Handle<engine::GameObject> background;
    float scrollingSpeed = 1;
    float z = 0;
    engine::Vec3 newPosition;
    int currentIndex = 0;
    bool createOnce = false;
    engine::Handle<CompileTexture> compileTexture;
    engine::Handle<engine::GameObject> embers;
    engine::Handle<RotateObject> rotateTarget;
    engine::Handle<TabController> tabController;
    engine::Handle<engine::GameObject> start;

    void MoveRight();
    void MoveLeft();
    void Enter();
    // Bound: the background, the embers and the entered gun's turning, each switched over.
    void ActivateBackground();

  protected:
    void Start() override;
    void Update() override;

  private:
    // The camera's goal: beside the model at `index`.
    void AimAt(int index);
};
