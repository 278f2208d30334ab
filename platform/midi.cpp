#include "platform/midi.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/audio_internal.h"
#include "platform/backend.h"
#include "platform/headless_audio.h"
#include "platform/midi_synth.h"
#include "platform/system.h"

namespace plat {

// ---- Standard MIDI File --------------------------------------------------------------------------

namespace {

constexpr size_t MidiFileMax = 16u << 20;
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

// Everything the audio thread reads is guarded by the mixer's lock.
struct Sequencer {
    bool open = false;
    std::string alias;
    MidiSequence sequence;
    std::vector<uint64_t> eventFrame;  // each event's time in frames at rate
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
    bool headlessSynthesis = false;
    float scratch[2 * RenderBlock];

    std::vector<std::string> log;  // headless only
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
        s.synth->SystemExclusive(s.sequence.sysex.data() + e.sysexOffset, e.sysexLength);
    else
        s.synth->Send(e.status, e.data1, e.data2);
}

// Moves the piece on to frame `to`. With out (the mixer's block) the events on the way go to the
// synthesiser and its sound in between is added to out; without, the piece only keeps time.
void Advance(Sequencer& s, uint64_t to, int32_t* out) {
    const bool sounding = out && s.synth;
    while (s.mode == Mode::Playing) {
        while (s.nextEvent < s.eventFrame.size() && s.eventFrame[s.nextEvent] <= s.position) {
            if (sounding) SendEvent(s, s.sequence.events[s.nextEvent]);
            ++s.nextEvent;
        }
        if (s.position >= s.lengthFrames) {
            EndOfPiece(s);
            break;
        }
        if (s.position >= to) break;
        uint64_t until = std::min(to, s.lengthFrames);
        if (s.nextEvent < s.eventFrame.size()) until = std::min(until, s.eventFrame[s.nextEvent]);
        uint64_t frames = until - s.position;
        if (out) {
            frames = std::min<uint64_t>(frames, RenderBlock);
            if (sounding) {
                const int n = static_cast<int>(frames);
                s.synth->Render(s.scratch, n);
                for (int i = 0; i < 2 * n; ++i) out[i] += static_cast<int32_t>(std::lrint(s.scratch[i] * 32767.0f));
            }
            out += 2 * frames;
        }
        s.position += frames;
    }
}

// The mixer's music source: the audio thread, lock held.
void MixMusic(int32_t* acc, int frames, uint64_t) {
    Sequencer& s = S();
    if (!s.open || s.byClock || s.mode != Mode::Playing) return;
    Advance(s, s.position + static_cast<uint64_t>(frames), acc);
}

bool SynthesisWanted(const Sequencer& s) {
    return !(HasBackend() && CurrentBackend().IsHeadless()) || s.headlessSynthesis;
}

// Tokens of a command: words separated by blanks, a double-quoted part as one word.
std::vector<std::string> Tokens(const char* command) {
    std::vector<std::string> out;
    const char* p = command;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::string word;
        if (*p == '"') {
            ++p;
            while (*p && *p != '"') word += *p++;
            if (*p == '"') ++p;
        } else {
            while (*p && *p != ' ' && *p != '\t') word += *p++;
        }
        out.push_back(word);
    }
    return out;
}

bool Same(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

void Reply(char* reply, size_t size, const char* text) {
    if (reply && size) std::snprintf(reply, size, "%s", text);
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t chunk[65536];
    size_t got;
    bool ok = true;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        if (out.size() + got > MidiFileMax) {
            ok = false;
            break;
        }
        out.insert(out.end(), chunk, chunk + got);
    }
    std::fclose(f);
    return ok;
}

std::string ResolvePath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ResolveFileName("", path);
    return ResolveFileName(path.substr(0, slash + 1), path.substr(slash + 1));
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

uint32_t Open(const std::vector<std::string>& t) {
    // open <file> [type sequencer] [alias <name>]
    if (t.size() < 2) return MciErrorMissingParameter;
    std::string alias = t[1];
    for (size_t i = 2; i < t.size(); ++i) {
        if (Same(t[i], "type") && i + 1 < t.size()) {
            if (!Same(t[++i], "sequencer")) return MciErrorInvalidDeviceName;
        } else if (Same(t[i], "alias") && i + 1 < t.size()) {
            alias = t[++i];
        } else if (!Same(t[i], "wait") && !Same(t[i], "shareable")) {
            return MciErrorUnrecognizedKeyword;
        }
    }
    Sequencer& s = S();
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        if (s.open) return Same(s.alias, alias.c_str()) ? MciErrorDuplicateAlias : MciErrorDeviceOpen;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWhole(ResolvePath(t[1]), bytes)) return MciErrorFileNotFound;
    MidiSequence sequence;
    if (!ReadMidiFile(bytes.data(), bytes.size(), sequence)) return MciErrorInvalidFile;

    const bool output = AudioOutputAvailable();
    const uint32_t rate = output ? static_cast<uint32_t>(OutputRate()) : ClockRate;
    std::vector<uint64_t> frames(sequence.events.size());
    auto toFrames = [rate](uint64_t us) {
        return static_cast<uint64_t>(std::llround(static_cast<double>(us) * rate / 1e6));
    };
    for (size_t i = 0; i < frames.size(); ++i) frames[i] = toFrames(sequence.events[i].time);

    // The soundfont is loaded once, outside the lock: it takes a while.
    std::unique_ptr<midi_internal::Synth> synth;
    bool wantSynth;
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        wantSynth = output && SynthesisWanted(s) && (!s.synthTried || (s.synth && s.synthRate != rate));
    }
    if (wantSynth) synth = midi_internal::CreateSynth(static_cast<int>(rate));

    std::unique_ptr<midi_internal::Synth> old;
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        if (wantSynth) {
            s.synthTried = true;
            old = std::move(s.synth);
            s.synth = std::move(synth);
            s.synthRate = s.synth ? rate : 0;
        }
        s.open = true;
        s.alias = alias;
        s.sequence = std::move(sequence);
        s.eventFrame = std::move(frames);
        s.lengthFrames = toFrames(s.sequence.length);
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
    if (HasBackend() && CurrentBackend().IsHeadless()) {
        // A long headless run keeps the latest commands only.
        if (s.log.size() >= 4096) s.log.erase(s.log.begin(), s.log.begin() + 2048);
        s.log.emplace_back(command);
    }
    const std::vector<std::string> t = Tokens(command);
    if (t.empty()) return MciErrorUnrecognizedCommand;
    const std::string& verb = t[0];
    if (Same(verb, "open")) return Open(t);
    if (t.size() < 2) return MciErrorMissingParameter;

    Notice notice;
    uint32_t result = MciNoError;
    MidiSequence dropped;  // freed after the lock is released
    {
        std::lock_guard lock(audio_internal::MixerMutex());
        const bool all = Same(verb, "close") && Same(t[1], "all");
        if (!all && (!s.open || !Same(t[1], s.alias.c_str()))) return MciErrorInvalidDeviceName;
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
                dropped = std::move(s.sequence);
                s.sequence = MidiSequence{};
                s.eventFrame.clear();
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
                s.nextEvent = start ? 0 : s.eventFrame.size();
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
    std::lock_guard lock(audio_internal::MixerMutex());
    S().headlessSynthesis = on;
    if (on) S().synthTried = false;
}

const std::vector<std::string>& MidiCommands() { return S().log; }
void ClearMidiCommands() { S().log.clear(); }

}  // namespace headless

}  // namespace plat
