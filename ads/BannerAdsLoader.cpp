/*
 * Ties the banner to this component's enabled state; without a facade both calls do nothing.
 */
#include "ads/BannerAdsLoader.h"

#include "ads/AdsManager.h"

void BannerAdsLoader::OnEnable() {
    if (const auto ads = AdsManager::Instance) ads->ShowBanner();
}

void BannerAdsLoader::OnDisable() {
    if (const auto ads = AdsManager::Instance) ads->HideBanner();
}
