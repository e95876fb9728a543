#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Expected.h"
#include "platform/image/PixelTypes.h"
#include "platform/image/RenderTexture.h"
#include "platform/image/Texture2D.h"
#include "platform/render/Font.h"

namespace engine {

// Draws what the phone's screen shows, as a picture: the main camera's render of the scene, the sprite
// renderers in front of it, then every active canvas in sorting order (images, raw images, texts, under
// their masks, canvas groups and the tints of the widgets' states), at the screen's size.
//
// Nothing else draws the screen: headless play makes no picture unless one is asked for, and a camera's
// own render (a snapshot) stays without the interface and the sprites.
class ScreenRenderer {
  public:
    // A renderer with the fonts of `fontFolder`; an error saying what is missing when they are not there.
    static Expected<ScreenRenderer, std::string> Create(
        const std::filesystem::path& fontFolder = FontSet::DefaultFolder());

    // The screen as it is now, Screen::width() x Screen::height(), (0, 0) the lower-left pixel. The
    // picture is the renderer's own and is drawn over by the next call.
    const Texture2D& Render();

    // Every active canvas over `target`, which stands for the screen (its size should be the screen's):
    // those drawn in the camera's picture first, then the overlays.
    void DrawCanvases(Texture2D& target);

    // The screen rectangles (clipped) of the graphics the last draw drew, in drawing order.
    const std::vector<RectInt>& lastRects() const { return rects_; }

  private:
    explicit ScreenRenderer(std::shared_ptr<FontSet> fonts) : fonts_(std::move(fonts)) {}
    void DrawSprites(Texture2D& target);
    // The canvases of one render mode: those in the camera's picture, or the overlays.
    void DrawCanvasLayer(Texture2D& target, bool inCamera);

    std::shared_ptr<FontSet> fonts_;
    // The main camera draws here, and the rest over it: the picture Render returns.
    std::shared_ptr<RenderTexture> screen_;
    std::vector<RectInt> rects_;
};

}  // namespace engine
