#include "play/hooks.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/music/music.h"
#include "engine/sound/sound.h"
#include "engine/system/game_hooks.h"
#include "platform/audio.h"
#include "platform/quote.h"
#include "platform/standard_error.h"
#include "platform/stop_signals.h"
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

// The program ends with status 1, however it ends from here on: also where a stop ends it where it
// stands (plat::RecordEndStatus).
void EndsFailed() {
    ExitStatus = 1;
    plat::RecordEndStatus(1);
}

bool InDataFolder(const char* name) {
    std::string path;
    std::error_code ec;
    return kuSystem::DataFilePath(name, path) && std::filesystem::exists(path, ec);
}

// Whether test holds for any of the game's files.
template <typename Test>
bool AnyGameFile(Test test) {
    for (const SpriteLoad& load : SpriteLoads)
        if (test(load.file)) return true;
    for (const StageRow& row : StageRows)
        if (row.music && test(row.music)) return true;
    for (const char* file : {ShotSoundFile, HitSoundFile, Ship1Picture, Ship2Picture, kEndingMusic})
        if (test(file)) return true;
    return false;
}

// Whether a file's path in the program's folder would be longer than a path may be (or the system
// cannot name the folder at all).
bool PathTooLong(const char* name) {
    std::string path;
    return !kuSystem::DataFilePath(name, path);
}

// Says why the program ends before the game starts, in one box and one line naming the folder the
// program reads its files from (none when the system cannot name it), and ends without touching
// "score.dat".
void EndBeforeTheGame(const std::string& why, const std::string& folder) {
    // Before the box, which says why on standard error too: a stop that ends the game while the box
    // waits ends it failed as well.
    EndsFailed();
    plat::SetMessageFile(folder);
    plat::MessageBox(MainWindow, why, "Sample Game", plat::MB_OK | plat::MB_ICONWARNING | plat::MB_SYSTEMMODAL);
    kuSystem::Quit();
}

// The program copied away from its files would show a box for every picture and sound and then play
// in the dark; in a folder too deep for a file's path it would look for them nowhere. Instead it
// says once which is so.
bool EndUnlessGameFilesAreThere() {
    if (AnyGameFile(PathTooLong)) {
        // Counted as the shell shows the folder, without the '/' that joins it to a file's name.
        const std::string& folder = plat::ProgramFolder();
        EndBeforeTheGame(FolderTooDeepMessage(folder.size() - (folder.size() > 1 && folder.back() == '/')), folder);
        return true;
    }
    if (!AnyGameFile(InDataFolder)) {
        EndBeforeTheGame(NoGameFilesMessage, kuSystem::GetDataPath(0));
        return true;
    }
    return false;
}

// "/folder/KVTN1.MID is missing" (or "cannot be read"), with the path the program looks for, quoted
// for the terminal.
std::string Unusable(const char* file) {
    std::string path;
    if (!kuSystem::DataFilePath(file, path)) path = file;
    std::error_code ec;
    return plat::QuoteName(path) + (std::filesystem::exists(path, ec) ? " cannot be read" : " is missing");
}

// Without a sound device the sounds are not even read, so no box names one that is missing or
// damaged: the terminal does.
void SayUnreadableSoundsWithoutDevice() {
    if (SoundReady && SoundDeviceObject) return;
    for (const char* file : {ShotSoundFile, HitSoundFile}) {
        std::string path;
        std::vector<uint8_t> format, data;
        plat::WaveFormat parsed;
        if (!kuSystem::DataFilePath(file, path) || kuSound::ReadWaveFile(path.c_str(), format, data) != 0 ||
            !plat::ParseWaveFormat(format.data(), format.size(), parsed))
            plat::Say("the sound " + Unusable(file));
    }
}

// A tune that cannot be played leaves its part of the game silent, without a box: the terminal
// says so once, at start-up, not each time the game asks for it. A quit requested meanwhile
// preloads no more (a piece not preloaded is read when it first plays): the stored hi-score has been
// read, and the quit's save waits for no more than the piece being read.
void PreloadTune(const char* file) {
    if (plat::QuitRequested()) return;
    if (!kuMusic::Preload(file))
        plat::Say("the tune " + Unusable(file) + "; that music stays silent");
}

// The pictures and sounds, then the music: every stage's piece and the ending's are read and
// parsed here, so that a stage's first frame opens its piece without parsing or allocating.
void StartGameAndMusic() {
    if (EndUnlessGameFilesAreThere()) return;
    StartGame();
    SayUnreadableSoundsWithoutDevice();
    for (const StageRow& row : StageRows)
        if (row.music) PreloadTune(row.music);
    PreloadTune(kEndingMusic);
}

// Every way of quitting saves through here. The quit goes on after a save that failed, with no box,
// but the program then ends with status 1: what it was asked to do was not done. Once it is made (or
// failed and said so), nothing is left for a stop to lose.
void SaveHiScoreOnQuit() {
    if (!SaveHiScore()) EndsFailed();
    plat::RecordHiScoreStand(plat::HiScoreStand::saved);
}

}  // namespace

std::string FolderTooDeepMessage(size_t folderBytes) {
    const std::string limit = std::to_string(PathLength - 1) + " bytes a path may have";
    if (folderBytes == 0) return "The game cannot read its files: the path of the program's folder is longer than the " + limit;
    return "The game cannot read its files: the path of the program's folder is " + std::to_string(folderBytes) +
           " bytes long, and with a file's name it is longer than the " + limit;
}

void InstallGameHooks() {
    const GameHooks hooks = {
        StartGameAndMusic,
        SaveHiScoreOnQuit,
        &GamePaused,
        &ContinuePrompt,
        {RunTitleScene, RunScene2Stage, RunScene3Stage, RunScene4Stage, RunScene5Stage, RunScene6Stage,
         RunScene7Stage, RunScene8Stage, RunScene9Stage, RunEndingScene, RunLevelSelectScene, RunShipSelectScene},
    };
    kuSystem::SetGameHooks(hooks);
}
