/*
 * Drives the simulator's on-screen controls by name and position and checks the counter, the mode
 * marks, the warnings and the camera trace they lead to. The scripts start with the same steps
 * into the simulator scene, then add a case's own taps and checks. The host's exit code gives the
 * result: 0 when the checks held, 1 when a step or check failed, 2 when the script itself could
 * not be read. Settings that the scene must find on entry, such as the screen size or the cameras,
 * stand before those common steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PlayScenario.h"

namespace {

namespace fs = std::filesystem;

// The game played by the host into the simulator with a gun, through a scenario of taps and checks.
struct SimulatorHud : HostFixture {
    // The gun is chosen before the scene is loaded, so the simulator opens with it. The closing
    // check makes a failed entry show up as such, and not as a puzzling failure in the case's own
    // steps.
    static std::string Enter(const std::string& gun) {
        return "wait 8\ngun " + gun + "\nload GunSimulatorScene\nwait 2.5\nexpect scene GunSimulatorScene\n";
    }

    // Starts with no saved data and no old output. Without the first, an auto-reload or a magazine
    // from an earlier case could change the next; without the second, the search for a case's
    // message could find an older one.
    int Play(const std::string& scenario) {
        fs::remove_all(dir);
        out.str("");
        // The qualifier matters: a plain Play here would call this method again without end.
        return HostFixture::Play(scenario);
    }
};

struct HudCase {
    const char* name;
    const char* gun;
    const char* steps;
    int exitCode = 0;
    // A case that expects failure sets both this and the exit code, so that it fails for the
    // stated reason and not for some other broken step.
    const char* says = "the scenario ran ";
};

TEST_F(SimulatorHud, PlaysAsThePartsOfTheScreenSay) {
    // The pistol holds 15 and a burst takes 5, hence 10/15 after one burst. In the slider case a
    // jolt of 0.5 first leaves 15/15; with the slider dragged to its right end, the same 0.5 on
    // the way back to rest fires one shot and leaves 14/15.
    const std::vector<HudCase> cases = {
        {"a gun emptied on an earlier visit comes back full", "pistol_p9",
         "tap ModeAuto\ndown 540 1100\nwait 4\nup\nexpect text BtnBulletCounter 0/15\nexpect active "
         "ReloadWarning\n"
         "load HomeScene\nwait 2.5\nload GunSimulatorScene\nwait 2.5\nexpect text BtnBulletCounter 15/15\n"
         "expect inactive ReloadWarning\n"},
        {"a full magazine ignores the counter and asks for no ad", "pistol_p9",
         "tap BtnBulletCounter\nwait 2\nexpect event inters_call_show placement=Reload bullet 0\n"
         "expect trace simulator reloaded 0\nexpect text BtnBulletCounter 15/15\n"},
        {"a tap on the counter during a burst asks for the ad but does not reload", "pistol_p9",
         "tap ModeBurst\ndown 540 1100\nup\ntap BtnBulletCounter\nwait 2\n"
         "expect event inters_call_show placement=Reload bullet\nexpect trace simulator reloaded 0\n"
         "expect text BtnBulletCounter 10/15\n"},
        {"a gun shows only its own modes, its first one on", "revolver_six",
         "expect active ModeShake\nexpect active ModeShakeCheck\nexpect active ModeSingle\n"
         "expect inactive ModeSingleCheck\nexpect inactive ModeAuto\nexpect inactive ModeBurst\n"},
        {"the toggle a group switches off leaves the mode alone", "pistol_p9",
         "tap ModeBurst\nexpect active ModeBurstCheck\nexpect inactive ModeSingleCheck\n"
         "down 540 1100\nup\nwait 1.5\nexpect text BtnBulletCounter 10/15\n"},
        {"the slider's right end makes a small jolt a shake", "pistol_p9",
         "tap ModeShake\naccel 0 0 -1\nwait 0.6\naccel 0.5 0 -1\nwait 0.6\nexpect text BtnBulletCounter "
         "15/15\n"
         "down 300 340\ndrag 940 340\nup\naccel 0 0 -1\nwait 0.1\n"
         "expect text BtnBulletCounter 14/15\n"},
        {"out of shake mode the slider takes no taps", "pistol_p9",
         "tap ModeShake\ntap ModeSingle\nwait 0.5\ntap ShakeSlider\n", 1, "'ShakeSlider' cannot be tapped"},
        {"auto-reload is locked again on the next visit", "pistol_p9",
         "tap BtnAutoReload\nwait 4\nexpect inactive AutoReloadAdsIcon\nload HomeScene\nwait 2.5\n"
         "load GunSimulatorScene\nwait 2.5\nexpect active AutoReloadAdsIcon\nexpect inactive "
         "BtnAutoReloadOn\n"
         "expect event btn_simulation_autoreload\n"},
        {"a hidden HUD takes no taps", "pistol_p9", "tap BtnHideUI\ntap BtnSetting\n", 1,
         "'BtnSetting' cannot be tapped"},
        {"the counter keeps counting while hidden", "pistol_p9",
         "tap BtnHideUI\nexpect inactive HideUIShown\ndown 540 480\nup\nwait 0.5\ntap BtnHideUI\n"
         "expect active HideUIShown\nexpect text BtnBulletCounter 14/15\n"},
        {"the front camera's feed plays once allowed", "pistol_p9",
         "expect trace camera permission-answer 1\nexpect trace camera capture-start 1\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Play(Enter(c.gun) + c.steps), c.exitCode) << c.name << ":\n" << out.str();
        EXPECT_NE(out.str().find(c.says), std::string::npos) << c.name << ":\n" << out.str();
    }
}

TEST_F(SimulatorHud, TheLastBulletWithAutoReloadOpensTheWarningAndTheNextShotRefills) {
    // Shakes fire through the warning's backdrop, which takes every tap.
    std::string shakes;
    // One shake for each of the 15 bullets, with 0.6 seconds between them so that each counts as a
    // shot of its own.
    for (int i = 0; i < 15; ++i) shakes += "shake\nwait 0.6\n";
    // Auto-reload does not fill the magazine at the last bullet: the counter stays at 0/15 under
    // the warning. The sixteenth shake refills it to 15 and fires one, which gives 14/15.
    const std::string steps =
        "tap BtnAutoReload\nwait 4\nexpect active BtnAutoReloadOn\ntap ModeShake\n" + shakes +
        "expect text BtnBulletCounter 0/15\nexpect active ReloadWarning\nshake\nwait 0.1\n"
        "expect text BtnBulletCounter 14/15\n";
    EXPECT_EQ(Play(Enter("pistol_p9") + steps), 0) << out.str();
}

TEST_F(SimulatorHud, ATallerPhoneLaysTheHudOutByItsWidth) {
    // BtnHideUI is tapped twice, to hide and to show again, because the counter tapped next takes
    // no taps while the HUD is hidden.
    const std::string steps =
        "tap ModeBurst\nexpect active ModeBurstCheck\ntap BtnSetting\nwait 0.5\ntap BtnSettingClose\nwait "
        "0.5\n"
        "expect inactive SettingPopup\ntap BtnHideUI\ntap BtnHideUI\ntap BtnBulletCounter\n";
    EXPECT_EQ(Play("screen 1080 2340\n" + Enter("pistol_p9") + steps), 0) << out.str();
}

TEST_F(SimulatorHud, CamerasAsThePhoneHasThem) {
    struct Case {
        const char* name;
        const char* script;
        const char* checks;
    };
    const std::vector<Case> cases = {
        {"no front camera", "camera devices back\n",
         "expect trace camera permission-request 0\nexpect trace camera capture-start 0\n"},
        {"no camera at all", "camera devices none\n", "expect trace camera capture-start 0\n"},
        {"permission refused", "camera permission no\n",
         "expect trace camera permission-answer 1\nexpect trace camera capture-start 0\n"},
        {"a feed without a picture yet", "camera feed 1280 0\n", "expect trace camera capture-start 1\n"},
    };
    for (const auto& c : cases) {
        // The script goes before the entry steps so that the cameras are set when the scene opens.
        // Going home afterwards checks that the simulator can also be left in that state.
        EXPECT_EQ(Play(std::string(c.script) + Enter("pistol_p9") + c.checks + "load HomeScene\nwait 2.5\n"),
                  0)
            << c.name << ":\n"
            << out.str();
    }
    // Bad words or a missing number are errors of the script, hence 2 and not the 1 of a failed
    // check.
    EXPECT_EQ(Play("camera devices sideways\n"), 2);
    EXPECT_EQ(Play("camera feed 10\n"), 2);
}

}  // namespace
