#include "play/hooks.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/music/music.h"
#include "engine/system/game_hooks.h"
#include "platform/system.h"
#include "play/ending.h"
#include "play/frontend.h"
#include "play/scenes.h"
#include "play/stage_frame.h"
#include "state/score.h"
#include "state/sprites.h"
#include "state/startup.h"
#include "state/state.h"

namespace {

bool InDataFolder(const char* name) {
    std::string path;
    std::error_code ec;
    return kuSystem::DataFilePath(name, path) && std::filesystem::exists(path, ec);
}

// Whether any of the game's files is where the program reads them from.
bool AnyGameFilePresent() {
    for (const SpriteLoad& load : SpriteLoads)
        if (InDataFolder(load.file)) return true;
    for (const StageRow& row : StageRows)
        if (row.music && InDataFolder(row.music)) return true;
    for (const char* file : {ShotSoundFile, HitSoundFile, Ship1Picture, Ship2Picture, kEndingMusic})
        if (InDataFolder(file)) return true;
    return false;
}

// The program copied away from its files would show a box for every picture and sound and then play
// in the dark: instead it says once where it looked, and ends without touching "score.dat".
void EndWithoutGameFiles() {
    plat::SetMessageFile(kuSystem::GetDataPath(0));
    plat::MessageBox(MainWindow, NoGameFilesMessage, "Sample Game",
                     plat::MB_OK | plat::MB_ICONWARNING | plat::MB_SYSTEMMODAL);
    ExitStatus = 1;
    kuSystem::Quit();
}

// The pictures and sounds, then the music: every stage's piece and the ending's are read and
// parsed here, so that a stage's first frame opens its piece without parsing or allocating.
void StartGameAndMusic() {
    if (!AnyGameFilePresent()) {
        EndWithoutGameFiles();
        return;
    }
    StartGame();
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
