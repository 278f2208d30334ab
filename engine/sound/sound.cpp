#include "engine/sound/sound.h"

#include "platform/system.h"

// Sound output arrives with the sound device; until then the engine runs silent.
int kuSound::Init() { return 0; }
void kuSound::ClearObjects() {}
void kuSound::Release() {}
void kuSound::Beep() { plat::Beep(); }
