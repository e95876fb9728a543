/*
 * Polls reachability every frame and destroys its object once online.
 */
#include "ui/CheckInternetPopup.h"

#include "platform/device/NetworkReachability.h"
#include "platform/engine/GameObject.h"

void CheckInternetPopup::Update() {
    if (engine::Network::IsReachable()) engine::GameObject::Destroy(gameObject());
}
