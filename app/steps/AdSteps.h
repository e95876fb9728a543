#pragma once

// Registers the scenario verbs "ad" and "consent", which script the simulated ad networks and the
// consent service (see AdSteps.cpp for the forms).
void AddAdSteps();
