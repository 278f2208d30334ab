#include "audio.h"

#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "formats.h"
#include "state/aim.h"

namespace assetgen {

namespace {

// The mixer adds every copy that plays and clamps the sum. Each hit restarts the blast, and a bomb's
// hits start up to eight of its copies in the same frame, where they add in phase: at a tenth of full
// scale (-20 dBFS) eight of them reach 0.8 and leave the rest to the shot and the music. The shot
// sounds at most about once every fourth frame, so its four copies overlap by two at most.
constexpr float kBlastPeak = 0.1f;
constexpr float kShotPeak = 0.3f;  // about -10 dBFS

std::vector<int16_t> Normalise(const std::vector<float>& x, float to) {
    float peak = 1e-9f;
    for (float v : x) peak = std::max(peak, std::fabs(v));
    const float k = to * 32767.0f / peak;
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) out[i] = int16_t(std::lround(x[i] * k));
    return out;
}

// Short fades at both ends keep the start and the cut from clicking.
void Fade(std::vector<float>& x, float in_s, float out_s) {
    const size_t in = size_t(in_s * kSampleRate), out = size_t(out_s * kSampleRate);
    for (size_t i = 0; i < in && i < x.size(); ++i) x[i] *= float(i) / float(in);
    for (size_t i = 0; i < out && i < x.size(); ++i) x[x.size() - 1 - i] *= float(i) / float(out);
}

float Noise(Rng& rng) { return rng.Uni() * 2 - 1; }

}  // namespace

std::vector<int16_t> ShotSound() {
    const float dur = 0.11f;
    std::vector<float> x(size_t(dur * kSampleRate));
    Rng rng(0x5407u);
    float phase = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const float t = float(i) / kSampleRate;
        const float f = 280 + 1500 * std::exp(-t / 0.028f);
        phase += 2 * kPi<float> * f / kSampleRate;
        const float tone = std::tanh(3 * std::sin(phase));
        const float hiss = Noise(rng) * std::exp(-t / 0.015f);
        x[i] = (0.8f * tone + 0.35f * hiss) * std::exp(-t / 0.032f);
    }
    Fade(x, 0.002f, 0.01f);
    return Normalise(x, kShotPeak);
}

std::vector<int16_t> BlastSound() {
    const float dur = 0.36f;
    std::vector<float> x(size_t(dur * kSampleRate));
    Rng rng(0xB0Bu);
    float low = 0, lower = 0, phase = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const float t = float(i) / kSampleRate;
        // Noise through two one-pole low-passes whose corner falls as the blast dies away.
        const float a = 0.08f + 0.5f * std::exp(-t / 0.05f);
        low += a * (Noise(rng) - low);
        lower += 0.5f * a * (low - lower);
        const float f = 38 + 80 * std::exp(-t / 0.06f);
        phase += 2 * kPi<float> * f / kSampleRate;
        const float thump = std::sin(phase) * std::exp(-t / 0.09f);
        x[i] = (1.6f * lower + 0.6f * low * std::exp(-t / 0.04f)) * std::exp(-t / 0.11f) + 0.7f * thump;
    }
    Fade(x, 0.002f, 0.03f);
    return Normalise(x, kBlastPeak);
}

// ------------------------------------------------------------------------------------------------
// Music

namespace {

constexpr int kTpq = 480;
constexpr int kEighth = kTpq / 2;
constexpr int kBar = kTpq * 4;
constexpr int kBars = 16;

constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kHarmonic[7] = {0, 2, 3, 5, 7, 8, 11};
constexpr int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

enum class Groove { kDrive, kFast, kHalf, kGentle };

struct TuneDesign {
    int pitch_class;  // of the tonic, 0 = C
    const int* scale;
    int bpm;
    int lead, bass, pad;  // General MIDI programs (0-based)
    int progression[8];   // chord root per bar as a scale degree; played twice
    const char* form;     // which two-bar motif each of the four groups of a half uses
    Groove groove;
    uint32_t seed;
};

const TuneDesign kTunes[8] = {
    {2, kMinor, 152, 81, 38, 48, {0, 5, 2, 6, 0, 5, 3, 4}, "AABA", Groove::kDrive, 101},
    {4, kHarmonic, 164, 30, 34, 89, {0, 0, 5, 4, 0, 3, 5, 4}, "ABAC", Groove::kFast, 202},
    {9, kHarmonic, 140, 80, 38, 50, {0, 5, 3, 4, 0, 5, 6, 4}, "AABC", Groove::kDrive, 303},
    {0, kDorian, 128, 62, 33, 88, {0, 3, 0, 3, 5, 6, 4, 4}, "ABAB", Groove::kHalf, 404},
    {6, kMinor, 172, 81, 38, 48, {0, 6, 5, 6, 0, 6, 5, 4}, "AABA", Groove::kFast, 505},
    {7, kHarmonic, 144, 29, 34, 89, {0, 3, 4, 0, 5, 3, 1, 4}, "ABCA", Groove::kDrive, 606},
    {11, kMinor, 180, 81, 38, 61, {0, 5, 6, 0, 3, 5, 6, 4}, "AABB", Groove::kFast, 707},
    {5, kMajor, 100, 73, 32, 48, {0, 4, 5, 3, 0, 4, 3, 4}, "ABAC", Groove::kGentle, 808},
};

int Pitch(const TuneDesign& t, int base, int degree) {
    const int oct = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int d = degree - oct * 7;
    return base + 12 * oct + t.scale[d];
}

struct MotifNote {
    int start;   // eighths from the motif's start
    int length;  // eighths
    int offset;  // scale degrees above the chord root of its bar
};

// A two-bar motif: a rhythm from a small set of one-bar cells and a melodic line that walks by steps,
// landing on chord tones on the beats.
std::vector<MotifNote> MakeMotif(Rng& rng) {
    static const std::vector<int> cells[] = {{2, 2, 2, 2}, {3, 3, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 1, 1, 2},
                                             {4, 2, 2},    {2, 2, 4}, {3, 1, 2, 2},    {1, 1, 1, 1, 2, 2}};
    static const std::vector<int> endings[] = {{2, 2, 4}, {4, 4}, {3, 3, 2}, {6, 2}, {2, 6}};
    std::vector<MotifNote> m;
    int offset = 2 * rng.Int(3);
    int start = 0;
    for (int bar = 0; bar < 2; ++bar) {
        const std::vector<int>& cell = bar == 0 ? cells[rng.Int(8)] : endings[rng.Int(5)];
        for (int len : cell) {
            if (!m.empty()) {
                static const int steps[] = {-2, -1, -1, 1, 1, 2, 0, 3};
                offset += steps[rng.Int(8)];
            }
            if (start % 2 == 0) offset = 2 * int(std::lround(offset / 2.0f));  // on the beat: a chord tone
            offset = std::clamp(offset, -3, 9);
            m.push_back({start, len, offset});
            start += len;
        }
    }
    return m;
}

void AddDrums(MidiTrack& tr, Groove g, int bar) {
    const uint32_t b = uint32_t(bar) * kBar;
    constexpr int kKick = 36, kSnare = 38, kHat = 42, kOpenHat = 46, kCrash = 49, kRide = 51, kRim = 37;
    if (bar % 8 == 0 && g != Groove::kGentle) tr.Note(b, kTpq, 9, kCrash, 100);
    for (int e = 0; e < 8; ++e) {
        const uint32_t t = b + uint32_t(e) * kEighth;
        switch (g) {
        case Groove::kDrive:
            if (e == 0 || e == 4 || e == 5) tr.Note(t, kEighth, 9, kKick, 110);
            if (e == 2 || e == 6) tr.Note(t, kEighth, 9, kSnare, 105);
            tr.Note(t, kEighth / 2, 9, e == 7 ? kOpenHat : kHat, e % 2 ? 70 : 90);
            break;
        case Groove::kFast:
            if (e % 2 == 0) tr.Note(t, kEighth, 9, kKick, 112);
            if (e == 2 || e == 6) tr.Note(t, kEighth, 9, kSnare, 110);
            tr.Note(t, kEighth / 2, 9, kHat, 80);
            tr.Note(t + kEighth / 2, kEighth / 2, 9, kHat, 55);
            break;
        case Groove::kHalf:
            if (e == 0 || e == 3) tr.Note(t, kEighth, 9, kKick, 105);
            if (e == 4) tr.Note(t, kEighth, 9, kSnare, 105);
            tr.Note(t, kEighth / 2, 9, kHat, e % 2 ? 60 : 85);
            break;
        case Groove::kGentle:
            if (e % 2 == 0) tr.Note(t, kEighth, 9, kRide, 60);
            if (e == 0) tr.Note(t, kEighth, 9, kKick, 70);
            if (e == 4) tr.Note(t, kEighth, 9, kRim, 60);
            break;
        }
    }
}

void AddBass(MidiTrack& tr, const TuneDesign& t, int base, int bar, int chord) {
    const uint32_t b = uint32_t(bar) * kBar;
    const int root = Pitch(t, base, chord) - (chord >= 5 ? 12 : 0);
    const int fifth = Pitch(t, base, chord + 4) - (chord >= 5 ? 12 : 0);
    switch (t.groove) {
    case Groove::kDrive:
    case Groove::kFast:
        for (int e = 0; e < 8; ++e) {
            const int key = (e % 4 == 3) ? root + 12 : root;
            tr.Note(b + uint32_t(e) * kEighth, kEighth - 30, 1, key, e % 2 ? 88 : 104);
        }
        break;
    case Groove::kHalf:
        tr.Note(b, 3 * kEighth - 30, 1, root, 104);
        tr.Note(b + 3 * kEighth, kEighth - 30, 1, root, 90);
        tr.Note(b + 4 * kEighth, 2 * kEighth - 30, 1, fifth, 96);
        tr.Note(b + 6 * kEighth, 2 * kEighth - 30, 1, root + 12, 92);
        break;
    case Groove::kGentle:
        tr.Note(b, 4 * kEighth - 20, 1, root, 90);
        tr.Note(b + 4 * kEighth, 4 * kEighth - 20, 1, fifth, 84);
        break;
    }
}

}  // namespace

std::vector<uint8_t> Tune(int number) {
    const TuneDesign& t = kTunes[std::clamp(number, 1, 8) - 1];
    const int base = 60 + t.pitch_class - (t.pitch_class > 7 ? 12 : 0);  // tonic of the melody octave
    MidiTrack tr(kTpq);
    tr.Tempo(0, t.bpm);
    tr.TimeSignature(0, 4, 2);
    const int programs[3] = {t.lead, t.bass, t.pad};
    const int volumes[3] = {100, 104, 68};
    const int pans[3] = {64, 58, 72};
    for (int ch = 0; ch < 3; ++ch) {
        tr.Program(0, ch, programs[ch]);
        tr.Control(0, ch, 7, volumes[ch]);
        tr.Control(0, ch, 10, pans[ch]);
    }
    tr.Control(0, 9, 7, 96);

    Rng rng(t.seed);
    const std::vector<MotifNote> motifs[3] = {MakeMotif(rng), MakeMotif(rng), MakeMotif(rng)};

    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = t.progression[bar % 8];
        AddBass(tr, t, base - 24, bar, chord);
        for (int k = 0; k < 3; ++k) {
            const int key = Pitch(t, base - 12, chord + 2 * k);
            tr.Note(uint32_t(bar) * kBar, kBar - 40, 2, key, 56);
        }
        AddDrums(tr, t.groove, bar);
    }

    // Melody: four two-bar groups per half, following the tune's form; the very last group closes on the
    // tonic so the loop back to bar 1 resolves.
    for (int group = 0; group < kBars / 2; ++group) {
        const int motif = t.form[group % 4] - 'A';
        const bool last = group == kBars / 2 - 1;
        const uint32_t group_start = uint32_t(group) * 2 * kBar;
        const std::vector<MotifNote>& m = motifs[std::clamp(motif, 0, 2)];
        for (size_t i = 0; i < m.size(); ++i) {
            const MotifNote& n = m[i];
            const int bar = group * 2 + n.start / 8;
            int degree = t.progression[bar % 8] + n.offset + (group >= 4 && motif == 1 ? 2 : 0);
            while (degree > 11) degree -= 7;
            int len = n.length;
            if (last && i + 1 == m.size()) {
                degree = 7;
                len = 16 - n.start;
            }
            const uint32_t start = group_start + uint32_t(n.start) * kEighth;
            tr.Note(start, uint32_t(len) * kEighth - 24, 0, Pitch(t, base, degree), n.start % 4 == 0 ? 108 : 94);
        }
    }
    return tr.Encode(uint32_t(kBars) * kBar);
}

}  // namespace assetgen
