#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/review/ReviewService.h"

// The rating panels' review launcher: a fresh request and launch each time, falling back to the store
// app's page when either fails.
class InAppReview : public engine::Component {
  public:
    static inline engine::Handle<InAppReview> Instance;

    std::optional<engine::review::ReviewManager> reviewManager;
    engine::review::ReviewInfoPtr playReviewInfo;

    // Begins RequestReview on this object.
    void StartRequestReview();
    engine::Routine RequestReview();

  protected:
    void Awake() override;
};
