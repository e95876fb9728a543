#pragma once

// The start-up hook: before the first scene, the shared services object is created from the
// "Services" template and kept for the whole run.
class Bootstrapper3rd {
  public:
    static void Execute();
    // Registers Execute with the engine's before-first-scene hooks.
    static void Register();
};
