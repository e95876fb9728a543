/*
 * Runs the birth-year popup on one timer at a time. Start waits 5 s and then begins the closing
 * countdown; a year step or a toggle click stops whichever is running and begins the countdown
 * afresh. Confirming and reaching the countdown's end both go through HandOver, which has the menu
 * controller close the popup.
 */
#include "ui/UIPopupAgeSelect.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/settings/Settings.h"
#include "ui/MenuController.h"

using engine::Routine;
using engine::WaitForSeconds;

namespace {

void Status(std::string text) {
    if (const auto menu = MenuController::I) menu->SetTextTopBar(std::move(text));
}

void HandOver() {
    if (const auto menu = MenuController::I) menu->ClosePopupSelectAge();
}

}  // namespace

void UIPopupAgeSelect::Start() {
    if (_btnContainer) _btnContainer->SetActive(false);
    StartCoroutine(IE_FirstWait());
}

void UIPopupAgeSelect::Next_OnClick() {
    // At the latest year the click is dropped whole, so it does not restart the countdown either.
    if (_currentYear == kLatestYear) return;
    ++_currentYear;
    UpdateTextYear();
    InteractWithUI();
}

void UIPopupAgeSelect::Prev_OnClick() {
    --_currentYear;
    UpdateTextYear();
    InteractWithUI();
}

void UIPopupAgeSelect::ToggleAgree_OnClick() {
    InteractWithUI();
}

void UIPopupAgeSelect::Confirm_OnClick() {
    HandOver();
}

void UIPopupAgeSelect::Privacy_OnClick() {
    const auto settings = engine::Settings::Current();
    // Trailing slashes are cut because kPrivacyPath starts with its own.
    std::string site = settings ? settings->GetString("publisher.site") : std::string();
    while (!site.empty() && site.back() == '/') site.pop_back();
    // A path without a host is no address.
    if (site.empty()) {
        engine::Log::Warning("UIPopupAgeSelect: no publisher site is set (publisher.site); no privacy page");
        return;
    }
    engine::Application::OpenURL(site + kPrivacyPath);
}

void UIPopupAgeSelect::UpdateTextYear() {
    if (_tmpCurrentYear) _tmpCurrentYear->SetText(std::to_string(_currentYear));
    if (_tmpNextYear) _tmpNextYear->SetText(std::to_string(_currentYear + 1));
    if (_tmpPrevYear) _tmpPrevYear->SetText(std::to_string(_currentYear - 1));
}

void UIPopupAgeSelect::InteractWithUI() {
    // Stops the first wait as well as a countdown, so two routines never write the status line in
    // turn.
    StopAllCoroutines();
    StartCoroutine(IE_WaitToAutoClose(true));
}

Routine UIPopupAgeSelect::IE_FirstWait() {
    co_await WaitForSeconds{5};
    StartCoroutine(IE_WaitToAutoClose(false));
}

Routine UIPopupAgeSelect::IE_WaitToAutoClose(bool isInteractUI) {
    Status("Choosing your birth year!");
    co_await WaitForSeconds{5};
    // The buttons appear after the first 5 s, before the count from 5 to 1, and only in a
    // countdown begun by input. That countdown hands over about 10 s after the last input; an
    // untouched popup does so about 15 s after Start.
    if (isInteractUI && _btnContainer) _btnContainer->SetActive(true);
    for (int n = 5; n >= 1; --n) {
        Status("Auto close and show later in " + std::to_string(n) + "s");
        co_await WaitForSeconds{1};
    }
    HandOver();
}
