#pragma once

#include <string>

// Fixed names the whole game shares: stored-flag keys of the key-value save store, scene names and
// sound names of the sound table.
class GameConfig {
  public:
    // Stored-flag keys (booleans; absent reads as false).
    static inline const std::string IS_AGREE_POLICY = "IsAgreePolicy";
    static inline const std::string IS_RATED = "IsRated";
    static inline const std::string WAS_SHOW_RATE = "WasShowRate";
    static inline const std::string IS_COMPLETE_ISOMETRIC = "IsCompleteIsometric";
    static inline const std::string IS_COMPLETE_PUZZLE = "IsCompletePuzzle";
    static inline const std::string NEVER_RATE = "NeverRate";

    // Scene names.
    static inline const std::string HOME_SCENE = "HomeScene";
    static inline const std::string SKIN_SCENE = "SkinScene";
    static inline const std::string CUSTOM_SKIN_SCENE = "CustomSkinScene";
    static inline const std::string GUN_SIMULATOR_SCENE = "GunSimulatorScene";
    static inline const std::string SELECT_GUN_SCENE = "SelectGunScene";

    // Sound names.
    static inline const std::string CLICK_BUTTON = "ClickButton";
    static inline const std::string SCREENSHOT = "Screenshot";
    static inline const std::string SWIPE_SCROLL = "SwipeScroll";
    static inline const std::string SPRAY_PAINT_LONG = "SprayPaintLong";
    static inline const std::string SPRAY_PAINT_SHORT = "SprayPaintShort";
};
