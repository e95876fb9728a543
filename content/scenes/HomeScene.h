#pragma once

// Builds "HomeScene": the current gun in the middle with "NextGunButton" and "PrevGunButton" beside it,
// and the skin shop ("SkinShop") below.
void BuildHomeScene();
