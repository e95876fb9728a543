#include "foundation/PoolSupporter.h"

#include <algorithm>
#include <vector>

#include "foundation/GameUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

using engine::GameObject;
using engine::Transform;

PoolSupporter& PoolSupporter::Take(Transform* parent) {
    const int id = GetInstanceID();
    PoolSupporter* copy = nullptr;
    if (enablePooling && PoolAvailable(id)) {
        // PoolAvailable left a live copy at the front.
        Queue& queue = (*pools)[id];
        copy = queue.front().get();
        queue.pop_front();
        copy->inPool_ = false;
    } else {
        // Without a parent the copy stands at the template's world pose.
        GameObject& object = GameObject::Instantiate(gameObject(), parent);
        // The copy's supporter that matches this one, should the template carry several.
        const std::vector<PoolSupporter*> own = gameObject().GetComponents<PoolSupporter>();
        const std::vector<PoolSupporter*> copies = object.GetComponents<PoolSupporter>();
        const auto index = static_cast<size_t>(std::find(own.begin(), own.end(), this) - own.begin());
        copy = copies.at(std::min(index, copies.size() - 1));
    }
    copy->gameObject().SetActive(true);
    copy->OnPreSpawn();
    if (enablePooling) {
        if (parent)
            copy->SetPoolingID(id, *parent);
        else
            copy->SetPoolingID(id);
    }
    return *copy;
}

PoolSupporter& PoolSupporter::Spawn() {
    return Take(nullptr);
}

PoolSupporter& PoolSupporter::Spawn(engine::Vec3 newPosition) {
    PoolSupporter& copy = Spawn();
    copy.transform().SetPosition(newPosition);
    return copy;
}

PoolSupporter& PoolSupporter::Spawn(engine::Vec3 newPosition, engine::Quaternion quaternion) {
    PoolSupporter& copy = Spawn();
    copy.transform().SetPosition(newPosition);
    copy.transform().SetRotation(quaternion);
    return copy;
}

PoolSupporter& PoolSupporter::Spawn(Transform& parent) {
    return Take(&parent);
}

PoolSupporter& PoolSupporter::Spawn(engine::Vec3 newPosition, Transform& parent) {
    PoolSupporter& copy = Spawn(parent);
    copy.transform().SetPosition(newPosition);
    return copy;
}

void PoolSupporter::SetPoolingID(int id) {
    poolingID_ = id;
    QueueOf(id);
    if (!poolParent) {
        GameObject& root = GameObject::Create("Ozmira Pool");
        GameObject::DontDestroyOnLoad(root);
        poolParent = root.handle();
    }
    transform().SetParent(&poolParent->transform(), true);
}

void PoolSupporter::SetPoolingID(int id, Transform& parent) {
    poolingID_ = id;
    QueueOf(id);
    transform().SetParent(&parent, true);
    transform().SetLocalScale(engine::Vec3::One());
}

void PoolSupporter::ReturnToPool() {
    if (!enablePooling) {
        GameObject::Destroy(gameObject());
        return;
    }
    if (inPool_) return;
    // An object that never went through Spawn (one placed in a scene) still has the pooling id 0: it
    // joins queue 0, which every such object shares.
    QueueOf(poolingID_).push_back(HandleAs<PoolSupporter>());
    inPool_ = true;
    gameObject().SetActive(false);
}

void PoolSupporter::ToPool() {
    StopAllCoroutines();
    ReturnToPool();
}

void PoolSupporter::ResetPool() {
    if (!pools) pools.emplace();
    pools->clear();
}

bool PoolSupporter::PoolAvailable(int id) {
    if (!pools) return false;
    const auto it = pools->find(id);
    if (it == pools->end()) return false;
    // A copy destroyed while it waited (left under a scene object that ended) is no longer there to
    // hand out.
    Queue& queue = it->second;
    while (!queue.empty() && !queue.front()) queue.pop_front();
    return !queue.empty();
}

PoolSupporter::Queue& PoolSupporter::QueueOf(int id) {
    if (!pools) pools.emplace();
    return (*pools)[id];
}

void PoolSupporter::OnEnable() {
    StopAllCoroutines();
    if (autoReturn) StartCoroutine(AutoReturn_IE());
}

void PoolSupporter::OnDisable() {
    StopAllCoroutines();
}

engine::Routine PoolSupporter::AutoReturn_IE() {
    co_await Ozmira::GameUtility::GetWait(timer);
    ReturnToPool();
}

std::shared_ptr<engine::Component> PoolSupporter::Clone() const {
    return std::make_shared<PoolSupporter>(*this);
}
