#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/review/ReviewService.h"

namespace engine::review {

// The review service on the desktop. Each step answers after its scripted delay (unscaled seconds)
// with ok or its scripted error; a launch with review info that has served already, or that this
// service never gave, fails as the real service's does. Records to the trace (source "review":
// "request", "request-done", "launch", "launch-done").
class ReviewSimulator final : public ReviewService {
  public:
    struct Step {
        std::string error;  // empty: the step works
        double delaySeconds = 0.5;
    };
    Step request;
    Step launch;

    ReviewOperationPtr RequestReviewFlow() override;
    ReviewOperationPtr LaunchReviewFlow(const ReviewInfoPtr& info) override;

    int Requests() const { return requests_; }
    int Launches() const { return launches_; }

  private:
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::set<int> unused_;
    int nextSerial_ = 1;
    int requests_ = 0;
    int launches_ = 0;
};

}  // namespace engine::review
