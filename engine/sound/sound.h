// Sound objects: each a set of buffers holding one wave, played in turn.
#pragma once

namespace kuSound {
int Init();
void ClearObjects();
void Release();
void Beep();
}  // namespace kuSound
