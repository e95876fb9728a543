/*
 * Ties a button to its colour and panel, passing a selection to the panel and an unlock to the
 * colour.
 */
#include "workshop/ColorButton.h"

#include <utility>

#include "workshop/ColorTaskPanel.h"

void ColorButton::SetSource(std::shared_ptr<PaintingColorSO> paintingColorSO,
                            engine::Handle<ColorTaskPanel> panel) {
    source = std::move(paintingColorSO);
    colorTaskPanel = std::move(panel);
    if (icon && source) icon->SetColor(source->color);
    DrawAdsBadge();
}

void ColorButton::ConfigureTool() {
    if (ColorTaskPanel* panel = colorTaskPanel.get()) panel->ChangerColor(source);
}

void ColorButton::UnlockSource() {
    // Needs a colour given through SetSource beforehand.
    source->UnlockColor();
}
