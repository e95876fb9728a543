/*
 * Hands review calls to whichever service sits in the process-wide slot, and answers them in the
 * simulator by finishing an operation later. A request that works puts a fresh serial into
 * unused_, and a launch takes it out again, so a launch needs info from an earlier finished
 * request. Without a service, the manager returns an operation that is already finished with an
 * error.
 */
#include "platform/review/ReviewSimulator.h"

#include <utility>

#include "platform/engine/Trace.h"
#include "platform/simsupport/Delivery.h"

namespace engine::review {

namespace {

constexpr std::string_view kSource = "review";

nlohmann::json Outcome(const ReviewError& error) {
    return error ? nlohmann::json{{"ok", false}, {"error", error.message}} : nlohmann::json{{"ok", true}};
}

}  // namespace

std::shared_ptr<ReviewService> ReviewService::Current() {
    return ServiceSlot<ReviewService>::Get();
}

void ReviewService::SetCurrent(std::shared_ptr<ReviewService> service) {
    ServiceSlot<ReviewService>::Set(std::move(service));
}

ReviewOperationPtr ReviewManager::RequestReviewFlow() const {
    if (const auto service = ReviewService::Current()) return service->RequestReviewFlow();
    auto operation = std::make_shared<ReviewOperation>();
    operation->Finish({"no review service on this device"});
    return operation;
}

ReviewOperationPtr ReviewManager::LaunchReviewFlow(const ReviewInfoPtr& info) const {
    if (const auto service = ReviewService::Current()) return service->LaunchReviewFlow(info);
    auto operation = std::make_shared<ReviewOperation>();
    operation->Finish({"no review service on this device"});
    return operation;
}

ReviewOperationPtr ReviewSimulator::RequestReviewFlow() {
    ++requests_;
    Trace::Record(kSource, "request");
    auto operation = std::make_shared<ReviewOperation>();
    // The scripted error is copied when the call is made, so editing the script afterwards changes
    // only later requests. A serial is handed out only on success.
    DeliverLater(alive_, request.delaySeconds, [this, operation, error = request.error] {
        ReviewInfoPtr info;
        if (error.empty()) {
            info = std::make_shared<const PlayReviewInfo>(nextSerial_++);
            unused_.insert(info->serial());
        }
        operation->Finish({error}, info);
        Trace::Record(kSource, "request-done", Outcome(operation->Error()));
    });
    return operation;
}

ReviewOperationPtr ReviewSimulator::LaunchReviewFlow(const ReviewInfoPtr& info) {
    ++launches_;
    Trace::Record(kSource, "launch");
    auto operation = std::make_shared<ReviewOperation>();
    // The info serves once: it is spent by the call, whatever the launch then answers.
    const bool valid = info && unused_.erase(info->serial()) > 0;
    // Validity was settled at the call and outranks the scripted error. Launching serial 1 twice
    // erases it the first time; the second erase returns 0 and ends in "invalid review info".
    DeliverLater(alive_, launch.delaySeconds, [operation, valid, error = launch.error] {
        operation->Finish({valid ? error : std::string("invalid review info")});
        Trace::Record(kSource, "launch-done", Outcome(operation->Error()));
    });
    return operation;
}

}  // namespace engine::review
