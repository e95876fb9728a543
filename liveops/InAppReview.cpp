/*
 * Runs the review as a coroutine of two awaited steps, request then launch, and opens the store
 * page if either reports an error.
 */
#include "liveops/InAppReview.h"

#include "liveops/RateSupport.h"
#include "platform/engine/Application.h"

void InAppReview::Awake() {
    Instance = HandleAs<InAppReview>();
}

void InAppReview::StartRequestReview() {
    StartCoroutine(RequestReview());
}

engine::Routine InAppReview::RequestReview() {
    reviewManager.emplace();
    const auto request = reviewManager->RequestReviewFlow();
    co_await request;
    if (!request->Error()) {
        playReviewInfo = request->GetResult();
        const auto launch = reviewManager->LaunchReviewFlow(playReviewInfo);
        co_await launch;
        // Cleared before the error check, so the used info is dropped on success and failure
        // alike.
        playReviewInfo = nullptr;
        if (!launch->Error()) co_return;
    }
    engine::Application::OpenURL(RateSupport::MarketPage());
}
