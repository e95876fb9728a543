#pragma once

// Registers the scenario verbs of the screen and of more than one finger:
//
//   touch FINGER down|move|up X Y   finger FINGER (0 is the pointer) goes down, moves or lifts at X Y
//                                   (pixels from the lower-left corner); one frame runs after
//   screen W H                      the phone's screen is W x H pixels
void AddTouchSteps();
