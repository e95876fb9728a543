/*
 * Checks a screenshot step's file name and fonts up front, then at run time writes the named file,
 * if one is given, and hands over to the host's own picture keeping.
 */
#include "app/steps/ScreenSteps.h"

#include <filesystem>
#include <string>

#include "app/Host.h"
#include "app/Scenario.h"
#include "platform/engine/Application.h"

namespace {

void CheckScreenshot(Host& h, const ScenarioStep& s) {
    const std::string* file = OptionalArg(s, 0);
    if (!file) return;
    if (std::filesystem::path(*file).extension() != ".png")
        throw ScenarioError{s.Where() + ": " + Quoted(*file) + " does not end in .png"};
    // The fonts are needed for the picture: missing ones are bad input before the run starts.
    try {
        // Called only for what it may throw; the catch adds the step's place to the message.
        h.Renderer();
    } catch (const ScenarioError& e) {
        throw ScenarioError{s.Where() + ": " + e.message};
    }
}

void RunScreenshot(Host& h, const ScenarioStep& s) {
    if (const std::string* file = OptionalArg(s, 0)) {
        std::filesystem::path path = *file;
        if (path.is_relative())
            path = std::filesystem::path(engine::Application::PersistentDataPath()) / path;
        h.WriteScreen(path.string());
    }
    // Reached with or without FILE, so a named picture does not replace the one for --screens.
    h.KeepScreen();
}

}  // namespace

void AddScreenSteps() {
    Host::AddStep("screenshot", CheckScreenshot, RunScreenshot);
}
