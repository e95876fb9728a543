#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/MobileAdsSdk.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// A view that shows one native ad of the second network in the game's own layout. It asks for its ad
// on its first frame (once the consent step has ended) and fills itself in when the ad arrives; until
// then its placeholder shows. Popups over native views block their clicks while open.
class NativeAdsUI : public engine::Component {
  public:
    engine::Handle<engine::GameObject> _content;
    engine::Handle<engine::ui::RawImage> _icon;
    engine::Handle<engine::ui::RawImage> _adChoices;
    engine::Handle<engine::ui::Text> _adHeadline;
    engine::Handle<engine::ui::Text> _adCallToAction;
    engine::Handle<engine::ui::Text> _adAdvertiser;
    engine::Handle<engine::GameObject> fakeButton;

    bool nativeAdLoaded = false;
    std::shared_ptr<engine::ads::NativeAd> nativeAd;
    engine::Handle<engine::ui::RectTransform> rect;
    engine::Vec2 contentSize;
    std::vector<engine::Handle<engine::Collider>> allCollids;
    // The last value BlockNative passed to this view.
    bool currentBlock = false;

    // The views enabled now, in the order they were enabled.
    static inline std::vector<engine::Handle<NativeAdsUI>> allNativeAds;
    // Blocks placed and not yet lifted, counted as a view enabled throughout counts them.
    static inline int openBlocksNow = 0;

    // Blocks (true) or unblocks (false) the clicks of every enabled view. Blocks nest: a view's clicks
    // come back only once each block it received has been lifted. A view that was disabled meanwhile
    // comes back with no more blocks than are still open.
    static void BlockNative(bool isBlock);

    void ShowContent(bool isShow);
    void RequestNativeAd();
    std::string GetID() const;
    void ColliderActivity(bool isActive);
    // Blocks this view has received and not yet seen lifted.
    int OpenBlocks() const { return openBlocks_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void ApplyBlock(bool isBlock);
    void Fill();

    int openBlocks_ = 0;
    bool firstFrameDone_ = false;
    std::shared_ptr<engine::ads::AdLoader> loader_;
    engine::Event<>::Subscription consentDone_;
};

// One window's block of the native-ad views: placed once however often the window opens, and lifted only
// if this window placed it, so the blocks of several windows nest.
class NativeAdsBlock {
  public:
    void Set(bool block) {
        if (block == placed_) return;
        placed_ = block;
        NativeAdsUI::BlockNative(block);
    }
    bool Placed() const { return placed_; }

  private:
    bool placed_ = false;
};
