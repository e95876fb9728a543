#include "ads/NativeAdsUI.h"

#include <algorithm>
#include <optional>

#include "ads/AdsManager.h"
#include "ads/AdsRemote.h"
#include "platform/ads/AdServices.h"
#include "platform/engine/Log.h"

using engine::Log;

void NativeAdsUI::BlockNative(bool isBlock) {
    // Over a snapshot: a view may leave the list while the rule runs.
    const std::vector<engine::Handle<NativeAdsUI>> views = allNativeAds;
    if (isBlock)
        ++openBlocksNow;
    else if (openBlocksNow > 0)
        --openBlocksNow;
    for (const auto& view : views)
        if (NativeAdsUI* ui = view.get()) ui->ApplyBlock(isBlock);
}

void NativeAdsUI::ApplyBlock(bool isBlock) {
    // A count rather than saved states: with blocks opened and closed in any order, the clicks come
    // back only when every block this view received has been lifted.
    if (isBlock)
        ++openBlocks_;
    else if (openBlocks_ > 0)
        --openBlocks_;
    ColliderActivity(openBlocks_ == 0);
    currentBlock = isBlock;
}

void NativeAdsUI::OnEnable() {
    const bool listed =
        std::any_of(allNativeAds.begin(), allNativeAds.end(),
                    [this](const engine::Handle<NativeAdsUI>& view) { return view.get() == this; });
    if (!listed) allNativeAds.push_back(HandleAs<NativeAdsUI>());
    // The lifts it missed while disabled count for it too; a block placed while it was away does not
    // (as for a view enabled under an open popup).
    openBlocks_ = std::min(openBlocks_, openBlocksNow);
    if (firstFrameDone_) ColliderActivity(openBlocks_ == 0);
}

void NativeAdsUI::OnDisable() {
    std::erase_if(allNativeAds,
                  [this](const engine::Handle<NativeAdsUI>& view) { return !view || view.get() == this; });
}

void NativeAdsUI::Start() {
    if (auto* own = gameObject().GetComponent<engine::ui::RectTransform>())
        rect = own->HandleAs<engine::ui::RectTransform>();
    if (_content) {
        if (const auto* contentRect = _content->GetComponent<engine::ui::RectTransform>()) {
            const engine::Rect r = contentRect->rect();
            contentSize = {r.width, r.height};
        }
    }
    allCollids.clear();
    for (engine::Collider* collider : gameObject().GetComponentsInChildren<engine::Collider>(false))
        allCollids.push_back(collider->HandleAs<engine::Collider>());
    firstFrameDone_ = true;
    // Blocks that arrived before the colliders were known apply now.
    ColliderActivity(openBlocks_ == 0);
    const auto ads = AdsManager::Instance;
    if (ads && !ads->IsRemoveAds() && AdsRemote::Bool(EnumRemoteVarible::native_ad_on_off, false))
        RequestNativeAd();
    ShowContent(false);
}

void NativeAdsUI::Update() {
    if (nativeAdLoaded) Fill();
}

void NativeAdsUI::Fill() {
    nativeAdLoaded = false;
    if (!nativeAd) return;
    ShowContent(true);
    if (_icon) _icon->SetTexture(nativeAd->GetIconTexture());
    if (_adChoices) _adChoices->SetTexture(nativeAd->GetAdChoicesLogoTexture());
    if (_adCallToAction) _adCallToAction->SetText(nativeAd->GetCallToActionText());
    if (_adHeadline) _adHeadline->SetText(nativeAd->GetHeadlineText());
    if (_adAdvertiser) _adAdvertiser->SetText(nativeAd->GetAdvertiserText());
    if (_icon) nativeAd->RegisterIconImageGameObject(_icon->gameObject());
    if (_adChoices) nativeAd->RegisterAdChoicesLogoGameObject(_adChoices->gameObject());
    if (_adHeadline) nativeAd->RegisterHeadlineTextGameObject(_adHeadline->gameObject());
    if (_adCallToAction) nativeAd->RegisterCallToActionGameObject(_adCallToAction->gameObject());
    if (_adAdvertiser) nativeAd->RegisterAdvertiserTextGameObject(_adAdvertiser->gameObject());
}

void NativeAdsUI::ShowContent(bool isShow) {
    if (_content) _content->SetActive(isShow);
    if (fakeButton) fakeButton->SetActive(!isShow);
}

std::string NativeAdsUI::GetID() const {
    return AdsRemote::Text(EnumRemoteVarible::NATIVE_AD_UNIT_ID);
}

void NativeAdsUI::RequestNativeAd() {
    // No ad is asked for before the consent step has ended; the request follows its end.
    if (!AdsManager::CanLoadAds()) {
        const auto ads = AdsManager::Instance;
        if (ads && !consentDone_.Active()) {
            consentDone_ = ads->OnConsentDone.SubscribeScoped([self = HandleAs<NativeAdsUI>()] {
                if (!self) return;
                self->consentDone_.Reset();
                self->RequestNativeAd();
            });
        }
        return;
    }
    engine::ads::AdServices* services = engine::ads::AdServices::Current();
    if (!services) return;
    loader_ = services->MobileAds().CreateNativeAdLoader(GetID());
    const auto self = HandleAs<NativeAdsUI>();
    loader_->NativeAdLoaded.Subscribe([self](std::shared_ptr<engine::ads::NativeAd> ad) {
        if (!self) return;
        self->nativeAd = std::move(ad);
        self->nativeAdLoaded = true;
        Log::Info("Native load success");
    });
    loader_->FailedToLoad.Subscribe(
        [](const engine::ads::LoadAdError& error) { Log::Error("Native load faild : " + error.ToString()); });
    loader_->LoadAd(engine::ads::AdRequest{});
}

void NativeAdsUI::ColliderActivity(bool isActive) {
    for (const auto& collider : allCollids)
        if (engine::Collider* c = collider.get()) c->SetEnabled(isActive);
}
