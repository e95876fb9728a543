#pragma once

// Scenario verbs that act as the player's finger and the phone: down, up, drag, shake, accel, key,
// network, culture, and tap (a tap on a named widget through the UI event system).
void AddInputSteps();
