/*
 * Builds each game-state line as one JSON object and writes it to state.jsonl. StateLine reads
 * every variable of kStateFields through its pointer, then counts active player shots and, through
 * the inventories, the objects of play, and ends the line with its newline. StateFile keeps a raw
 * descriptor. Open retries on EINTR until a stop signal is taken. Write loops over partial writes,
 * and on a failure cuts the file back to written_ so only whole lines remain. After the first
 * failure, kept by Failed, nothing more is written.
 */
#include "runner/state_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/system.h"
#include "play/ending.h"
#include "play/frontend.h"
#include "play/stage_frame.h"
#include "runner/memory.h"
#include "runner/stop_signals.h"
#include "state/boss_inventory.h"
#include "state/player.h"
#include "state/state.h"
#include "state/zako_inventory.h"

namespace runner {

namespace {

// The game-state variables, in the order of their tables; later parts of the game add theirs here.
const StateField kStateFields[] = {
    {"SceneNumber", &SceneNumber, nullptr},
    {"FirstFrameFlag", &FirstFrameFlag, nullptr},
    {"LastKey", &LastKey, nullptr},
    {"TransitionStep", &TransitionState.step, nullptr},
    {"FrameSeconds", nullptr, &FrameSeconds},
    {"ShipType", &ShipType, nullptr},
    {"PlayerShipSprite", &PlayerShipSprite, nullptr},
    {"GameLevel", &GameLevel, nullptr},
    {"ExtraMode", &ExtraMode, nullptr},
    {"BlendEffects", &BlendEffects, nullptr},
    {"StreakBackdropMode", &StreakBackdropMode, nullptr},
    {"ReplayMode", &ReplayMode, nullptr},
    {"PlayerReplayIndex", &PlayerReplayIndex, nullptr},
    {"ReplayIndex", &ReplayIndex, nullptr},
    {"PlayerReplayEnd", &PlayerReplayEnd, nullptr},
    {"ShotReplayEnd", &ShotReplayEnd, nullptr},
    {"Score", &Score, nullptr},
    {"HiScore", &HiScore, nullptr},
    {"Lives", &Lives, nullptr},
    {"Bombs", &Bombs, nullptr},
    {"StageClock", nullptr, &StageClock},
    {"InputBlocked", &InputBlocked, nullptr},
    {"GamePaused", &GamePaused, nullptr},
    {"ContinuePrompt", &ContinuePrompt, nullptr},
    {"ContinueDeclined", &ContinueDeclined, nullptr},
    {"GameOver", &GameOver, nullptr},
    {"EndCountdown", &EndCountdown, nullptr},
    {"GameOverSeconds", nullptr, &GameOverSeconds},
    {"GameOverBannerHeight", nullptr, &GameOverBannerHeight},
    {"PlayerX", nullptr, &PlayerX},
    {"PlayerY", nullptr, &PlayerY},
    {"PlayerVX", nullptr, &PlayerVX},
    {"PlayerVY", nullptr, &PlayerVY},
    {"PlayerBankFrame", &PlayerBankFrame, nullptr},
    {"PlayerBankStep", &PlayerBankStep, nullptr},
    {"PlayerAlive", &PlayerAlive, nullptr},
    {"PlayerInvincible", &PlayerInvincible, nullptr},
    {"InvincibleFrames", &InvincibleFrames, nullptr},
    {"InvincibleBlink", &InvincibleBlink, nullptr},
    {"LockOriginX", &LockOrigin.x, nullptr},
    {"LockOriginY", &LockOrigin.y, nullptr},
    {"Ship1FireCounter", &Ship1FireCounter, nullptr},
    {"Ship2FireCounter", &Ship2FireCounter, nullptr},
    {"ShotLimitCount", &ShotLimitCount, nullptr},
    {"Ship1LiveShots", &Ship1LiveShots, nullptr},
    {"Ship2LiveShots", &Ship2LiveShots, nullptr},
    {"Ship1MuzzleFlash", &Ship1MuzzleFlash, nullptr},
    {"Ship2MuzzleFlash", &Ship2MuzzleFlash, nullptr},
    {"FireEnabled", &FireEnabled, nullptr},
    {"BombEnabled", &BombEnabled, nullptr},
    {"BombActive", &BombActive, nullptr},
    {"BombFrame", &BombFrame, nullptr},
    {"BombPieceTicks", &BombPieceTicks, nullptr},
    {"ShotPower1", &PowerUpItem.ShotPower1, nullptr},
    {"ShotPower2", &PowerUpItem.ShotPower2, nullptr},
    {"ItemCount", &PowerUpItem.count, nullptr},
    {"EndingFrame", &EndingFrame, nullptr},
};

void WriteFloat(std::ostream& out, float value) {
    if (!std::isfinite(value)) {
        out << "null";  // JSON has no infinities
        return;
    }
    char number[32];
    // Nine significant digits are enough to read a float back to the same value: 0.1f prints as
    // 0.100000001.
    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value));
    out << number;
}

// The objects of play, read through the inventories: active slots per small-enemy type, active
// records per bullet array (the small enemies' streams, then the bosses' patterns), and each boss.
void WriteObjects(std::ostream& out) {
    out << ",\"Zako\":{";
    const char* separator = "";
    for (const ZakoTypeRow& type : ZakoTypes()) {
        // Spare slots are left out of the counts, so no "Spare" key appears in the line.
        if (type.type == ZakoType::Spare) continue;
        int active = 0;
        // Counts the slots whose active() is nonzero, not the type's whole count.
        for (int i = 0; i < type.count; ++i) active += Slot(type, i).active() != 0 ? 1 : 0;
        out << separator << "\"" << type.letters << "\":" << active;
        separator = ",";
    }
    out << "},\"Bullets\":{";
    separator = "";
    // The lambda takes separator by reference, so only the first array's entry goes without a
    // leading comma.
    ForEachBulletArray([&](const BulletArrayRow& row) {
        out << separator << "\"" << row.name << "\":" << ActiveRecords(row);
        separator = ",";
    });
    out << "},\"Bosses\":[";
    separator = "";
    for (const BossRow& boss : Bosses()) {
        out << separator << "{\"hp\":";
        // hp, x and y go through WriteFloat, so a non-finite value reads as null; attackCounter is
        // written as it is.
        WriteFloat(out, boss.record->hp);
        out << ",\"attackCounter\":" << boss.record->attackCounter << ",\"x\":";
        WriteFloat(out, boss.record->x);
        out << ",\"y\":";
        WriteFloat(out, boss.record->y);
        out << "}";
        separator = ",";
    }
    out << "]";
}

int ActivePlayerShots() {
    int count = 0;
    for (const auto& array : PlayerShots)
        for (const ShotRecord& shot : array) count += shot.active != 0;
    return count;
}

}  // namespace

std::span<const StateField> StateFields() { return kStateFields; }

std::string StateLine(int turn, bool memory) {
    std::ostringstream out;
    out << "{\"turn\":" << turn << ",\"timeMs\":" << plat::TimeGetTime();
    if (memory) {
        Memory m;
        ReadMemory(m);
        out << ",\"RssKb\":" << m.rssKb << ",\"PeakRssKb\":" << m.peakRssKb << ",\"HeapKb\":" << m.heapKb;
    }
    for (const StateField& field : kStateFields) {
        out << ",\"" << field.name << "\":";
        // Each entry of kStateFields sets exactly one of i and f, so a null i means the field is a
        // float.
        if (field.i) {
            out << *field.i;
        } else {
            WriteFloat(out, *field.f);
        }
    }
    out << ",\"Shots\":" << ActivePlayerShots();
    WriteObjects(out);
    out << "}\n";
    return out.str();
}

FileStep StateFile::Open(const std::string& path) {
    // A FIFO's open waits for a reader, as any writer's does, until a stop signal ends the wait.
    for (;;) {
        // O_TRUNC makes a new run start the file empty instead of adding to an old one's lines.
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ >= 0) return FileStep::done;
        // Any error but EINTR ends the open; an EINTR with no stop signal taken opens again.
        if (errno != EINTR) return Failed(errno);
        if (StopSignalTaken() != 0) return FileStep::stopped;
    }
}

FileStep StateFile::Write(const std::string& line) {
    // Once failed_ is set, every later line is refused, so the file never has a gap in the middle.
    if (fd_ < 0 || failed_) return FileStep::failed;
    for (size_t done = 0; done < line.size();) {
        // A pipe whose reader takes nothing holds the write up until a stop signal ends it.
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        const bool interrupted = n < 0 && errno == EINTR;
        // An interruption with no stop taken only retries the rest of the line.
        if (interrupted && StopSignalTaken() == 0) continue;
        // Taken before the cut, which may set errno; a write that took nothing without an error
        // reads as a full disk, as it would for a regular file.
        const int error = n < 0 ? errno : ENOSPC;
        // Cuts a partly written line off again: with written_ at 300 and 50 of a 120-byte line
        // taken, the file goes back to 300 bytes. Its result is ignored, since the error taken
        // above is the one reported.
        [[maybe_unused]] const int cut = done > 0 ? ::ftruncate(fd_, written_) : 0;
        if (interrupted) {
            // A stop marks the file failed without setting error_, so Error() stays at any earlier
            // failure's code, or 0.
            failed_ = true;
            return FileStep::stopped;
        }
        return Failed(error);
    }
    // written_ moves only once the whole line is in, which is what the cut above relies on.
    written_ += static_cast<off_t>(line.size());
    return FileStep::done;
}

bool StateFile::Close() {
    // Never opened or already closed: a second Close, as from the destructor, only gives back the
    // state.
    if (fd_ < 0) return !failed_;
    // A failed close still counts as the file's failure, and its errno is kept when nothing failed
    // before.
    if (::close(fd_) != 0) Failed(errno);
    fd_ = -1;
    return !failed_;
}

FileStep StateFile::Failed(int error) {
    // Only the first failure's error is kept, so Error() names what went wrong first.
    if (!failed_) error_ = error;
    failed_ = true;
    return FileStep::failed;
}

}  // namespace runner
