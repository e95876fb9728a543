/*
 * Wraps each picture action in a callback, hands it to the ad manager, or runs it at once when
 * there is no manager, and logs the event without waiting for the ad. The picture source is called
 * only inside the action, so it yields the picture of that moment. An owner destroyed in the
 * meantime cancels the action.
 */
#include "workshop/PictureActions.h"

#include <utility>

#include "ads/AdsManager.h"
#include "foundation/ButtonClick.h"
#include "liveops/AnalyticsManager.h"
#include "liveops/RateSupport.h"
#include "platform/engine/Routine.h"
#include "platform/sharing/Sharing.h"
#include "workshop/NotifyEffectController.h"

namespace PictureActions {

namespace {

constexpr const char* kShareFileName = "Image.png";
constexpr const char* kShareSubject = "This is my picture!!!";

// Calling an empty std::function throws, hence the check before the direct call.
void Interstitial(std::function<void()> done, const char* placement) {
    if (const auto ads = AdsManager::Instance)
        ads->ShowInterstitial(std::move(done), placement, true);
    else if (done)
        done();
}

void LogEvent(const char* name) {
    if (const auto analytics = AnalyticsManager::Instance) analytics->LogEvent(name);
}

engine::Routine ShareRoutine(PictureSource picture) {
    ButtonClick::PlayClickSound();
    // The picture is asked for after this wait, so one dropped during it opens no sheet.
    co_await engine::WaitForEndOfFrame();
    if (const auto image = picture())
        engine::ShareSheet::Share({kShareFileName, *image}, kShareSubject, RateSupport::WebStorePage());
}

}  // namespace

void SaveToGallery(const engine::Component& owner, PictureSource picture, std::string album,
                   std::string folderName, const char* placement) {
    // The token tells the callback whether the owner still exists without touching it. The strings
    // are moved in because the callback may run after this call has returned.
    Interstitial(
        [live = owner.LivenessToken(), picture = std::move(picture), album = std::move(album),
         folderName = std::move(folderName)] {
            if (live.expired()) return;
            const auto image = picture();
            if (image) engine::GallerySaver::SaveImageToGallery(*image, album, folderName);
            // A page whose file is missing has no picture to hand over: no "Saved!" for it.
            if (const auto notices = NotifyEffectController::Instance)
                image ? notices->ShowSuccessfulEffect() : notices->ShowFailedEffect();
            ButtonClick::PlayClickSound();
        },
        placement);
    LogEvent("btn_lib_save");
}

void Share(engine::Component& owner, PictureSource picture, const char* placement) {
    Interstitial(
        [self = owner.HandleAs<engine::Component>(), picture = std::move(picture)] {
            // A coroutine needs a living component to run on, so the handle is resolved first.
            if (engine::Component* live = self.get()) live->StartCoroutine(ShareRoutine(picture));
        },
        placement);
    LogEvent("btn_lib_share");
}

}  // namespace PictureActions
