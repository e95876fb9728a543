#pragma once

// Builds "GunSimulatorScene".
void BuildGunSimulatorScene();

// Adds the gun catalogue object ("GunSourceManager") to the scene being built. It is kept across
// scene loads, and a later copy removes itself, so every scene that needs the catalogue may add one.
void AddGunCatalogue();
