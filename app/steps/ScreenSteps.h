#pragma once

// Registers the scenario verb "screenshot", a picture of the phone's screen as the player sees it:
//
//   screenshot        under --screens, a picture into that folder (named by time and scene); nothing
//                     otherwise, so a scenario may mark its screens and still take no pictures unasked
//   screenshot FILE   also writes the picture to FILE, which must end in ".png"; a relative one is
//                     taken inside the data folder. It is written only as a new file or over a regular
//                     file.
void AddScreenSteps();
