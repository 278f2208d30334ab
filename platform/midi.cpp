#include "platform/midi.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "platform/audio.h"
#include "platform/audio_internal.h"
#include "platform/backend.h"
#include "platform/headless_audio.h"
#include "platform/midi_synth.h"
#include "platform/regular_file.h"
#include "platform/standard_error.h"
#include "platform/system.h"

namespace plat {

// ---- Standard MIDI File --------------------------------------------------------------------------

namespace {

constexpr uint64_t PieceMaxMicroseconds = 24ull * 3600 * 1000000;  // longer is not music

class ByteCursor {
public:
    ByteCursor(const uint8_t* p, size_t begin, size_t end) : p_(p), at_(begin), end_(end) {}
    bool AtEnd() const { return at_ >= end_; }
    size_t Left() const { return end_ - at_; }
    size_t Position() const { return at_; }
    bool Byte(uint8_t& out) {
        if (at_ >= end_) return false;
        out = p_[at_++];
        return true;
    }
    void Back() { --at_; }
    // A variable-length number: at most four bytes, as the file format allows.
    bool Vlq(uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!Byte(b)) return false;
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool Skip(size_t n) {
        if (n > Left()) return false;
        at_ += n;
        return true;
    }

private:
    const uint8_t* p_;
    size_t at_, end_;
};

uint32_t Be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

struct RawEvent {
    uint64_t tick;
    uint32_t track;
    uint32_t order;
    uint8_t status;  // 0xFF: tempo change (the tempo in tempo)
    uint8_t data1, data2;
    uint32_t tempo;
    uint32_t sysexOffset, sysexLength;
};

bool ReadTrack(const uint8_t* bytes, size_t begin, size_t end, uint32_t track, std::vector<RawEvent>& events,
               std::vector<uint8_t>& sysex, uint64_t& endTick) {
    ByteCursor c(bytes, begin, end);
    uint64_t tick = 0;
    uint8_t running = 0;
    uint32_t order = 0;
    while (!c.AtEnd()) {
        uint32_t delta;
        if (!c.Vlq(delta)) return false;
        tick += delta;
        uint8_t b;
        if (!c.Byte(b)) return false;
        if (b == 0xFF) {
            uint8_t type;
            uint32_t length;
            if (!c.Byte(type) || !c.Vlq(length) || length > c.Left()) return false;
            const size_t at = c.Position();
            c.Skip(length);
            running = 0;
            if (type == 0x2F) {
                endTick = tick;
                return true;
            }
            if (type == 0x51 && length == 3) {
                const uint32_t tempo = (static_cast<uint32_t>(bytes[at]) << 16) | (bytes[at + 1] << 8) | bytes[at + 2];
                if (tempo == 0) return false;
                events.push_back({tick, track, order++, 0xFF, 0, 0, tempo, 0, 0});
            }
            continue;
        }
        if (b == 0xF0 || b == 0xF7) {
            uint32_t length;
            if (!c.Vlq(length) || length > c.Left()) return false;
            const size_t at = c.Position();
            c.Skip(length);
            running = 0;
            // A complete message (F0 … F7) goes to the synthesiser; continuation packets do not.
            if (b == 0xF0 && length > 0 && bytes[at + length - 1] == 0xF7) {
                const uint32_t offset = static_cast<uint32_t>(sysex.size());
                sysex.insert(sysex.end(), bytes + at, bytes + at + length - 1);
                events.push_back({tick, track, order++, 0xF0, 0, 0, 0, offset, length - 1});
            }
            continue;
        }
        uint8_t status;
        if (b & 0x80) {
            if (b >= 0xF0) return false;  // system messages other than the two above do not belong in a file
            status = running = b;
        } else {
            if (!running) return false;
            status = running;
            c.Back();
        }
        const int count = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        uint8_t data[2] = {0, 0};
        for (int i = 0; i < count; ++i)
            if (!c.Byte(data[i]) || (data[i] & 0x80)) return false;
        events.push_back({tick, track, order++, status, data[0], data[1], 0, 0, 0});
    }
    endTick = tick;  // a track without its end marker ends with its chunk
    return true;
}

}  // namespace

bool ReadMidiFile(const uint8_t* bytes, size_t size, MidiSequence& out) {
    out = MidiSequence{};
    if (!bytes || size < 14 || size > MidiFileMax || std::memcmp(bytes, "MThd", 4) != 0) return false;
    const uint32_t headerLength = Be32(bytes + 4);
    if (headerLength < 6 || headerLength > size - 8) return false;
    const uint16_t format = Be16(bytes + 8);
    const uint16_t tracks = Be16(bytes + 10);
    const uint16_t division = Be16(bytes + 12);
    if (format > 1 || tracks == 0 || (format == 0 && tracks != 1)) return false;

    // Microseconds per tick: from the tempo for a division in quarter notes, fixed for SMPTE time.
    double ticksPerQuarter = 0, ticksPerSecond = 0;
    if (division & 0x8000) {
        const int fps = -static_cast<int8_t>(division >> 8);
        const int perFrame = division & 0xFF;
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || perFrame == 0) return false;
        ticksPerSecond = (fps == 29 ? 29.97 : fps) * perFrame;
    } else {
        if (division == 0) return false;
        ticksPerQuarter = division;
    }

    std::vector<RawEvent> events;
    std::vector<uint8_t> sysex;
    uint64_t lengthTick = 0;
    size_t at = 8 + headerLength;
    for (uint32_t track = 0; track < tracks; ++track) {
        bool found = false;
        while (!found) {
            if (size - at < 8) return false;
            const uint32_t length = Be32(bytes + at + 4);
            if (length > size - at - 8) return false;
            const size_t begin = at + 8;
            at = begin + length;
            if (std::memcmp(bytes + begin - 8, "MTrk", 4) != 0) continue;  // a chunk of another kind
            uint64_t endTick = 0;
            if (!ReadTrack(bytes, begin, begin + length, track, events, sysex, endTick)) return false;
            lengthTick = std::max(lengthTick, endTick);
            found = true;
        }
    }

    std::stable_sort(events.begin(), events.end(), [](const RawEvent& a, const RawEvent& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        return a.track < b.track;
    });

    double tempo = 500000;  // microseconds per quarter note until the file says otherwise
    double lastTime = 0;
    uint64_t lastTick = 0;
    auto timeAt = [&](uint64_t tick) {
        const double ticks = static_cast<double>(tick - lastTick);
        return lastTime + (ticksPerSecond > 0 ? ticks * 1e6 / ticksPerSecond : ticks * tempo / ticksPerQuarter);
    };
    out.events.reserve(events.size());
    for (const RawEvent& e : events) {
        const double time = timeAt(e.tick);
        if (time > static_cast<double>(PieceMaxMicroseconds)) return false;
        lastTime = time;
        lastTick = e.tick;
        if (e.status == 0xFF) {
            tempo = e.tempo;
            continue;
        }
        MidiEvent m;
        m.time = static_cast<uint64_t>(std::llround(time));
        m.status = e.status;
        m.data1 = e.data1;
        m.data2 = e.data2;
        m.sysexOffset = e.sysexOffset;
        m.sysexLength = e.sysexLength;
        out.events.push_back(m);
    }
    const double length = timeAt(std::max(lengthTick, lastTick));
    if (length > static_cast<double>(PieceMaxMicroseconds)) return false;
    out.length = static_cast<uint64_t>(std::llround(length));
    out.sysex = std::move(sysex);
    return true;
}

// ---- Sequencer -----------------------------------------------------------------------------------

namespace {

constexpr int RenderBlock = 256;
constexpr uint32_t ClockRate = 44100;  // the frame rate of a piece moved by the clock

enum class Mode { Stopped, Playing, Paused };

// A tune read once and kept, so that opening it again during play parses nothing and allocates
// nothing: the file's bytes (an open that reads the same bytes takes the piece as it is), the
// piece, and its events' times in frames at frameRate.
struct Tune {
    std::vector<uint8_t> bytes;
    MidiSequence sequence;
    std::vector<uint64_t> frames;
    uint32_t frameRate = 0;
    bool used = false;
};
constexpr int TuneSlots = 16;
const Tune NoTune;

// A file as the system tells it from any other, and from itself once it is written again or
// replaced: its device and inode, its size and its times of change (in nanoseconds).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0, changed = 0;

    static int64_t Ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; }
    explicit FileStamp(const struct stat& st)
        : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(Ns(st.st_mtim)), changed(Ns(st.st_ctim)) {}
    FileStamp() = default;
    bool operator==(const FileStamp&) const = default;
};

// A file read and found to hold no tune that can be played (damaged, too large, or more than the
// memory left takes), and the error its open gave.
struct Refusal {
    FileStamp file;
    uint32_t error = MciNoError;
};

// The headless machine's log of command strings: the latest ones, in one block of text kept for
// the life of the program.
struct CommandLog {
    static constexpr size_t TextBytes = 32768;
    static constexpr size_t MostEntries = 1024;
    char text[TextBytes];
    uint32_t start[MostEntries];  // each entry's first byte in text; entries end with a NUL
    size_t count = 0;
    size_t used = 0;

    // Drops the oldest entries (half of them, or more until the next one fits).
    void DropOldest(size_t keep) {
        const size_t first = count - keep;
        const size_t from = keep ? start[first] : used;
        std::memmove(text, text + from, used - from);
        for (size_t i = 0; i < keep; ++i) start[i] = start[first + i] - static_cast<uint32_t>(from);
        count = keep;
        used -= from;
    }
    // A command longer than the whole block keeps its beginning.
    void Add(const char* command) {
        const size_t length = std::min(std::strlen(command), TextBytes - 1);
        size_t keep = count;
        if (keep == MostEntries) keep /= 2;
        while (keep && used - start[count - keep] + length + 1 > TextBytes) keep /= 2;
        if (keep != count || used + length + 1 > TextBytes) DropOldest(keep);
        start[count++] = static_cast<uint32_t>(used);
        std::memcpy(text + used, command, length);
        text[used + length] = '\0';
        used += length + 1;
    }
};

// Everything the audio thread reads is guarded by the mixer's lock.
struct Sequencer {
    Sequencer() { alias.reserve(64); }

    bool open = false;
    std::string alias;           // its capacity kept from one open to the next
    const Tune* tune = &NoTune;  // the open piece (read by the audio thread)
    uint64_t lengthFrames = 0;
    uint32_t rate = ClockRate;
    Mode mode = Mode::Stopped;
    size_t nextEvent = 0;
    uint64_t position = 0;  // frames from the start

    bool notifyArmed = false;
    WindowHandle notifyWindow = 0;
    bool successPending = false;
    WindowHandle successWindow = 0;

    // Without a sound output the piece moves by the platform clock.
    bool byClock = false;
    uint32_t clockStart = 0;
    uint64_t clockStartPosition = 0;

    std::unique_ptr<midi_internal::Synth> synth;
    uint32_t synthRate = 0;
    bool synthTried = false;
    // The loading thread is making a synthesiser at loadRate: a playing piece waits for it.
    bool synthLoading = false;
    uint32_t loadRate = 0;
    bool headlessSynthesis = false;
    float scratch[2 * RenderBlock];

    // Main thread only: the thread that makes the synthesiser, ready once that thread is done with
    // the sequencer, and what it calls to make one.
    std::thread loader;
    std::future<void> loaded;
    midi_internal::SynthLoader makeSynth = midi_internal::CreateSynth;

    // Main thread only: the tunes read so far, the next one to give up when all are taken, and
    // the file being read.
    Tune tunes[TuneSlots];
    int nextSlot = 0;
    std::vector<uint8_t> readBuffer;
    // Main thread only: the latest files refused, so that a stage start, a restart or a continue
    // does not read one again (a file of the largest size takes seconds) to refuse it again, until it
    // changes. A room for each slot, and never an allocation: one may be refused for want of memory.
    Refusal refused[TuneSlots];
    int nextRefusal = 0;

    CommandLog log;  // headless only
};

Sequencer& S() {
    static Sequencer* sequencer = new Sequencer;  // the audio thread may outlive the statics
    return *sequencer;
}

constexpr uint32_t DeviceId = 1;

// Runs with the lock held.
void EndOfPiece(Sequencer& s) {
    s.mode = Mode::Stopped;
    if (s.synth) s.synth->Reset();
    if (s.notifyArmed) {
        s.successPending = true;
        s.successWindow = s.notifyWindow;
        s.notifyArmed = false;
    }
}

void SendEvent(Sequencer& s, const MidiEvent& e) {
    if (e.status == 0xF0)
        s.synth->SystemExclusive(s.tune->sequence.sysex.data() + e.sysexOffset, e.sysexLength);
    else
        s.synth->Send(e.status, e.data1, e.data2);
}

// Adds the synthesiser's next frames of sound to out.
void AddSound(Sequencer& s, int32_t* out, uint64_t frames) {
    while (frames > 0) {
        const int n = static_cast<int>(std::min<uint64_t>(frames, RenderBlock));
        s.synth->Render(s.scratch, n);
        for (int i = 0; i < 2 * n; ++i) out[i] += static_cast<int32_t>(std::lrint(s.scratch[i] * 32767.0f));
        out += 2 * n;
        frames -= static_cast<uint64_t>(n);
    }
}

// The first of the events from `from` on that comes after frame `at`. Nothing sounds them, so those
// on the way are passed over at once: strides that double, then a search within the last, find the
// end of the few due at a time in a piece in a step or two, and of millions at one frame in a few
// dozen, where a walk through them all came with every restart.
size_t FirstEventAfter(const std::vector<uint64_t>& eventFrame, size_t from, uint64_t at) {
    if (from >= eventFrame.size() || eventFrame[from] > at) return from;
    size_t due = from;  // the last event known to be due
    size_t stride = 1;
    while (stride < eventFrame.size() - due && eventFrame[due + stride] <= at) {
        due += stride;
        stride *= 2;
    }
    const auto first = eventFrame.begin() + static_cast<std::ptrdiff_t>(due + 1);
    const auto last = eventFrame.begin() + static_cast<std::ptrdiff_t>(std::min(due + stride, eventFrame.size()));
    return static_cast<size_t>(std::upper_bound(first, last, at) - eventFrame.begin());
}

// Moves the piece on to frame `to`. With out (the mixer's block) the events on the way go to the
// synthesiser and its sound in between is added to out; without, the piece only keeps time. Of the
// events due, one call passes MostMidiEventsAMix at most: the rest go in the next calls, the piece
// held where they are due, its synthesiser sounding on meanwhile.
void Advance(Sequencer& s, uint64_t to, int32_t* out) {
    const bool sounding = out && s.synth;
    const std::vector<uint64_t>& eventFrame = s.tune->frames;
    int passable = MostMidiEventsAMix;
    while (s.mode == Mode::Playing) {
        if (!sounding) {
            s.nextEvent = FirstEventAfter(eventFrame, s.nextEvent, s.position);
        } else {
            for (; s.nextEvent < eventFrame.size() && eventFrame[s.nextEvent] <= s.position; ++s.nextEvent) {
                if (passable-- == 0) {
                    AddSound(s, out, to - s.position);
                    return;
                }
                SendEvent(s, s.tune->sequence.events[s.nextEvent]);
            }
        }
        if (s.position >= s.lengthFrames) {
            EndOfPiece(s);
            break;
        }
        if (s.position >= to) break;
        uint64_t until = std::min(to, s.lengthFrames);
        if (s.nextEvent < eventFrame.size()) until = std::min(until, eventFrame[s.nextEvent]);
        const uint64_t frames = until - s.position;
        if (out) {
            if (sounding) AddSound(s, out, frames);
            out += 2 * frames;
        }
        s.position += frames;
    }
}

// The mixer's music source: the audio thread, lock held.
void MixMusic(int32_t* acc, int frames, uint64_t) {
    Sequencer& s = S();
    // Until the synthesiser is ready the piece keeps its place: its start is late, not its notes.
    if (!s.open || s.byClock || s.mode != Mode::Playing || s.synthLoading) return;
    Advance(s, s.position + static_cast<uint64_t>(frames), acc);
}

// Main thread.
bool SynthesisWanted(const Sequencer& s) {
    return !(HasBackend() && CurrentBackend().IsHeadless()) || s.headlessSynthesis;
}

// Lock held: whether a synthesiser has still to be made for this rate. One that failed is not
// tried again; one made, or being made, for another rate is replaced.
bool SynthToMake(const Sequencer& s, uint32_t rate) {
    if (s.synthLoading) return s.loadRate != rate;
    return !s.synthTried || (s.synth && s.synthRate != rate);
}

void SynthFailed(const char* whyNot) {
    Say(std::string(whyNot ? whyNot : "the MIDI synthesiser cannot start") + "; the music stays silent");
}

// The loading thread: makes the synthesiser and hands it to the sequencer in one step, so that the
// audio thread sees either none (and a piece that waits) or one that is ready.
void MakeSynth(const midi_internal::SynthLoader& make, uint32_t rate) {
    const char* whyNot = nullptr;
    std::unique_ptr<midi_internal::Synth> synth = make(static_cast<int>(rate), whyNot);
    const bool made = synth != nullptr;
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        Sequencer& s = S();
        s.synth = std::move(synth);
        s.synthRate = made ? rate : 0;
        s.synthLoading = false;
    }
    if (!made) SynthFailed(whyNot);
}

// Main thread: starts making the synthesiser for this rate, unless it is made, under way or not
// wanted. Waits only for a load already under way for another rate.
void LoadSynth(Sequencer& s, uint32_t rate) {
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        if (!SynthesisWanted(s) || !SynthToMake(s, rate)) return;
    }
    if (s.loader.joinable()) s.loader.join();
    std::unique_ptr<midi_internal::Synth> old;
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        s.synthTried = true;
        s.synthLoading = true;
        s.loadRate = rate;
        old = std::move(s.synth);
        s.synthRate = 0;
    }
    try {
        std::promise<void> done;
        s.loaded = done.get_future();
        // The loader takes no signal: a stop signal must come to the thread that waits in the call
        // it is to end (a write to a stalled stream, a wait for the display), and a thread inherits
        // its mask. The threads SDL makes block theirs in the same way.
        sigset_t all, before;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &before);
        struct RestoreMask {
            const sigset_t& mask;
            ~RestoreMask() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
        } restore{before};
        s.loader = std::thread([make = s.makeSynth, rate, done = std::move(done)]() mutable {
            MakeSynth(make, rate);
            done.set_value();
        });
    } catch (const std::system_error&) {
        {
            std::lock_guard lock(audio_internal::MixerMutex());
            s.synthLoading = false;
        }
        SynthFailed("no thread for the MIDI synthesiser");
    }
}

// A word of a command: blanks separate words, a double-quoted part is one word. It points into
// the command; next is where the following word's search starts.
struct Word {
    const char* text = "";
    size_t length = 0;
    const char* next = "";
};

bool NextWord(const char*& p, Word& out) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    if (*p == '"') {
        out.text = ++p;
        while (*p && *p != '"') ++p;
        out.length = static_cast<size_t>(p - out.text);
        if (*p == '"') ++p;
    } else {
        out.text = p;
        while (*p && *p != ' ' && *p != '\t') ++p;
        out.length = static_cast<size_t>(p - out.text);
    }
    out.next = p;
    return true;
}

// The words of a command, without copying them: the first few are kept, any further ones are
// found again when asked for.
class Words {
public:
    explicit Words(const char* command) {
        const char* p = command;
        Word w;
        while (NextWord(p, w)) {
            if (count_ < Kept) kept_[count_] = w;
            ++count_;
        }
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Word operator[](size_t i) const {
        if (i < Kept) return kept_[i];
        const char* p = kept_[Kept - 1].next;
        Word w;
        for (size_t k = Kept - 1; k < i; ++k) NextWord(p, w);
        return w;
    }

private:
    static constexpr size_t Kept = 16;
    Word kept_[Kept];
    size_t count_ = 0;
};

bool Same(const Word& a, const char* b) { return std::strlen(b) == a.length && strncasecmp(a.text, b, a.length) == 0; }
bool Same(const Word& a, const std::string& b) {
    return b.size() == a.length && strncasecmp(a.text, b.c_str(), a.length) == 0;
}

void Reply(char* reply, size_t size, const char* text) {
    if (reply && size) std::snprintf(reply, size, "%s", text);
}

std::string ResolvePath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ResolveFileName("", path);
    return ResolveFileName(path.substr(0, slash + 1), path.substr(slash + 1));
}

// The named file opened to be read (under its name or the same name in another letter case), and
// what it is in `opened`; -1 where it cannot be, or holds no regular file (never opened to be waited
// on).
int OpenTuneFile(const Word& name, struct stat& opened) {
    char path[PATH_MAX];
    if (name.length >= sizeof path) return -1;  // no such name can be opened
    std::memcpy(path, name.text, name.length);
    path[name.length] = '\0';
    const int fd = OpenRegularFileAt(AT_FDCWD, path, O_RDONLY, opened);
    return fd >= 0 ? fd : OpenRegularFileAt(AT_FDCWD, ResolvePath(path).c_str(), O_RDONLY, opened);
}

// The open file's bytes into the kept buffer (grown only for a file larger than any before); size is
// how many. A read that fails part way ends the file there. False where it is too large for music.
bool ReadWhole(int fd, std::vector<uint8_t>& buffer, size_t& size) {
    size = 0;
    for (;;) {
        if (size == buffer.size()) buffer.resize(std::max<size_t>(2 * buffer.size(), 8192));
        const ssize_t got = ::read(fd, buffer.data() + size, buffer.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return true;
        size += static_cast<size_t>(got);
        if (size > MidiFileMax) return false;
    }
}

uint64_t ToFrames(uint64_t microseconds, uint32_t rate) {
    return static_cast<uint64_t>(std::llround(static_cast<double>(microseconds) * rate / 1e6));
}

uint32_t MusicRate() { return AudioOutputAvailable() ? static_cast<uint32_t>(OutputRate()) : ClockRate; }

// An unused slot, else the next in turn; never the open piece's.
Tune* FreeSlot(Sequencer& s) {
    for (Tune& t : s.tunes)
        if (!t.used) return &t;
    if (&s.tunes[s.nextSlot] == s.tune) s.nextSlot = (s.nextSlot + 1) % TuneSlots;
    Tune* tune = &s.tunes[s.nextSlot];
    s.nextSlot = (s.nextSlot + 1) % TuneSlots;
    return tune;
}

// The error a file refused before gave, or 0 where it is not one of them.
uint32_t RefusedBefore(const Sequencer& s, const FileStamp& file) {
    for (const Refusal& r : s.refused)
        if (r.error != MciNoError && r.file == file) return r.error;
    return MciNoError;
}

uint32_t Refuse(Sequencer& s, const FileStamp& file, uint32_t error) {
    s.refused[s.nextRefusal] = {.file = file, .error = error};
    s.nextRefusal = (s.nextRefusal + 1) % TuneSlots;
    return error;
}

// The tune in the named file, with its events' frames at rate: the kept one when the file's bytes
// are those of a tune read before, else read into a slot of its own (never the open piece's). A file
// refused before is refused again unread while it stays as it was. Main thread; the open piece's
// slot is left as it is.
const Tune* LoadTune(Sequencer& s, const Word& name, uint32_t rate, uint32_t& error) {
    Tune* tune = nullptr;
    std::optional<FileStamp> file;  // once the file is open
    // A file of the size allowed may still hold more events than the memory left takes (one in two
    // bytes, some sixty bytes each once read): that tune cannot be played, as a damaged one cannot,
    // and what its slot took is given back.
    try {
        struct stat st {};
        const int fd = OpenTuneFile(name, st);
        if (fd < 0) {
            error = MciErrorFileNotFound;
            return nullptr;
        }
        // Closed however the read ends, also where the buffer cannot grow.
        const struct ClosedAtEnd {
            int fd;
            ~ClosedAtEnd() { ::close(fd); }
        } open{fd};
        file = FileStamp(st);
        error = RefusedBefore(s, *file);
        if (error != MciNoError) return nullptr;
        size_t size = 0;
        if (!ReadWhole(fd, s.readBuffer, size)) {
            error = Refuse(s, *file, MciErrorFileNotFound);
            return nullptr;
        }
        const uint8_t* bytes = s.readBuffer.data();
        for (Tune& t : s.tunes)
            if (t.used && t.bytes.size() == size && std::memcmp(t.bytes.data(), bytes, size) == 0) tune = &t;
        if (!tune) {
            tune = FreeSlot(s);
            tune->used = false;
            if (!ReadMidiFile(bytes, size, tune->sequence)) {
                tune->bytes.clear();
                error = Refuse(s, *file, MciErrorInvalidFile);
                return nullptr;
            }
            tune->bytes.assign(bytes, bytes + size);
            tune->frameRate = 0;
            tune->used = true;
        }
        if (tune->frameRate != rate && tune != s.tune) {
            tune->frames.resize(tune->sequence.events.size());
            for (size_t i = 0; i < tune->frames.size(); ++i)
                tune->frames[i] = ToFrames(tune->sequence.events[i].time, rate);
            tune->frameRate = rate;
        }
    } catch (const std::bad_alloc&) {
        // Never the open piece's: its slot is neither read into nor given new frames.
        if (tune) *tune = Tune{};
        error = file ? Refuse(s, *file, MciErrorOutOfMemory) : MciErrorOutOfMemory;
        return nullptr;
    }
    error = MciNoError;
    return tune;
}

struct Notice {
    WindowHandle window = 0;
    uint32_t code = 0;
};

// The notification of a play that a command cuts short. Lock held; posted after it is released.
Notice Interrupt(Sequencer& s, uint32_t code) {
    Notice n;
    if (s.notifyArmed) n = {s.notifyWindow, code};
    s.notifyArmed = false;
    return n;
}

void Post(const Notice& n) {
    if (n.code) PostMessage(n.window, MM_MCINOTIFY, n.code, DeviceId);
}

uint32_t Open(const Words& t) {
    // open <file> [type sequencer] [alias <name>]
    if (t.size() < 2) return MciErrorMissingParameter;
    Word alias = t[1];
    for (size_t i = 2; i < t.size(); ++i) {
        const Word w = t[i];
        if (Same(w, "type") && i + 1 < t.size()) {
            if (!Same(t[++i], "sequencer")) return MciErrorInvalidDeviceName;
        } else if (Same(w, "alias") && i + 1 < t.size()) {
            alias = t[++i];
        } else if (!Same(w, "wait") && !Same(w, "shareable")) {
            return MciErrorUnrecognizedKeyword;
        }
    }
    Sequencer& s = S();
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        if (s.open) return Same(alias, s.alias) ? MciErrorDuplicateAlias : MciErrorDeviceOpen;
    }
    const bool output = AudioOutputAvailable();
    const uint32_t rate = output ? static_cast<uint32_t>(OutputRate()) : ClockRate;
    uint32_t error = MciNoError;
    const Tune* tune = LoadTune(s, t[1], rate, error);
    if (!tune) return error;

    // The synthesiser is made once, on its own thread; the piece waits for it, the caller does not.
    if (output) LoadSynth(s, rate);

    {
        std::lock_guard lock(audio_internal::MixerMutex());
        s.open = true;
        s.alias.assign(alias.text, alias.length);
        s.tune = tune;
        s.lengthFrames = ToFrames(tune->sequence.length, rate);
        s.rate = rate;
        s.byClock = !output;
        s.mode = Mode::Stopped;
        s.position = 0;
        s.nextEvent = 0;
        s.notifyArmed = false;
        if (s.synth) s.synth->Reset();
    }
    audio_internal::SetMusicSource(&MixMusic);
    return MciNoError;
}

}  // namespace

uint32_t MciSendString(const char* command, char* reply, size_t replySize, WindowHandle notifyWindow) {
    Reply(reply, replySize, "");
    if (!command) return MciErrorUnrecognizedCommand;
    Sequencer& s = S();
    if (HasBackend() && CurrentBackend().IsHeadless()) s.log.Add(command);
    const Words t(command);
    if (t.empty()) return MciErrorUnrecognizedCommand;
    const Word verb = t[0];
    if (Same(verb, "open")) return Open(t);
    if (t.size() < 2) return MciErrorMissingParameter;

    Notice notice;
    uint32_t result = MciNoError;
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        const bool all = Same(verb, "close") && Same(t[1], "all");
        if (!all && (!s.open || !Same(t[1], s.alias))) return MciErrorInvalidDeviceName;
        // Bring a piece moved by the clock up to now before anything looks at it.
        if (s.open && s.byClock && s.mode == Mode::Playing) {
            const uint32_t elapsed = TimeGetTime() - s.clockStart;
            Advance(s, s.clockStartPosition + static_cast<uint64_t>(elapsed) * s.rate / 1000, nullptr);
        }
        if (Same(verb, "close")) {
            if (s.open) {
                notice = Interrupt(s, MCI_NOTIFY_ABORTED);
                s.open = false;
                s.mode = Mode::Stopped;
                if (s.synth) s.synth->Reset();
                s.tune = &NoTune;  // the tune stays kept for the next open
            }
        } else if (Same(verb, "stop")) {
            notice = Interrupt(s, MCI_NOTIFY_ABORTED);
            s.mode = Mode::Stopped;
            if (s.synth) s.synth->Reset();
        } else if (Same(verb, "pause")) {
            if (s.mode == Mode::Playing) s.mode = Mode::Paused;
        } else if (Same(verb, "seek")) {
            if (t.size() < 4 || !Same(t[2], "to")) {
                result = MciErrorMissingParameter;
            } else if (Same(t[3], "start") || Same(t[3], "end")) {
                notice = Interrupt(s, MCI_NOTIFY_ABORTED);
                s.mode = Mode::Stopped;
                if (s.synth) s.synth->Reset();
                const bool start = Same(t[3], "start");
                s.position = start ? 0 : s.lengthFrames;
                s.nextEvent = start ? 0 : s.tune->frames.size();
            } else {
                result = MciErrorOutOfRange;
            }
        } else if (Same(verb, "play") || Same(verb, "resume")) {
            bool notify = false;
            for (size_t i = 2; i < t.size() && result == MciNoError; ++i) {
                if (Same(t[i], "notify"))
                    notify = true;
                else
                    result = MciErrorUnrecognizedKeyword;
            }
            if (result == MciNoError && (Same(verb, "play") || s.mode == Mode::Paused)) {
                notice = Interrupt(s, MCI_NOTIFY_SUPERSEDED);
                s.notifyArmed = notify;
                s.notifyWindow = notifyWindow;
                s.mode = Mode::Playing;
                s.clockStart = TimeGetTime();
                s.clockStartPosition = s.position;
                // A piece already at its end ends now.
                if (s.position >= s.lengthFrames) Advance(s, s.position, nullptr);
            }
        } else if (Same(verb, "status")) {
            if (t.size() < 3) {
                result = MciErrorMissingParameter;
            } else if (Same(t[2], "mode")) {
                Reply(reply, replySize,
                      s.mode == Mode::Playing  ? "playing"
                      : s.mode == Mode::Paused ? "paused"
                                               : "stopped");
            } else if (Same(t[2], "ready")) {
                Reply(reply, replySize, "true");
            } else if (Same(t[2], "length") || Same(t[2], "position")) {
                const uint64_t frames = Same(t[2], "length") ? s.lengthFrames : s.position;
                char text[32];
                std::snprintf(text, sizeof text, "%llu", static_cast<unsigned long long>(frames * 1000 / s.rate));
                Reply(reply, replySize, text);
            } else {
                result = MciErrorUnrecognizedKeyword;
            }
        } else {
            result = MciErrorUnrecognizedCommand;
        }
    }
    Post(notice);
    return result;
}

void StartMidiSynthLoad() {
    if (AudioOutputAvailable()) LoadSynth(S(), static_cast<uint32_t>(OutputRate()));
}

namespace {

void JoinLoader(Sequencer& s) {
    if (s.loader.joinable()) s.loader.join();
}

}  // namespace

bool FinishMidiSynthLoad(uint32_t longestMs) {
    Sequencer& s = S();
    if (!s.loader.joinable()) return true;
    if (s.loaded.valid() && s.loaded.wait_for(std::chrono::milliseconds(longestMs)) != std::future_status::ready) {
        Say("the MIDI synthesiser is still reading its soundfont; the game ends without it");
        return false;
    }
    JoinLoader(s);
    return true;
}

uint32_t PreloadMidiFile(const char* path) {
    if (!path) return MciErrorFileNotFound;
    Sequencer& s = S();
    // What the first open during play would otherwise make: the log's pages and the alias's room.
    PrefaultPages(&s.log, sizeof s.log);
    const Word name{path, std::strlen(path), path};
    uint32_t error = MciNoError;
    LoadTune(s, name, MusicRate(), error);
    return error;
}

void PumpMidi() {

    audio_internal::PumpHeadlessClock();
    Sequencer& s = S();
    Notice notice;
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        if (s.open && s.byClock && s.mode == Mode::Playing) {
            const uint32_t elapsed = TimeGetTime() - s.clockStart;
            Advance(s, s.clockStartPosition + static_cast<uint64_t>(elapsed) * s.rate / 1000, nullptr);
        }
        if (s.successPending) {
            notice = {s.successWindow, MCI_NOTIFY_SUCCESSFUL};
            s.successPending = false;
        }
    }
    Post(notice);
}

namespace headless {

void SetMidiSynthesis(bool on) {
    JoinLoader(S());
    std::lock_guard lock(audio_internal::MixerMutex());
    S().headlessSynthesis = on;
    if (on) S().synthTried = false;
}

void WaitForMidiSynth() { JoinLoader(S()); }

bool MidiSynthLoading() {
    std::lock_guard lock(audio_internal::MixerMutex());
    return S().synthLoading;
}

void SetMidiSynthLoader(midi_internal::SynthLoader loader) {
    JoinLoader(S());
    Sequencer& s = S();
    std::unique_ptr<midi_internal::Synth> old;
    std::lock_guard lock(audio_internal::MixerMutex());
    s.makeSynth = loader ? std::move(loader) : midi_internal::CreateSynth;
    old = std::move(s.synth);
    s.synthRate = 0;
    s.synthTried = false;
}

std::vector<std::string> MidiCommands() {
    const CommandLog& log = S().log;
    std::vector<std::string> out;
    for (size_t i = 0; i < log.count; ++i) out.emplace_back(log.text + log.start[i]);
    return out;
}
void ClearMidiCommands() {
    S().log.count = 0;
    S().log.used = 0;
}

}  // namespace headless

}  // namespace plat
