#pragma once

// The game's internet check, on the connectivity probe it shares with the back-end SDK.
class CheckInternet {
  public:
    // False at once when the device reports no network; otherwise the probe's answer, which blocks the
    // caller for up to 10 s.
    static bool InternetAvailable();
    static void Handler() {}
};
