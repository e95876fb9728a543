#pragma once

// Registers the scenario verbs of the painting scene: "paint-color", "paint-sticker", "paint-replace",
// "paint-close", "paint-undo", "paint-reset", "paint-save", "paint-parts", "paint-status" and
// "expect-painted" (see PaintSteps.cpp for the forms).
void AddPaintSteps();
