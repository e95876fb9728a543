#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "workshop/TaskPanel.h"

class ColorTaskPanel;
class StickerTaskPanel;

// The painting scene's main panel: colour, sticker, skin scene, reset, save and back. Panel switches
// and scene changes pass through an interstitial; leaving with unsaved paint opens the save warning
// instead, with the scene load as its pending action.
class MainTaskPanel : public TaskPanel {
  public:
    engine::Handle<ColorTaskPanel> colorTaskPanel;
    engine::Handle<StickerTaskPanel> stickerTaskPanel;

    void ColorOptionButtonClick();
    void StickerOptionButtonClick();
    void SkinSceneButtonClick();
    void CloseButtonClick();
    void ResetButtonClick();
    void SaveBtnClick();

  private:
    // Opens a list panel in place of this one after an interstitial with `placement`.
    void OpenListPanel(TaskPanel* panel, const char* placement);
    static void LoadSkinScene();
    static void LoadHomeScene();
    static void LogEvent(const char* name);
    engine::Routine ShowSavedNotice();
    engine::Routine ShowDeletedNotice();
};
