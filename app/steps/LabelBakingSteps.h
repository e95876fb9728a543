#pragma once

// Registers the scenario verbs of the label-baking prototype, "baking", and "write-png", which writes its
// working skin or a camera render to a PNG file (see LabelBakingSteps.cpp for the forms).
void AddLabelBakingSteps();
