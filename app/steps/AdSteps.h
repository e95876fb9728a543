#pragma once

// Registers the scenario verbs "ad" and "consent", which script the simulated ad networks and the
// consent service, and "ads", which makes the game ask its ads facade for ads (see AdSteps.cpp for the
// forms).
void AddAdSteps();
