#pragma once

// Scenario verbs of the phone's boot, its store review service and its activity bridge:
//
//   first-scene NAME                     the scene the game opens in (read before the run starts)
//   review request|launch ok|MESSAGE     later requests or launches of the review flow work, or fail
//                                        with MESSAGE
//   review delay SECONDS                 how long each review step takes to answer
//   android nothing-opens|opens ACTION   nothing on the phone can open the intent action, or it opens
void AddPhoneSteps();
