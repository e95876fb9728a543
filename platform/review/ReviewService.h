#pragma once

#include <memory>
#include <string>

namespace engine::review {

// What a review step answers: nothing (it worked) or the service's error text.
struct ReviewError {
    std::string message;
    explicit operator bool() const { return !message.empty(); }
};

// The prefetched permission to show the review card; it serves one launch.
class PlayReviewInfo {
  public:
    explicit PlayReviewInfo(int serial) : serial_(serial) {}
    int serial() const { return serial_; }

  private:
    int serial_;
};
using ReviewInfoPtr = std::shared_ptr<const PlayReviewInfo>;

// One asynchronous step of the flow; a routine waits for it with co_await. `Result` is the review info
// of a request (empty after an error) and nothing of a launch.
class ReviewOperation {
  public:
    bool isDone() const { return done_; }
    const ReviewError& Error() const { return error_; }
    const ReviewInfoPtr& GetResult() const { return result_; }

    void Finish(ReviewError error, ReviewInfoPtr result = nullptr) {
        error_ = std::move(error);
        result_ = error_ ? nullptr : std::move(result);
        done_ = true;
    }

  private:
    bool done_ = false;
    ReviewError error_;
    ReviewInfoPtr result_;
};
using ReviewOperationPtr = std::shared_ptr<ReviewOperation>;

// The store's review service: a request yields review info, a launch with that info shows the card.
// Answers arrive on a later frame.
class ReviewService {
  public:
    virtual ~ReviewService() = default;
    virtual ReviewOperationPtr RequestReviewFlow() = 0;
    virtual ReviewOperationPtr LaunchReviewFlow(const ReviewInfoPtr& info) = 0;

    static std::shared_ptr<ReviewService> Current();
    static void SetCurrent(std::shared_ptr<ReviewService> service);
};

// What the game creates to talk to the service. Without an installed service every step ends at once
// with an error, as on a phone without the store.
class ReviewManager {
  public:
    ReviewOperationPtr RequestReviewFlow() const;
    ReviewOperationPtr LaunchReviewFlow(const ReviewInfoPtr& info) const;
};

}  // namespace engine::review
