#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/review/ReviewService.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Quivra::Rate {

// The five-star rating popup at the root of its template. Five stars lead to the store's in-app review
// (the store's web page when the review fails); fewer open a feedback step inside the popup. Closing
// shows an interstitial and then restarts the banner rotation. Its two stored flags are integers (1 or
// 0), as the ads facade reads them.
class RateManager : public engine::Component {
  public:
    static constexpr const char* kIsCallShowRate = "RateManager_IsCallShowRate";
    static constexpr const char* kIsRated = "RateManager_IsRated";
    static bool IsCallShowRate();
    static void SetIsCallShowRate(bool value);
    static bool IsRated();
    static void SetIsRated(bool value);

    std::vector<engine::Handle<engine::GameObject>> starsOn;  // lit star 0 (one star) to 4
    engine::Handle<engine::ui::RectTransform> starRow;
    engine::Handle<engine::GameObject> feedbackObj;
    engine::Handle<engine::GameObject> titleObject;
    engine::Handle<engine::ui::RectTransform> container;
    engine::Handle<engine::GameObject> topPoint;
    engine::Handle<engine::ui::Canvas> canvas;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Button> btnBackdrop;
    engine::Handle<engine::GameObject> objSubmitGray;
    engine::Handle<engine::GameObject> objSubmitGreen;
    float effectTime = 0.2f;
    engine::Sequence sequence1;
    engine::Sequence sequence2;
    bool showFB = false;
    float panelHeight = 852;

    void ShowPopup();
    void HidePopup();
    // Bound to the stars with their 0-based index.
    void OnStarClick(int value);
    void ShowFeedback();
    void RateAndReview();
    bool ShowPopupWithLevelCondition(int curLevel, int intervalLevelShow);
    void DirectlyOpen();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine InitReview(bool force);
    engine::Routine LaunchReview();
    void AlphaTo(float from, float to);

    std::optional<engine::review::ReviewManager> _reviewManager;
    engine::review::ReviewInfoPtr _playReviewInfo;
    engine::RoutineHandle prefetch_;
};

}  // namespace Quivra::Rate
