/*
 * Each call goes through Library, which constructs the object on first use and then reuses it;
 * Start triggers that early.
 */
#include "simulator/MyAwesomeFlashlightAndroid.h"

void MyAwesomeFlashlightAndroid::Start() {
    Library();
}

void MyAwesomeFlashlightAndroid::TurnOn() {
    Library().On();
}

void MyAwesomeFlashlightAndroid::TurnOff() {
    Library().Off();
}

const FlashlightLibrary& MyAwesomeFlashlightAndroid::Library() {
    if (!javaObject) javaObject.emplace();
    return *javaObject;
}
