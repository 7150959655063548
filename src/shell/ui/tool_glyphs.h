#pragma once

#include <QIcon>

namespace tw {

// The pictures of the top strip's tool buttons, drawn rather than shipped as files, by the
// button's place in the strip (ToolButton::Save ... ToolButton::Notes).
QIcon ToolGlyph(int toolButton);

// Draws every glyph, once a run, on whichever thread asks first (ToolGlyph waits for it): the
// start asks on another thread while the main one gets on with the window.
void DrawToolGlyphs();

}  // namespace tw
