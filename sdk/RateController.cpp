/*
 * Runs the star rating dialog: a click lights the stars up to the clicked one, and Rate turns the
 * number lit into a dialog or the store page. Start numbers the stars by position, and those
 * numbers come back through the click subscriptions.
 */
#include "sdk/RateController.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "sdk/GameUtils.h"
#include "sdk/PopupController.h"
#include "sdk/PrefsConfig.h"

namespace Vostrel {

void RateController::Start() {
    for (std::size_t i = 0; i < m_RateItems.size(); ++i) {
        const auto item = m_RateItems[i];
        if (!item) continue;
        item->m_Index = static_cast<int>(i);
        subscriptions_.push_back(
            item->OnRateClick.SubscribeScoped([this](int index) { OnRateItemClick(index); }));
    }
}

void RateController::OnDestroy() {
    // The callbacks capture this object, so they must not outlive it.
    subscriptions_.clear();
}

void RateController::OnRateItemClick(int index) {
    engine::Log::Info("Click on: " + std::to_string(index));
    if (index < 0 || index >= static_cast<int>(m_RateItems.size())) return;
    const auto clicked = m_RateItems[static_cast<std::size_t>(index)];
    // With five stars lit, a click on index 2 turns off 3 and 4, leaving three.
    if (clicked && clicked->m_IsEnable) {
        for (std::size_t i = static_cast<std::size_t>(index) + 1; i < m_RateItems.size(); ++i)
            if (const auto item = m_RateItems[i]) item->SetEnable(false);
    }
    try {
        for (int i = 0; i <= index; ++i) {
            const auto item = m_RateItems[static_cast<std::size_t>(i)];
            // A missing star ends the lighting there; those before it stay lit.
            if (!item) throw std::runtime_error("star " + std::to_string(i) + " is gone");
            item->SetEnable(true);
        }
    } catch (const std::exception& error) {
        engine::Log::Info(std::string("error: ") + error.what());
    }
}

void RateController::Rate() {
    int lit = 0;
    for (const auto& item : m_RateItems)
        if (item && item->m_IsEnable) ++lit;
    if (lit < PrefsConfig::MINIMUM_RATE_SUBMIT)
        GameUtils::ShowDialog(PopupType::SIMPLE);
    else
        GameUtils::OpenAppStoreGame("");
    // Comes last, as it destroys the hierarchy this component belongs to.
    CloseDialog(*this);
}

}  // namespace Vostrel
