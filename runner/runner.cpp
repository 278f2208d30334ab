#include "runner/runner.h"


#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/encoding.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "platform/headless_joystick.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "platform/types.h"
#include "play/ending.h"
#include "play/frontend.h"
#include "play/hooks.h"
#include "play/stage_frame.h"
#include "state/boss_inventory.h"
#include "state/player.h"
#include "state/state.h"
#include "state/zako_inventory.h"

#if defined(__SANITIZE_ADDRESS__)
#define RUNNER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUNNER_ASAN 1
#endif
#endif
#ifdef RUNNER_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// The linker's bounds of the program's writable static data: .data from __data_start, .bss up to _end.
extern "C" char __data_start[];
extern "C" char _end[];

namespace runner {

namespace {

// The stop signal taken (SIGTERM, SIGINT, SIGHUP), or 0. Only set in the handler and read at each
// turn's end: nothing else is safe in a handler.
volatile std::sig_atomic_t StopSignal = 0;

void TakeStopSignal(int signal) {
    if (StopSignal == 0) StopSignal = signal;
}

const char* StopSignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

size_t HeapBytesInUse() {
#ifdef RUNNER_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks in use and the blocks mapped on their own
#endif
}

bool Fail(std::string& error, const std::string& message) {
    error = message;
    return false;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A whole non-negative decimal number, or -1.
long long WholeNumber(const std::string& s) {
    if (s.empty() || s.size() > 18) return -1;
    long long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return v;
}

// A whole non-negative number, in decimal or after "0x" in hexadecimal (digits only: no sign), or -1.
long long Number(const std::string& s) {
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        unsigned long long v = 0;
        const char* const end = s.data() + s.size();
        const auto [stop, result] = std::from_chars(s.data() + 2, end, v, 16);
        return result == std::errc() && stop == end && v <= 0x7FFFFFFFFFFFFFFFULL ? static_cast<long long>(v) : -1;
    }
    return WholeNumber(s);
}

// A turn's number (turns count from 1), or 0 when the text is none. A number beyond an int, however
// many digits it has, is kPastEveryRun, which the checks against --frames then find past the last
// turn; `written` holds its digits, without leading zeros, for their message.
int TurnNumber(const std::string& s, std::string& written) {
    written.clear();
    const size_t first = s.find_first_not_of('0');
    const std::string digits = first == std::string::npos ? "" : s.substr(first);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    if (digits.size() <= 10 && WholeNumber(digits) < kPastEveryRun) return static_cast<int>(WholeNumber(digits));
    written = digits;
    return kPastEveryRun;
}

// A turn for a message: as written when it is beyond an int.
std::string TurnText(int turn, const std::string& written) { return written.empty() ? std::to_string(turn) : written; }

// A joystick reading: 0 to 65535 for an axis, a mask of up to 32 buttons.
bool JoystickNumber(const std::string& s, long long limit, long long& out) {
    out = Number(s);
    return out >= 0 && out <= limit;
}

struct NamedKey {
    const char* name;
    int code;
};

constexpr NamedKey KeyNames[] = {
    {"RETURN", plat::VK_RETURN}, {"ENTER", plat::VK_RETURN}, {"ESCAPE", plat::VK_ESCAPE}, {"ESC", plat::VK_ESCAPE},
    {"SPACE", plat::VK_SPACE},   {"LEFT", plat::VK_LEFT},    {"RIGHT", plat::VK_RIGHT},   {"UP", plat::VK_UP},
    {"DOWN", plat::VK_DOWN},     {"SHIFT", plat::VK_SHIFT},  {"CONTROL", plat::VK_CONTROL}, {"CTRL", plat::VK_CONTROL},
    {"MENU", plat::VK_MENU},     {"ALT", plat::VK_MENU},     {"TAB", plat::VK_TAB},       {"BACK", plat::VK_BACK},
    {"PAUSE", plat::VK_PAUSE},   {"PRIOR", plat::VK_PRIOR},  {"NEXT", plat::VK_NEXT},     {"END", plat::VK_END},
    {"HOME", plat::VK_HOME},     {"INSERT", plat::VK_INSERT}, {"DELETE", plat::VK_DELETE}, {"LSHIFT", plat::VK_LSHIFT},
    {"RSHIFT", plat::VK_RSHIFT}, {"LCONTROL", plat::VK_LCONTROL}, {"RCONTROL", plat::VK_RCONTROL},
};


constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// Characters a terminal does not show, or that reorder or break the line around them: the C1
// controls, Unicode's format characters (its category Cf: the soft hyphen, the zero-width ones, the
// bidirectional marks, embeddings, overrides and isolates, the invisible operators, the byte-order
// mark, the interlinear annotation marks, the tags, ...) and its line and paragraph separators.
bool Unseen(char32_t c) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x80, 0x9F},       {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},     {0x6DD, 0x6DD},
        {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},
        {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
        {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const auto& [first, last] : kRanges)
        if (c >= first && c <= last) return true;
    return false;
}

// Text for a message, as the terminal shows it, cut after `most` characters with "..." (UTF-8, so a
// character is never cut; 0: never cut). What the terminal would act on or not show is written out,
// one escape for each character or stray byte, which counts as one character: a C0 control or DEL as
// \xHH, a byte that is not UTF-8 as \xHH, any other unseen character (Unseen) as \uHHHH, or
// \UHHHHHHHH past U+FFFF, in lower-case hexadecimal. UTF-8 text stays as it is.
std::string Quote(const std::string& text, int most) {
    std::string quoted;
    int characters = 0;
    for (size_t i = 0; i < text.size();) {
        if (most > 0 && ++characters > most) return quoted + "...";
        const plat::CharStep step = plat::NextUtf8(text.data(), static_cast<int>(i), static_cast<int>(text.size()));
        // U+FFFD stands for bytes that are not UTF-8 too: only the real character is shown as it is.
        const bool notUtf8 = step.code == plat::ReplacementCharacter && text.compare(i, 3, "\xEF\xBF\xBD") != 0;
        const unsigned lead = static_cast<unsigned char>(text[i]);
        char escaped[16];
        if (notUtf8 || lead < 0x20 || lead == 0x7F) {
            // A stray byte alone: the bytes after it are looked at afresh.
            std::snprintf(escaped, sizeof escaped, "\\x%02x", lead);
            ++i;
        } else if (Unseen(step.code)) {
            std::snprintf(escaped, sizeof escaped, step.code > 0xFFFF ? "\\U%08x" : "\\u%04x",
                          static_cast<unsigned>(step.code));
            i += static_cast<size_t>(step.bytes);
        } else {
            quoted.append(text, i, static_cast<size_t>(step.bytes));
            i += static_cast<size_t>(step.bytes);
            continue;
        }
        quoted += escaped;
    }
    return quoted;
}

// The start of a script line for a message: its first 80 characters.
std::string QuoteLine(const std::string& line) { return Quote(line, 80); }

// A file or folder name, or an argument, for a message: all of it.
std::string QuoteName(const std::string& name) { return Quote(name, 0); }

// In order, so that the first turn past the last one is the one the command line is refused for.
// Every entry between the commas is a turn: an empty one, also at either end, is refused. `beyond`
// holds the smallest of the turns beyond an int as written (kPastEveryRun in the list), if any.
bool ParseTurnList(const std::string& text, std::vector<int>& out, std::string& beyond) {
    out.clear();
    beyond.clear();
    for (size_t from = 0;;) {
        const size_t comma = text.find(',', from);
        std::string written;
        const int turn =
            TurnNumber(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from), written);
        if (turn == 0) return false;
        const auto greater = [](const std::string& a, const std::string& b) {
            return std::pair(a.size(), a) > std::pair(b.size(), b);
        };
        if (!written.empty() && (beyond.empty() || greater(beyond, written))) beyond = written;
        out.push_back(turn);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    std::sort(out.begin(), out.end());
    return true;
}

enum class LineRead { Line, End, TooLong, Failed };

// One line of a script without its newline, taken a byte at a time, so that no more than the longest
// line is ever held: a line that goes on (a device that never ends one) is refused once that much is
// read. A stream that fails is not its end: a folder reads as an error at once. The byte-order mark
// an editor may put before the first line is no part of it.
LineRead ReadScriptLine(std::istream& in, std::string& line, bool first) {
    line.clear();
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof()) {
            if (in.bad()) return LineRead::Failed;
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        if (line.size() == kLongestScriptLine) return LineRead::TooLong;
        line.push_back(static_cast<char>(c));
        if (first && line.size() == sizeof kByteOrderMark - 1) {
            if (line == kByteOrderMark) line.clear();
            first = false;
        }
    }
}

// ---- Game-state lines ----------------------------------------------------------------------------

struct StateField {
    const char* name;
    const int* i;
    const float* f;
};

// The game-state variables, in the order of their tables; later parts of the game add theirs here.
const StateField StateFields[] = {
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
    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value));
    out << number;
}

// The objects of play, read through the inventories: active slots per small-enemy type, active
// records per bullet array (the small enemies' streams, then the bosses' patterns), and each boss.
void WriteObjects(std::ostream& out) {
    out << ",\"Zako\":{";
    const char* separator = "";
    for (const ZakoTypeRow& type : ZakoTypes()) {
        if (type.type == ZakoType::Spare) continue;
        int active = 0;
        for (int i = 0; i < type.count; ++i) active += Slot(type, i).active() != 0 ? 1 : 0;
        out << separator << "\"" << type.letters << "\":" << active;
        separator = ",";
    }
    out << "},\"Bullets\":{";
    separator = "";
    ForEachBulletArray([&](const BulletArrayRow& row) {
        out << separator << "\"" << row.name << "\":" << ActiveRecords(row);
        separator = ",";
    });
    out << "},\"Bosses\":[";
    separator = "";
    for (const BossRow& boss : Bosses()) {
        out << separator << "{\"hp\":";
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

// A game-state line, whole with its newline.
std::string StateLine(int turn, bool memory) {
    std::ostringstream out;
    out << "{\"turn\":" << turn << ",\"timeMs\":" << plat::TimeGetTime();
    if (memory) {
        Memory m;
        ReadMemory(m);
        out << ",\"RssKb\":" << m.rssKb << ",\"PeakRssKb\":" << m.peakRssKb << ",\"HeapKb\":" << m.heapKb;
    }
    for (const StateField& field : StateFields) {
        out << ",\"" << field.name << "\":";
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

// state.jsonl, a line at a time as each line's turn passes: the line is built whole and handed to the
// file in one write, not left in a buffer until the run ends, so a run that is stopped (killed, or a
// run of a hundred million turns cut short) leaves the line of every turn it passed, each whole.
class StateFile {
public:
    StateFile() = default;
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;
    ~StateFile() { Close(); }

    bool Open(const std::string& path) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        return fd_ >= 0;
    }
    // False once a line could not be written; nothing is written after that. A line the file took only
    // part of is cut off again, so the file holds whole lines only.
    bool Write(const std::string& line) {
        if (fd_ < 0 || failed_) return false;
        for (size_t done = 0; done < line.size();) {
            const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                failed_ = true;
                [[maybe_unused]] const int cut = done > 0 ? ::ftruncate(fd_, written_) : 0;
                return false;
            }
            done += static_cast<size_t>(n);
        }
        written_ += static_cast<off_t>(line.size());
        return true;
    }
    // False when a line could not be written or the file does not close cleanly.
    bool Close() {
        if (fd_ < 0) return !failed_;
        failed_ = ::close(fd_) != 0 || failed_;
        fd_ = -1;
        return !failed_;
    }

private:
    int fd_ = -1;
    off_t written_ = 0;  // the bytes of the whole lines written
    bool failed_ = false;
};

// What the run did not reach, on one line with the reason: the first such thing and how many later
// ones.
void ReportNotReached(const std::string& first, std::ptrdiff_t later, Report& report) {
    std::string why = "the run ended after turn " + std::to_string(report.turns);
    if (!report.started)
        why = "the program's start-up gave up";
    else if (report.quit)
        why = "the program quit on turn " + std::to_string(report.quitTurn);
    else if (report.stopSignal != 0)
        why = std::string("the run was stopped by ") + StopSignalName(report.stopSignal) + " after turn " +
              std::to_string(report.turns);
    const std::string were = later == 0   ? " was"
                             : later == 1 ? " and 1 later one were"
                                          : " and " + std::to_string(later) + " later ones were";
    report.problems.push_back(first + were + " never reached: " + why);
}

// The turns of an option that the run did not reach.
void ReportTurnsNotReached(const char* option, const std::set<int>& turns, Report& report) {
    const auto past = turns.upper_bound(report.turns);
    if (past == turns.end()) return;
    ReportNotReached(std::string(option) + " turn " + std::to_string(*past), std::distance(past, turns.end()) - 1,
                     report);
}

std::string ShotPath(const std::string& dir, int turn) {
    char leaf[32];
    std::snprintf(leaf, sizeof leaf, "shot-%05d.bmp", turn);
    return (std::filesystem::path(dir) / leaf).string();
}


// The game's fixed arrays (the replay buffers alone are some 16 MB) become resident page by page as
// play first writes them, which would read as growth for the first 32,000 frames of a game. Made
// resident up front, the resident size grows afterwards only by what the program allocates. Their
// contents do not change. Without kernel support (before Linux 5.14) nothing happens.
void MakeStaticDataResident() {
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = reinterpret_cast<uintptr_t>(__data_start) & ~(page - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(_end) + page - 1) & ~(page - 1);
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace

bool ReadMemory(Memory& out) {
    out = Memory();
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:\t   12345 kB"
        if (line.rfind("VmRSS:", 0) == 0) out.rssKb = std::strtol(line.c_str() + 6, nullptr, 10);
        if (line.rfind("VmHWM:", 0) == 0) out.peakRssKb = std::strtol(line.c_str() + 6, nullptr, 10);
    }
    out.heapKb = static_cast<long>(HeapBytesInUse() / 1024);
    return out.rssKb >= 0 && out.peakRssKb >= 0;
}

int KeyCodeOf(const std::string& name) {
    const std::string key = Upper(name);
    if (key.empty()) return -1;
    if (key.size() == 1) {
        const char c = key[0];
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
        return -1;
    }
    for (const NamedKey& k : KeyNames)
        if (key == k.name) return k.code;
    if (key.size() >= 2 && key[0] == 'F') {
        const long long n = WholeNumber(key.substr(1));
        if (n >= 1 && n <= 24) return plat::VK_F1 + static_cast<int>(n) - 1;
    }
    if (key.rfind("VK_", 0) == 0) return KeyCodeOf(key.substr(3));
    const long long v = Number(key);
    return v >= 0 && v <= 0xFF ? static_cast<int>(v) : -1;
}

bool ParseInputScript(std::istream& in, std::vector<InputEvent>& out, std::string& error) {
    out.clear();
    std::string line;
    for (int lineNumber = 1;; ++lineNumber) {
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why + ": " + QuoteLine(line);
            return false;
        };
        const LineRead read = ReadScriptLine(in, line, lineNumber == 1);
        if (read == LineRead::End) break;
        if (read == LineRead::Failed) return Fail(error, "cannot read line " + std::to_string(lineNumber));
        if (read == LineRead::TooLong)
            return fail("longer than " + std::to_string(kLongestScriptLine) + " bytes");
        std::stringstream ss(line);
        std::vector<std::string> words;
        for (std::string w; ss >> w;) words.push_back(w);
        if (words.empty() || words[0][0] == '#') continue;
        InputEvent e;
        e.line = lineNumber;
        e.turn = TurnNumber(words[0], e.turnWritten);
        if (e.turn == 0) return fail("a turn number first (turns count from 1)");
        const std::string verb = Upper(words.size() > 1 ? words[1] : "");
        if (verb == "DOWN" || verb == "UP") {
            if (words.size() != 3) return fail("one key expected");
            e.kind = verb == "DOWN" ? InputEvent::Kind::Down : InputEvent::Kind::Up;
            e.key = KeyCodeOf(words[2]);
            if (e.key < 0) return fail("unknown key");
        } else if (verb == "JOY") {
            if (words.size() != 5) return fail("joy X Y BUTTONS expected");
            e.kind = InputEvent::Kind::Joy;
            long long x = 0, y = 0, buttons = 0;
            if (!JoystickNumber(words[2], 65535, x) || !JoystickNumber(words[3], 65535, y) ||
                !JoystickNumber(words[4], 0xFFFFFFFFLL, buttons))
                return fail("joy takes X and Y from 0 to 65535 and a button mask");
            e.x = static_cast<uint32_t>(x);
            e.y = static_cast<uint32_t>(y);
            e.buttons = static_cast<uint32_t>(buttons);
        } else {
            return fail("down, up or joy expected");
        }
        out.push_back(e);
    }
    return true;
}

bool ReadInputScript(const std::string& path, std::vector<InputEvent>& out, std::string& error) {
    std::ifstream script(path);
    if (!script) return Fail(error, "cannot read " + QuoteName(path));
    if (!ParseInputScript(script, out, error)) return Fail(error, QuoteName(path) + ": " + error);
    return true;
}

bool CheckScriptTurns(const std::vector<InputEvent>& events, int lastTurn, std::string& error) {
    for (size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        const std::string line = "line " + std::to_string(e.line) + ": turn " + TurnText(e.turn, e.turnWritten);
        if (i > 0 && e.turn < events[i - 1].turn)
            return Fail(error, line + " comes before turn " + std::to_string(events[i - 1].turn) + " of line " +
                                   std::to_string(events[i - 1].line));
        if (e.turn > lastTurn)
            return Fail(error, line + " is past the last turn (--frames " + std::to_string(lastTurn) + ")");
    }
    return true;
}

bool ParseOptions(int argc, char** argv, Options& out, std::string& error) {
    out = Options();
    std::string warpOnly;  // an option that only means something with --warp
    std::string shotsBeyond, statesBeyond;  // the smallest turn of each list beyond an int, as written
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // A file or folder: an empty name names none, and is refused as an empty number is, not taken
        // as no file (no script, or the default folder).
        auto name = [&](std::string& v, const char* what) {
            if (!value(v)) return false;
            return !v.empty() || Fail(error, arg + " takes " + what + " name");
        };
        std::string v;
        if (arg == "--frames") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < 0 || n > kMostTurns) return Fail(error, "--frames takes a whole number");
            out.turns = static_cast<int>(n);
        } else if (arg == "--frame-ms") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < 0 || n > 60000) return Fail(error, "--frame-ms takes a whole number of milliseconds");
            out.frameMs = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < 0) return Fail(error, "--seed takes a whole number");
            out.seeded = true;
            out.seed = n;
        } else if (arg == "--input") {
            if (!name(out.inputFile, "a file")) return false;
        } else if (arg == "--shots") {
            if (!value(v)) return false;
            if (!ParseTurnList(v, out.shots, shotsBeyond))
                return Fail(error, "--shots takes turn numbers separated by commas");
        } else if (arg == "--state") {
            if (!value(v)) return false;
            if (!ParseTurnList(v, out.states, statesBeyond))
                return Fail(error, "--state takes turn numbers separated by commas");
        } else if (arg == "--out") {
            if (!name(out.outDir, "a folder")) return false;
        } else if (arg == "--assets") {
            if (!name(out.assets, "a folder")) return false;
        } else if (arg == "--warp") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < kFirstStageScene || n > kLastStageScene) return Fail(error, "--warp takes a stage scene from 2 to 9");
            out.warpScene = static_cast<int>(n);
        } else if (arg == "--level") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n != 1 && n != 2) return Fail(error, "--level takes 1 or 2");
            out.warpLevel = static_cast<int>(n);
            warpOnly = arg;
        } else if (arg == "--extra") {
            out.warpExtra = 1;
            warpOnly = arg;
        } else if (arg == "--god") {
            out.god = true;
        } else if (arg == "--state-scenes") {
            out.stateOnSceneChange = true;
        } else if (arg == "--memory") {
            out.memory = true;
        } else if (arg == "--lives-cap") {
            if (!value(v)) return false;
            const long long n = WholeNumber(v);
            if (n < 1 || n > 999) return Fail(error, "--lives-cap takes a number of lives from 1 to 999");
            out.livesCap = static_cast<int>(n);
        } else {
            error = "unknown argument " + QuoteName(arg);
            return false;
        }
    }
    if (!warpOnly.empty() && out.warpScene == 0) return Fail(error, warpOnly + " needs --warp");
    // A turn after the last could never be reached; known before the run, it is a bad command line.
    for (const auto& [option, turns, beyond] :
         {std::tuple{"--shots", &out.shots, &shotsBeyond}, std::tuple{"--state", &out.states, &statesBeyond}}) {
        const auto past = std::upper_bound(turns->begin(), turns->end(), out.turns);
        if (past != turns->end())
            return Fail(error, std::string(option) + " turn " + TurnText(*past, *past == kPastEveryRun ? *beyond : "") +
                                   " is past the last turn (--frames " + std::to_string(out.turns) + ")");
    }
    return true;
}

bool Run(const Options& options, const std::vector<InputEvent>& events, Report& report, std::string& error) {
    report = Report();
    StateFile stateFile;
    const std::string statePath = (std::filesystem::path(options.outDir) / "state.jsonl").string();
    const bool writesStates = !options.states.empty() || options.stateOnSceneChange;
    if (!options.shots.empty() || writesStates) {
        std::error_code ec;
        std::filesystem::create_directories(options.outDir, ec);
        if (!std::filesystem::is_directory(options.outDir))
            return Fail(error, "cannot make " + QuoteName(options.outDir));
    }
    if (writesStates && !stateFile.Open(statePath)) return Fail(error, "cannot write " + QuoteName(statePath));

    if (options.memory) MakeStaticDataResident();
    plat::headless::Install();
    // Nothing listens to the mixer here, so it runs by the clock: music ends and restarts on time.
    plat::headless::RunAudioByClock(true);
    if (!options.assets.empty()) plat::SetProgramFolderForTesting(options.assets);
    if (options.seeded) {
        plat::SetCalendarTimeForTesting(options.seed);
        std::srand(static_cast<unsigned>(options.seed));
    }

    // A script that moves the joystick has it plugged in from the start, centred, so the program's
    // start-up finds it and takes its centre as the real one would; any other runs without one, also
    // when an earlier run in the same process left one plugged in with its buttons down.
    plat::headless::UnplugJoystick(0);
    plat::headless::UnplugJoystick(1);
    for (const InputEvent& e : events) {
        if (e.kind != InputEvent::Kind::Joy) continue;
        plat::headless::SetJoystick(0, plat::JoyAxisCentre, plat::JoyAxisCentre, 0);
        break;
    }

    char arg0[] = "sample-game";
    char* argv[] = {arg0, nullptr};
    InstallGameHooks();
    report.started = kuSystem::Startup(1, argv) == 1;
    ShipCannotDie = options.god ? 1 : 0;
    if (report.started && options.warpScene != 0)
        StartNewGameInStage(options.warpScene, options.warpLevel, options.warpExtra);
    auto capLives = [&options] {
        if (options.livesCap > 0 && Lives > options.livesCap) Lives = options.livesCap;
    };
    capLives();
    const std::set<int> shots(options.shots.begin(), options.shots.end());
    const std::set<int> states(options.states.begin(), options.states.end());
    std::set<int> held;
    int lastScene = SceneNumber;
    size_t next = 0;
    int unwrittenFrom = 0;  // the turn whose state line the file did not take; no later one is written
    for (int turn = 1; report.started && turn <= options.turns; ++turn) {
        for (; next < events.size() && events[next].turn <= turn; ++next) {
            const InputEvent& e = events[next];
            switch (e.kind) {
            case InputEvent::Kind::Down:
                plat::headless::PressKey(e.key, held.count(e.key) != 0);
                held.insert(e.key);
                break;
            case InputEvent::Kind::Up:
                plat::headless::ReleaseKey(e.key);
                held.erase(e.key);
                break;
            case InputEvent::Kind::Joy:
                plat::headless::SetJoystick(0, static_cast<uint32_t>(e.x), static_cast<uint32_t>(e.y),
                                            static_cast<uint32_t>(e.buttons));
                break;
            }
        }
        const bool quit = kuSystem::RunLoop(1) == 1;
        report.turns = turn;
        capLives();
        if (shots.count(turn)) {
            plat::Surface* screen = plat::PrimarySurface();
            const std::string path = ShotPath(options.outDir, turn);
            if (!screen || quit)
                report.problems.push_back("turn " + std::to_string(turn) + ": no screen to save");
            else if (!kuDraw::WriteScreenshot(*screen, path.c_str(), screen->Width(), screen->Height()))
                report.problems.push_back("turn " + std::to_string(turn) + ": cannot write " + QuoteName(path));
        }
        const bool sceneChanged = SceneNumber != lastScene;
        lastScene = SceneNumber;
        if ((states.count(turn) || (options.stateOnSceneChange && sceneChanged)) && unwrittenFrom == 0) {
            if (!stateFile.Write(StateLine(turn, options.memory))) unwrittenFrom = turn;
        }
        if (quit) {
            report.quit = true;
            report.quitTurn = turn;
            break;
        }
        // A stop signal closes the program at the end of the turn it came in, as a close request from
        // outside closes the game: the close saves the hi-score and the program leaves its main loop.
        // Handled here, not in the handler, the turn's state line and screenshot are made whole first.
        if (StopSignal != 0) {
            report.stopSignal = StopSignal;
            plat::PostMessage(MainWindow, plat::WM_CLOSE);
            kuSystem::RunLoop(0);
            break;
        }
        plat::headless::AdvanceClock(static_cast<uint32_t>(options.frameMs));
    }
    // Said once, after the run it did not stop, as a screenshot that could not be saved is.
    if (!stateFile.Close() || unwrittenFrom != 0)
        report.problems.push_back("cannot write " + QuoteName(statePath) +
                                  (unwrittenFrom != 0 ? " from turn " + std::to_string(unwrittenFrom) + " on" : ""));
    ReportTurnsNotReached("--shots", shots, report);
    ReportTurnsNotReached("--state", states, report);
    if (next < events.size())
        ReportNotReached((options.inputFile.empty() ? std::string("the script") : QuoteName(options.inputFile)) +
                             ": line " + std::to_string(events[next].line) + " (turn " +
                             std::to_string(events[next].turn) + ")",
                         static_cast<std::ptrdiff_t>(events.size() - next) - 1, report);
    for (const auto& box : plat::headless::MessageBoxes()) report.errorBoxes.push_back(plat::MessageBoxText(box.text, box.file));
    return true;
}

void StopOnSignals() {
    StopSignal = 0;
    struct sigaction stop {};
    stop.sa_handler = &TakeStopSignal;
    sigemptyset(&stop.sa_mask);
    // A write the signal comes in (a state line, the summary) goes on where it was.
    stop.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            sigaction(signal, &stop, nullptr);
    }
}

std::string SummaryLine(const Report& report) {
    std::string line = "turns=" + std::to_string(report.turns);
    if (!report.started) line += " started=no";
    if (report.quit) line += " quit=" + std::to_string(report.quitTurn);
    if (report.stopSignal != 0) line += std::string(" stopped=") + StopSignalName(report.stopSignal);
    line += " errors=" + std::to_string(report.errorBoxes.size());
    for (const std::string& text : report.errorBoxes) {
        // A box's text holds file names (the --assets folder's, say): written out as a script line
        // is, whole, its line breaks made spaces.
        std::string flat = text;
        std::replace(flat.begin(), flat.end(), '\n', ' ');
        std::replace(flat.begin(), flat.end(), '\r', ' ');
        line += " \"" + QuoteName(flat) + "\"";
    }
    return line;
}

int Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        out << "usage: sample-game-headless [--frames N] [--frame-ms MS] [--seed S] [--input FILE]\n"
               "       [--shots T1,T2,...] [--state T1,T2,...] [--out DIR] [--assets DIR]\n"
               "       [--warp SCENE [--level N] [--extra]] [--god] [--lives-cap N]\n"
               "       [--state-scenes] [--memory]\n"
               "The turns of --shots and --state, and the input script's, go up to --frames, the\n"
               "script's in order. One the run does not reach (the program quit before it) is said\n"
               "on standard error, and the status is 1.\n"
               "See docs/headless-runner.md.\n";
        return 0;
    }
    if (!ParseOptions(argc, argv, options, error)) {
        err << "sample-game-headless: " << error << "\n";
        return 2;
    }
    std::vector<InputEvent> events;
    if (!options.inputFile.empty()) {
        if (!ReadInputScript(options.inputFile, events, error)) {
            err << "sample-game-headless: " << error << "\n";
            return 1;
        }
        // As with a turn of --shots past --frames, a line the run could not post as written (its turn
        // never comes, or has gone by) is a bad command line, not something to drop or reorder.
        if (!CheckScriptTurns(events, options.turns, error)) {
            err << "sample-game-headless: " << QuoteName(options.inputFile) << ": " << error << "\n";
            return 2;
        }
    }
    StopOnSignals();
    Report report;
    if (!Run(options, events, report, error)) {
        err << "sample-game-headless: " << error << "\n";
        return 1;
    }
    for (const std::string& problem : report.problems) err << "sample-game-headless: " << problem << "\n";
    out << SummaryLine(report) << std::endl;
    // A summary that standard output did not take (a reader that has gone, a full disk) is said as a
    // state line the file did not take is.
    const bool summaryLost = !out;
    if (summaryLost) err << "sample-game-headless: cannot write the summary line to standard output\n";
    // The program's own exit status, as its entry point would return it; where that is 0, a
    // screenshot, state line or summary asked for and not made is the runner's own failure.
    if (ExitStatus == 0 && (!report.problems.empty() || summaryLost)) return 1;
    return ExitStatus;
}

}  // namespace runner
