#include "game/hooks.h"

#include "engine/system/game_hooks.h"
#include "game/scenes.h"
#include "game/score.h"
#include "game/startup.h"
#include "game/state.h"

void InstallGameHooks() {
    const GameHooks hooks = {
        StartGame,
        SaveHiScore,
        &GamePaused,
        &ContinuePrompt,
        {RunTitleScene, RunScene2Stage, RunScene3Stage, RunScene4Stage, RunScene5Stage, RunScene6Stage,
         RunScene7Stage, RunScene8Stage, RunScene9Stage, RunEndingScene, RunLevelSelectScene, RunShipSelectScene},
    };
    kuSystem::SetGameHooks(hooks);
}
