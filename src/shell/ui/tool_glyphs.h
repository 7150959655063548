#pragma once

#include <QIcon>

namespace tw {

// The pictures of the top strip's tool buttons, drawn rather than shipped as files, by the
// button's place in the strip (ToolButton::Save ... ToolButton::Notes).
QIcon ToolGlyph(int toolButton);

}  // namespace tw
