#pragma once

// Builds "SelectGunScene": the gun-selection list ("GunList"), whose live cells are named
// "GunCell_<index>" and "NativeCell_<index>" after their place in the list.
void BuildSelectGunScene();
