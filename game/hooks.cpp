#include "game/hooks.h"

#include "engine/music/music.h"
#include "engine/system/game_hooks.h"
#include "game/ending.h"
#include "game/scenes.h"
#include "game/score.h"
#include "game/stage_frame.h"
#include "game/startup.h"
#include "game/state.h"

namespace {

// The pictures and sounds, then the music: every stage's piece and the ending's are read and
// parsed here, so that a stage's first frame opens its piece without parsing or allocating.
void StartGameAndMusic() {
    StartGame();
    if (QuitDone) return;  // nothing to play with
    for (const StageRow& row : StageRows)
        if (row.music) kuMusic::Preload(row.music);
    kuMusic::Preload(kEndingMusic);
}

}  // namespace

void InstallGameHooks() {
    const GameHooks hooks = {
        StartGameAndMusic,
        SaveHiScore,
        &GamePaused,
        &ContinuePrompt,
        {RunTitleScene, RunScene2Stage, RunScene3Stage, RunScene4Stage, RunScene5Stage, RunScene6Stage,
         RunScene7Stage, RunScene8Stage, RunScene9Stage, RunEndingScene, RunLevelSelectScene, RunShipSelectScene},
    };
    kuSystem::SetGameHooks(hooks);
}
