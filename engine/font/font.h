// Fonts and text on the text layer.
#pragma once

namespace kuFont {
int Init();
void Release();
}  // namespace kuFont
