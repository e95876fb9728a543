#pragma once

// Builds "SkinScene": the current gun's skins one at a time, with "NextSkinButton", "PrevSkinButton",
// "DeleteSkinButton", "EquipSkinButton", "BackButton" and the "Indicator" label ("2/3").
void BuildSkinScene();
