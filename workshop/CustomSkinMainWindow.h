/*
 * Stores a handle to each task panel, with forward declarations in place of the panels' own
 * headers.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class MainTaskPanel;
class ColorTaskPanel;
class StickerTaskPanel;

// Groups the painting scene's three task panels.
class CustomSkinMainWindow : public engine::Component {
  public:
    engine::Handle<MainTaskPanel> mainTaskPanel;
    engine::Handle<ColorTaskPanel> colorTaskPanel;
    engine::Handle<StickerTaskPanel> stickerTaskPanel;
};
