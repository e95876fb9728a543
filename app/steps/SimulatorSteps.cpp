// Scenario verbs of the gun simulator:
//
//   gun KEY                        makes the catalogue's gun KEY current (the next simulator scene opens it)
//   mode single|auto|burst|shake   switches the open simulator to a mode of its gun, as a mode button does
//   feature autoreload|flashlight|vibration|muzzle on|off
//                                  sets a feature switch, as its HUD button does
//   reload                         asks the open simulator for a reload, as the bullet counter does
//   expect-bullets N               the open simulator's gun holds N bullets
//   simulator-status               prints the gun, mode, bullets and switches
//
// Shots themselves come from the pointer and the accelerometer: "down", "up", "shake" and "accel".

#include "app/steps/SimulatorSteps.h"

#include <string>

#include "app/Host.h"
#include "app/Scenario.h"
#include "simulator/GunSourceManager.h"
#include "simulator/SimulatorSceneManager.h"

namespace {

// The guard behind the steps that need a running simulator scene. It throws ExpectationFailed, not
// ScenarioError, because whether a simulator is open depends on the steps that ran before and not
// on how the line is written. Callers may use gunSO without testing it.
SimulatorSceneManager& OpenSimulator(const ScenarioStep& s) {
    auto simulator = SimulatorSceneManager::Instance;
    if (!simulator || !simulator->gunSO)
        throw ExpectationFailed{s.Where() + ": the simulator is not open with a gun"};
    return *simulator;
}

// Gives the current amount over the full one: 7 of 30 bullets reads "7/30".
std::string Bullets(const GunSO& gun) {
    return std::to_string(gun.currentBulletAmount) + "/" + std::to_string(gun.bulletAmount);
}

// Serves both phases of "feature": the check calls it only for its throw, the run for its value.
bool SwitchArg(const ScenarioStep& s, size_t index) {
    const std::string& value = TextArg(s, index);
    if (value == "on") return true;
    if (value == "off") return false;
    throw ScenarioError{s.Where() + ": on | off"};
}

// The run of "feature" has no branch for an unknown name, so a name let through here without a
// matching line there would change nothing and still be reported as done.
void CheckFeature(const ScenarioStep& s) {
    const std::string& name = TextArg(s, 0);
    if (name != "autoreload" && name != "flashlight" && name != "vibration" && name != "muzzle")
        throw ScenarioError{s.Where() + ": feature autoreload|flashlight|vibration|muzzle on|off"};
    SwitchArg(s, 1);
}

}  // namespace

void AddSimulatorSteps() {
    Host::AddStep(
        "gun", [](Host&, const ScenarioStep& s) { TextArg(s, 0); },
        [](Host& h, const ScenarioStep& s) {
            // Looked up when the step runs, so the check can test only that a key was given and
            // not that the catalogue has it.
            auto catalogue = GunSourceManager::Instance;
            if (!catalogue) throw ExpectationFailed{s.Where() + ": there is no gun catalogue"};
            for (const auto& gun : catalogue->GunSOs()) {
                // Empty catalogue entries are passed over, and the key must match exactly, case
                // included. The first match ends the step.
                if (gun && gun->keyName == s.args[0]) {
                    catalogue->FocusGun(*gun);
                    h.Say("gun " + gun->keyName + " (" + gun->visualName + ")");
                    return;
                }
            }
            throw ExpectationFailed{s.Where() + ": the catalogue has no gun " + Quoted(s.args[0])};
        });
    Host::AddStep(
        "mode",
        [](Host&, const ScenarioStep& s) {
            // The run dereferences the same conversion without a test, which holds only because
            // unknown words are refused here.
            if (!ShootModeFromString(TextArg(s, 0)))
                throw ScenarioError{s.Where() + ": mode single|auto|burst|shake"};
        },
        [](Host& h, const ScenarioStep& s) {
            SimulatorSceneManager& simulator = OpenSimulator(s);
            const ShootMode mode = *ShootModeFromString(s.args[0]);
            // The HUD shows only the gun's own modes.
            if (!simulator.gunSO->HaveShootMode(mode))
                throw ExpectationFailed{s.Where() + ": " + simulator.gunSO->keyName + " has no " + s.args[0] +
                                        " mode"};
            // The mode changes only after the gun is known to have it, so a failing step leaves
            // the simulator as it was.
            simulator.ChangeShootMode(mode);
            h.Say("mode " + s.args[0]);
            // One frame runs so that the next step meets the scene after it has updated in the new
            // mode. "feature" and "reload" run no frame of their own.
            h.AdvanceFrames(1);
        });
    Host::AddStep(
        "feature", [](Host&, const ScenarioStep& s) { CheckFeature(s); },
        [](Host& h, const ScenarioStep& s) {
            SimulatorSceneManager& simulator = OpenSimulator(s);
            const std::string& name = s.args[0];
            const bool on = SwitchArg(s, 1);
            // The name passed CheckFeature, so exactly one of these four tests holds.
            if (name == "autoreload") simulator.AutoReloadMode(on);
            if (name == "flashlight") simulator.FlashlightMode(on);
            if (name == "vibration") simulator.VibrationMode(on);
            if (name == "muzzle") simulator.MuzzleVfxMode(on);
            h.Say("feature " + name + (on ? " on" : " off"));
        });
    Host::AddStep("reload", nullptr, [](Host& h, const ScenarioStep& s) {
        SimulatorSceneManager& simulator = OpenSimulator(s);
        // Read before the request, since ReloadBullet may itself start a reload and the message
        // would then call the gun busy. A simulator without a shootAnimation counts as not busy.
        const bool busy = simulator.shootAnimation &&
                          (simulator.shootAnimation->IsShooting() || simulator.shootAnimation->IsReloading());
        h.Say("reload " + Bullets(*simulator.gunSO) + (busy ? " (the gun is busy: ignored)" : ""));
        // The request goes out even when the gun is busy; busy alters only the message, and the
        // bullets printed above are those held before the reload.
        simulator.ReloadBullet();
    });
    Host::AddStep(
        "expect-bullets", [](Host&, const ScenarioStep& s) { IntegerArg(s, 0, 0, 1'000'000); },
        [](Host& h, const ScenarioStep& s) {
            const GunSO& gun = *OpenSimulator(s).gunSO;
            const int expected = static_cast<int>(IntegerArg(s, 0, 0, 1'000'000));
            // Only the current amount is compared. With 6 of 30 left, "expect-bullets 7" fails
            // with "expected 7 bullets, the gun holds 6/30".
            if (gun.currentBulletAmount != expected)
                throw ExpectationFailed{s.Where() + ": expected " + std::to_string(expected) +
                                        " bullets, the gun holds " + Bullets(gun)};
            h.Passed("bullets " + Bullets(gun));
        });
    Host::AddStep("simulator-status", nullptr, [](Host& h, const ScenarioStep& s) {
        SimulatorSceneManager& simulator = OpenSimulator(s);
        // Mode and switches come from this one reading, while the key and the bullets are taken
        // from the gun itself.
        const ShootingData data = simulator.GetShootingData();
        // Each flag brings its own leading space, so the text before the first one ends in a bare
        // comma.
        const auto flag = [](const char* name, bool on) {
            return std::string(" ") + name + (on ? " on" : " off");
        };
        h.Say("simulator: " + simulator.gunSO->keyName + ", mode " + std::string(ToString(data.shootMode)) +
              ", bullets " + Bullets(*simulator.gunSO) + "," + flag("autoreload", data.autoReload) +
              flag("flashlight", data.flashlight) + flag("vibration", data.vibration) +
              flag("muzzle", data.muzzleVfx));
    });
}
