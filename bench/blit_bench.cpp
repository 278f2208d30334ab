// The engine's software blits against SDL's on the same 16-bit pictures, on the headless backend:
// keyed, opaque, additive and 50% blits of glow-like sprites onto a 640 x 480 RGB565 screen, and
// one whole frame of the game's size. Prints nanoseconds per blit and SDL's time over ours.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "engine/draw/blend.h"
#include "engine/draw/draw.h"
#include "engine/system/system.h"
#include "platform/display.h"
#include "platform/headless.h"
#include "platform/system.h"

namespace {

// Both sides draw onto a screen of this size. StartWorld keeps the whole-sprite places below Width
// - 80 and Height - 80, so even the larger sprite fits.
constexpr int Width = 640, Height = 480;
// Each blit benchmark runs once per size through Arg(60) and Arg(80). SpriteOf maps 60 to the
// first sprite and any other value to the second. PrintSummary builds result names such as
// "KeyBlt/60" from these sizes.
constexpr int SpriteSizes[2] = {60, 80};

// A round glow, bright in the middle, cut by transparent rings: a little over half of its square
// is opaque, in two to five runs on most rows.
uint16_t GlowPixel(int x, int y, int size) {
    // c is the middle of the pixel square, for example 29.5 with radius 30 for size 60. A pixel is
    // transparent (0) outside the circle or where d / 3 truncated leaves 2 mod 3, which gives the
    // rings at d in [6, 9), [15, 18), and so on.
    const double c = (size - 1) / 2.0, radius = size / 2.0;
    const double d = std::hypot(x - c, y - c);
    if (d >= radius || static_cast<int>(d / 3) % 3 == 2) return 0;
    // Brightness falls from 31 in the middle to at least 1 near the edge. For example, d = 15 of
    // radius 30 gives 31 - 14 = 17, packed as red 17, green 34 and blue 10. Blue is always at
    // least 2, so a kept pixel is never 0, the colour both sides key out.
    const int level = std::max(1, 31 - static_cast<int>(d * 28 / radius));
    return static_cast<uint16_t>((level << 11) | ((level * 2) << 5) | (level / 2 + 2));
}

// One test picture. object is the engine's draw object holding the pixels. opaqueShare and
// runsPerRow are measured from those pixels and reported as counters beside each blit's time.
struct Sprite {
    int object = 0;
    int size = 0;
    double opaqueShare = 0;
    double runsPerRow = 0;
    // SDL copies of the same pixels, one per way of blitting them.
    SDL_Surface* keyed = nullptr;
    // Keyed on 0 like keyed, but with SDL's RLE acceleration turned on.
    SDL_Surface* keyedRle = nullptr;
    SDL_Surface* opaque = nullptr;
    SDL_Surface* added = nullptr;
    SDL_Surface* half = nullptr;       // alpha 128, black keyed out as our blit skips it
    SDL_Surface* halfNoKey = nullptr;  // alpha 128 over every pixel: SDL's own fast case
};

// The single shared setup that every benchmark and the closing summary draw with. The engine draws
// into its own back buffer and SDL into screen, so the two sides never touch each other's pixels.
struct World {
    Sprite sprites[2];
    SDL_Surface* screen = nullptr;   // SDL's back buffer
    SDL_Surface* primary = nullptr;  // and what it presents to
    // 64 entries, picked in turn through i & 63 in RunBlits.
    std::vector<std::pair<int, int>> places;       // whole sprites inside the screen
    // 700 entries, one per sprite of a Frame (300 + 300 + 100). x runs 70 to 549 and y runs -40 to
    // 439, so sprites of 60 or 80 pixels cross the play field's edges and get cut.
    std::vector<std::pair<int, int>> framePlaces;  // over the play field, some cut at its edges
};

World world;

// Exits on failure, so no benchmark ever gets a null surface.
SDL_Surface* SdlCopy(SDL_Surface* from) {
    SDL_Surface* s = SDL_DuplicateSurface(from);
    if (!s) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        std::exit(1);
    }
    return s;
}

// The glow is written straight into the engine object's locked pixels while opaque pixels and runs
// are counted. A temporary SDL surface is then laid over those same pixels, and each way of
// blitting gets its own SDL_DuplicateSurface copy, so the view can be freed at the end.
void MakeSprite(Sprite& sprite, int size) {
    sprite.size = size;
    sprite.object = kuDraw::CreateObject(size, size, 2);
    plat::Surface& surface = *DrawObjectTable[sprite.object].surface;
    uint8_t* bits = nullptr;
    int pitch = 0;
    // Rows are reached through the pitch that Lock returns, not through size times two bytes.
    surface.Lock(bits, pitch);
    int opaque = 0, runs = 0;
    for (int y = 0; y < size; ++y) {
        uint16_t* row = reinterpret_cast<uint16_t*>(bits + y * pitch);
        for (int x = 0; x < size; ++x) {
            row[x] = GlowPixel(x, y, size);
            opaque += row[x] != 0;
            // A run starts at an opaque pixel that is first in its row or follows a transparent
            // one. For example, the row 0 5 5 0 5 counts 2 runs.
            runs += row[x] != 0 && (x == 0 || row[x - 1] == 0);
        }
    }
    surface.Unlock();
    sprite.opaqueShare = static_cast<double>(opaque) / (size * size);
    sprite.runsPerRow = static_cast<double>(runs) / size;

    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(std::as_const(surface).Bits()),
                                                           size, size, 16, surface.Pitch(), SDL_PIXELFORMAT_RGB565);
    sprite.opaque = SdlCopy(view);
    // No blending, so this surface is a plain copy like CopyBlt.
    SDL_SetSurfaceBlendMode(sprite.opaque, SDL_BLENDMODE_NONE);
    sprite.keyed = SdlCopy(view);
    // Key 0 is the transparent value GlowPixel writes, so SDL skips the same pixels as KeyBlt.
    SDL_SetColorKey(sprite.keyed, SDL_TRUE, 0);
    sprite.keyedRle = SdlCopy(view);
    SDL_SetColorKey(sprite.keyedRle, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(sprite.keyedRle, 1);
    sprite.added = SdlCopy(view);
    SDL_SetSurfaceBlendMode(sprite.added, SDL_BLENDMODE_ADD);
    sprite.half = SdlCopy(view);
    SDL_SetColorKey(sprite.half, SDL_TRUE, 0);
    SDL_SetSurfaceBlendMode(sprite.half, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(sprite.half, 128);
    sprite.halfNoKey = SdlCopy(view);
    // No key here, so the transparent black pixels are also blended at 128 and darken the screen
    // where HalfBlt leaves it untouched.
    SDL_SetSurfaceBlendMode(sprite.halfNoKey, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(sprite.halfNoKey, 128);
    SDL_FreeSurface(view);
}

void StartWorld() {
    plat::headless::Install();
    MainWindow = plat::CreateMainWindow("blit bench", &kuSystem::WndProc, true, Width, Height);
    // The engine screen is needed for drawing and comparing, so the program stops if it fails to
    // start.
    if (!MainWindow || kuDraw::Screen(Width, Height, 2) != 1) {
        std::fprintf(stderr, "the headless display did not start\n");
        std::exit(1);
    }
    kuDraw::SetVSync(0);
    for (int i = 0; i < 2; ++i) MakeSprite(world.sprites[i], SpriteSizes[i]);
    world.screen = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 16, SDL_PIXELFORMAT_RGB565);
    world.primary = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 16, SDL_PIXELFORMAT_RGB565);
    // With no blending on the back buffer, SdlFrame's blit from screen to primary is a straight
    // copy.
    SDL_SetSurfaceBlendMode(world.screen, SDL_BLENDMODE_NONE);
    // Fixed-seed linear congruential generator, so every run uses the same places. next(n) returns
    // (seed >> 8) % n, a value in [0, n).
    uint32_t seed = 12345;
    const auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    for (int i = 0; i < 64; ++i) world.places.push_back({next(Width - 80), next(Height - 80)});
    for (int i = 0; i < 700; ++i) world.framePlaces.push_back({70 + next(480), -40 + next(Height)});
}

// The same start for both sides: a dim background, so that blends have something to work on.
void FillBoth(uint16_t pixel) {
    kuDraw::FillColor(0, 0, Width, Height, pixel);
    SDL_FillRect(world.screen, nullptr, pixel);
}

const Sprite& SpriteOf(const benchmark::State& state) { return world.sprites[state.range(0) == 60 ? 0 : 1]; }

template <class Draw>
void RunBlits(benchmark::State& state, Draw draw) {
    // Both sides get the full-screen clip and the same background before timing, so every sprite
    // is drawn whole.
    kuDraw::SetClip(0, 0, Width, Height);
    SDL_SetClipRect(world.screen, nullptr);
    FillBoth(0x2104);
    const Sprite& sprite = SpriteOf(state);
    size_t i = 0;
    for (auto _ : state) {
        // Each iteration takes the next of the 64 places and wraps back to the first after the
        // 64th.
        const auto [x, y] = world.places[i++ & 63];
        draw(sprite, x, y);
    }
    // Only the engine's back buffer is read here; the SDL side's blits go to world.screen.
    benchmark::DoNotOptimize(BackBuffer->PixelAt(0, 0));
    state.counters["opaque"] = sprite.opaqueShare;
    state.counters["runs/row"] = sprite.runsPerRow;
}

// SDL_BlitSurface uses only x and y of the destination rectangle, so width and height stay 0.
void SdlBlit(SDL_Surface* from, int x, int y) {
    SDL_Rect to{x, y, 0, 0};
    SDL_BlitSurface(from, nullptr, world.screen, &to);
}

void KeyBlt(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { kuDraw::KeyBlt(x, y, s.object, 0, 0, s.size, s.size); });
}
void SdlKeyed(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { SdlBlit(s.keyed, x, y); });
}
void SdlKeyedRle(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { SdlBlit(s.keyedRle, x, y); });
}
void CopyBlt(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { kuDraw::CopyBlt(x, y, s.object, 0, 0, s.size, s.size); });
}
void SdlCopy(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { SdlBlit(s.opaque, x, y); });
}
void AddBlt(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { kuDraw::AddBlt(x, y, s.object, 0, 0, s.size, s.size); });
}
void SdlAdd(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { SdlBlit(s.added, x, y); });
}
void HalfBlt(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { kuDraw::HalfBlt(x, y, s.object, 0, 0, s.size, s.size); });
}
void SdlAlpha128Keyed(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { SdlBlit(s.half, x, y); });
}
void SdlAlpha128(benchmark::State& state) {
    RunBlits(state, [](const Sprite& s, int x, int y) { SdlBlit(s.halfNoKey, x, y); });
}

// One stage frame: clear, 300 keyed, 300 additive and 100 translucent sprites of both sizes in the
// play field, then the copy to the primary surface.
void Frame(benchmark::State& state) {
    // The play field; SdlFrame clips to the same area as {100, 0, 440, 480}.
    kuDraw::SetClip(100, 0, 540, 480);
    for (auto _ : state) {
        kuDraw::Clear();
        size_t i = 0;
        // i carries on across all three loops, so each of the 700 sprites gets its own place, and
        // i & 1 alternates the two sizes.
        for (int n = 0; n < 300; ++n, ++i) {
            const Sprite& s = world.sprites[i & 1];
            kuDraw::KeyBlt(world.framePlaces[i].first, world.framePlaces[i].second, s.object, 0, 0, s.size, s.size);
        }
        for (int n = 0; n < 300; ++n, ++i) {
            const Sprite& s = world.sprites[i & 1];
            kuDraw::AddBlt(world.framePlaces[i].first, world.framePlaces[i].second, s.object, 0, 0, s.size, s.size);
        }
        for (int n = 0; n < 100; ++n, ++i) {
            const Sprite& s = world.sprites[i & 1];
            kuDraw::HalfBlt(world.framePlaces[i].first, world.framePlaces[i].second, s.object, 0, 0, s.size, s.size);
        }
        // The copy of the finished frame to the primary surface counts in the frame's time.
        kuDraw::Present();
    }
    benchmark::DoNotOptimize(PrimarySurface->PixelAt(320, 240));
}

// The same frame with SDL's fastest matching blits (RLE keys, the keyed alpha blend).
void SdlFrame(benchmark::State& state) {
    const SDL_Rect playField{100, 0, 440, 480};
    // Clears honour the clip rectangle, so each iteration lifts the clip to clear the whole back
    // buffer and then sets the play field again before the blits.
    SDL_SetClipRect(world.screen, &playField);
    for (auto _ : state) {
        SDL_FillRect(world.primary, nullptr, 0);
        SDL_SetClipRect(world.screen, nullptr);
        SDL_FillRect(world.screen, nullptr, 0);
        SDL_SetClipRect(world.screen, &playField);
        size_t i = 0;
        for (int n = 0; n < 300; ++n, ++i)
            SdlBlit(world.sprites[i & 1].keyedRle, world.framePlaces[i].first, world.framePlaces[i].second);
        for (int n = 0; n < 300; ++n, ++i)
            SdlBlit(world.sprites[i & 1].added, world.framePlaces[i].first, world.framePlaces[i].second);
        for (int n = 0; n < 100; ++n, ++i)
            SdlBlit(world.sprites[i & 1].half, world.framePlaces[i].first, world.framePlaces[i].second);
        // A full copy to primary, the counterpart of kuDraw::Present.
        SDL_BlitSurface(world.screen, nullptr, world.primary, nullptr);
    }
    // Leaves the SDL screen unclipped. RunBlits and CountDifferences set their own clips in any
    // case.
    SDL_SetClipRect(world.screen, nullptr);
}

void RegisterAll() {
    const std::pair<const char*, void (*)(benchmark::State&)> blits[] = {
        {"KeyBlt", KeyBlt},   {"SdlKeyed", SdlKeyed}, {"SdlKeyedRle", SdlKeyedRle},
        {"CopyBlt", CopyBlt}, {"SdlCopy", SdlCopy},   {"AddBlt", AddBlt},
        {"SdlAdd", SdlAdd},   {"HalfBlt", HalfBlt},   {"SdlAlpha128Keyed", SdlAlpha128Keyed},
        {"SdlAlpha128", SdlAlpha128},
    };
    // Each name gets two runs, "name/60" and "name/80", the keys PrintSummary looks up.
    for (const auto& [name, fn] : blits) benchmark::RegisterBenchmark(name, fn)->Arg(60)->Arg(80);
    benchmark::RegisterBenchmark("Frame", Frame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SdlFrame", SdlFrame)->Unit(benchmark::kMicrosecond);
}

// Keeps each benchmark's time per iteration, in nanoseconds, for the closing table: the median
// when the runs are repeated (--benchmark_repetitions), else the one run.
class Collector : public benchmark::ConsoleReporter {
public:
    // Coloured output only when stdout is a terminal.
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // Converts the run's time from its own unit to nanoseconds. For example, a Frame of
            // 350 µs gives 350 × 1e9 / 1e6 = 350000 ns.
            const double ns = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.str();
            // With repetitions, nanoseconds ends up holding the last repetition, and Times lets
            // the median under the same name replace it.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = ns;
            else if (run.run_type == Run::RT_Iteration)
                nanoseconds[name] = ns;
        }
        // The usual console table is still printed.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Times() const {
        std::map<std::string, double> times = nanoseconds;
        for (const auto& [name, ns] : medians) times[name] = ns;
        return times;
    }

private:
    std::map<std::string, double> nanoseconds, medians;
};

// Differences between our result and SDL's for one blit of the 60 x 60 sprite on a dim background.
int CountDifferences(const std::function<void()>& ours, SDL_Surface* theirs) {
    kuDraw::SetClip(0, 0, Width, Height);
    SDL_SetClipRect(world.screen, nullptr);
    FillBoth(0x2104);
    ours();
    SdlBlit(theirs, 100, 100);
    int differ = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // The SDL screen's row is found by its pitch in bytes before indexing the 16-bit
            // pixel.
            const uint16_t sdl = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(world.screen->pixels) +
                                                                   y * world.screen->pitch)[x];
            differ += BackBuffer->PixelAt(x, y) != sdl;
        }
    return differ;
}

void PrintSummary(const std::map<std::string, double>& ns) {
    // A name that never ran, for example one left out by --benchmark_filter, gives 0.
    const auto time = [&](const std::string& name) {
        const auto it = ns.find(name);
        return it == ns.end() ? 0.0 : it->second;
    };
    struct Pair {
        const char* ours;
        const char* sdl;
        const char* goal;
        double wanted;  // SDL's time over ours at least this, 0: no goal
    };
    const Pair pairs[] = {
        {"KeyBlt", "SdlKeyed", "", 0},
        {"KeyBlt", "SdlKeyedRle", "no slower than SDL's RLE", 1.0},
        {"CopyBlt", "SdlCopy", "", 0},
        {"AddBlt", "SdlAdd", "4x SDL's add", 4.0},
        {"HalfBlt", "SdlAlpha128Keyed", "4x SDL's alpha 128", 4.0},
        {"HalfBlt", "SdlAlpha128", "(SDL blends black too)", 0},
    };
    std::printf("\n%-8s %-18s %5s %10s %10s %9s  %s\n", "ours", "SDL", "size", "ours ns", "SDL ns", "SDL/ours",
                "goal");
    for (const Pair& p : pairs)
        for (int size : SpriteSizes) {
            char ours[64], sdl[64];
            std::snprintf(ours, sizeof ours, "%s/%d", p.ours, size);
            std::snprintf(sdl, sizeof sdl, "%s/%d", p.sdl, size);
            const double a = time(ours), b = time(sdl);
            // SDL's time over ours. For example, 2100 ns for SDL against 500 ns for ours gives
            // 4.2, which meets a goal of 4.
            const double ratio = a > 0 ? b / a : 0;
            // A pair with either side missing prints no line.
            if (a == 0 || b == 0) continue;  // filtered out
            std::printf("%-8s %-18s %5d %10.1f %10.1f %9.2f  %s%s\n", p.ours, p.sdl, size, a, b, ratio, p.goal,
                        p.wanted == 0 ? "" : ratio >= p.wanted ? ": met" : ": NOT met");
        }
    // These times are in nanoseconds: they are printed divided by 1000 as microseconds, and the
    // goal is under 1e6 ns (1 ms).
    const double frame = time("Frame"), sdlFrame = time("SdlFrame");
    if (frame > 0 && sdlFrame > 0)
        std::printf("%-8s %-18s %5s %10.1f %10.1f %9.2f  under 1 ms: %s\n", "Frame", "SdlFrame", "us", frame / 1000,
                    sdlFrame / 1000, sdlFrame / frame, frame < 1e6 ? "met" : "NOT met");

    const Sprite& s = world.sprites[0];
    // Turns an engine blit into a closure that draws the 60 × 60 sprite at (100, 100), where
    // CountDifferences puts SDL's blit.
    const auto at = [&](auto blit) { return [=] { blit(100, 100, s.object, 0, 0, s.size, s.size); }; };
    std::printf("\npixels differing from SDL after one 60x60 blit: keyed %d, keyed RLE %d, copy %d, add %d, "
                "alpha 128 keyed %d\n",
                CountDifferences(at(kuDraw::KeyBlt), s.keyed), CountDifferences(at(kuDraw::KeyBlt), s.keyedRle),
                CountDifferences(at(kuDraw::CopyBlt), s.opaque), CountDifferences(at(kuDraw::AddBlt), s.added),
                CountDifferences(at(kuDraw::HalfBlt), s.half));
}

}  // namespace

// Initialize takes out the benchmark library's own flags, and any other argument ends the program
// with 1. The world is set up before any benchmark runs. The summary comes last because it needs
// the collected times and then draws again to count differences.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    StartWorld();
    RegisterAll();
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintSummary(collector.Times());
    benchmark::Shutdown();
    return 0;
}
