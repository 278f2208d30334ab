// The small enemies' explosion recipes: the blits of one explosion frame e, in drawing order, each
// at (T(x) + dx + a*e, T(y) + dy + b*e). The small types put one blit on the body's corner and
// spread the others out from (20, 20); the large ones ring the body with blits at fixed offsets.
// The table at the end gives every type its recipe.
#pragma once
#include <cstdint>
#include <span>

#include "state/table_checks.h"
#include "state/zako_records.h"

namespace zako {

enum class Blit : uint8_t { Key, Add, Half };
enum class Sheet : uint8_t { Zbak2, Zbak3, Zbak6 };  // 80x80, 80x80 and 40x40 cells

// One blit of explosion frame e, at (T(x) + dx + a*e, T(y) + dy + b*e).
struct ExplosionBlit {
    Sheet sheet;
    Blit kind;
    int16_t dx, dy;
    int8_t a, b;
};

namespace recipes {

constexpr Sheet S2 = Sheet::Zbak2, S3 = Sheet::Zbak3, S6 = Sheet::Zbak6;
constexpr Blit K = Blit::Key, A = Blit::Add, H = Blit::Half;

// A spreading blit and a blit on the corner.
constexpr ExplosionBlit Out(Sheet s, Blit k, int a, int b) {
    return {s, k, 20, 20, static_cast<int8_t>(a), static_cast<int8_t>(b)};
}
constexpr ExplosionBlit At(Sheet s, Blit k, int dx = 0, int dy = 0) {
    return {s, k, static_cast<int16_t>(dx), static_cast<int16_t>(dy), 0, 0};
}

inline constexpr ExplosionBlit kCornerKeyed[] = {At(S2, K)};

// Type A: ten frames of "ZBAK3B.BMP".
inline constexpr ExplosionBlit kABlended[] = {At(S3, A), Out(S3, H, -6, -6), Out(S3, A, 6, 2), Out(S3, A, -6, 6),
                                              Out(S3, A, 1, -6)};
inline constexpr ExplosionBlit kAPlain[] = {At(S3, K), Out(S3, K, -6, -6), Out(S3, K, 6, 2), Out(S3, K, -6, 6),
                                            Out(S3, K, 1, -6)};

// One cell on the corner: D, E, O, and B, C, S, V.
inline constexpr ExplosionBlit kCornerAdded[] = {At(S2, A)};

inline constexpr ExplosionBlit kFBlended[] = {At(S2, A), Out(S6, A, -5, -5), Out(S6, A, 6, 6), Out(S6, A, -6, 4)};
inline constexpr ExplosionBlit kFPlain[] = {At(S2, K), Out(S6, K, -5, -5), Out(S6, K, 6, 6), Out(S6, K, -6, 4)};

inline constexpr ExplosionBlit kGBlended[] = {At(S2, A),         Out(S6, A, -4, -6), Out(S6, A, 6, 5),
                                              Out(S6, A, -6, 3), Out(S6, A, 6, -6),  Out(S6, A, 5, -5)};
inline constexpr ExplosionBlit kGPlain[] = {At(S2, K),         Out(S6, K, -4, -6), Out(S6, K, 6, 5),
                                            Out(S6, K, -6, 3), Out(S6, K, 6, -6),  Out(S6, K, 5, -5)};

inline constexpr ExplosionBlit kHIBlended[] = {At(S2, H),          Out(S6, A, -4, -6), Out(S6, A, 1, 7),
                                               Out(S6, A, 7, -1),  Out(S6, A, -6, 3),  Out(S6, A, -7, -6),
                                               Out(S6, A, 5, -8)};

inline constexpr ExplosionBlit kLBlended[] = {Out(S2, A, 6, -1), Out(S2, H, 6, 6), Out(S2, A, -6, 4),
                                              Out(S2, H, 2, -6), At(S2, A),        Out(S2, A, -6, -6)};
inline constexpr ExplosionBlit kLPlain[] = {Out(S2, K, 6, -1), Out(S2, K, 6, 6), Out(S2, K, -6, 4),
                                            Out(S2, K, 2, -6), At(S2, K),        Out(S2, K, -6, -6)};

inline constexpr ExplosionBlit kPBlended[] = {Out(S3, K, -6, 4), Out(S3, K, 9, -2), At(S3, A), Out(S3, A, -6, -6),
                                              Out(S3, A, 6, 8)};
inline constexpr ExplosionBlit kPPlain[] = {Out(S3, K, -6, 4), Out(S3, K, 9, -2), At(S3, K), Out(S3, K, -6, -6),
                                            Out(S3, K, 6, 8)};

// Debris: J, K, and (one sign apart) T, W, U, X.
inline constexpr ExplosionBlit kJKBlended[] = {At(S2, A),         Out(S6, A, -4, -6), Out(S6, A, -1, 7),
                                               Out(S6, A, -7, -1), Out(S6, A, -6, 3),  Out(S6, A, 7, 6),
                                               Out(S6, A, 5, -8)};
inline constexpr ExplosionBlit kTWBlended[] = {At(S2, A),        Out(S6, A, -4, -6), Out(S6, A, 1, 7),
                                               Out(S6, A, 7, -1), Out(S6, A, -6, 3),  Out(S6, A, 7, 6),
                                               Out(S6, A, 5, -8)};

// Spread: M, N, and the lockable formations AG to AJ (whose second blit is translucent).
inline constexpr ExplosionBlit kMNBlended[] = {At(S3, A), Out(S3, A, -6, -6), Out(S3, A, 6, 2), Out(S3, A, -6, 6),
                                               Out(S3, A, 1, -6)};
inline constexpr ExplosionBlit kAGBlended[] = {At(S3, A), Out(S3, H, -6, -6), Out(S3, A, 6, 2), Out(S3, A, -6, 6),
                                               Out(S3, A, 1, -6)};

// Formations Y to AF.
inline constexpr ExplosionBlit kYBlended[] = {At(S2, A),         Out(S6, A, -4, -6), Out(S6, A, 1, 7),
                                              Out(S6, A, 7, -1), Out(S6, A, -6, 3),  Out(S6, H, -7, -6),
                                              Out(S6, H, 5, -8)};
inline constexpr ExplosionBlit kACBlended[] = {Out(S2, A, -6, 1), Out(S2, H, -6, -6), Out(S2, A, 6, -4),
                                               Out(S2, H, -2, 6), At(S2, A),          Out(S2, A, 6, 6)};
inline constexpr ExplosionBlit kAEBlended[] = {Out(S2, A, 6, -1), Out(S2, H, 6, 6), Out(S2, A, -6, 4),
                                               Out(S2, H, 2, -6), At(S2, A),        Out(S2, A, -6, -6)};

// The large types: eight cells ringing the body, one blit kind whatever BlendEffects says.
inline constexpr ExplosionBlit kQ[] = {At(S2, K, -25, 35), At(S3, K, 135, 35), At(S2, K, 55, -45), At(S2, K, 55, 115),
                                       At(S2, K, -2, -22), At(S2, K, 112, -22), At(S3, K, -2, 92), At(S3, K, 112, 92)};
inline constexpr ExplosionBlit kR[] = {At(S2, K, -25, 35), At(S3, K, 135, 35), At(S2, K, 55, -45), At(S2, K, 55, 115),
                                       At(S2, K, -2, -22), At(S2, K, 112, -22), At(S2, K, -2, 92), At(S3, K, 112, 92)};
inline constexpr ExplosionBlit kAKAM[] = {At(S3, A, -25, 35), At(S3, A, 135, 35), At(S3, A, 55, -45),
                                          At(S3, A, 55, 115), At(S2, A, -2, -22), At(S2, A, 112, -22),
                                          At(S2, A, -2, 92),  At(S3, A, 112, 92)};
inline constexpr ExplosionBlit kAL[] = {At(S3, A, -25, 35), At(S3, A, 135, 35), At(S3, A, 55, -45), At(S3, A, 55, 115),
                                        At(S3, A, -2, -22), At(S3, A, 112, -22), At(S3, A, -2, 92), At(S3, A, 112, 92)};

// The scripted types: AN to AR, and AS one pixel further out at the inner four; AT is AS's ring
// twice, the second shifted by (100, 100).
inline constexpr ExplosionBlit kAN[] = {At(S3, A, -25, 35), At(S3, A, 135, 35), At(S3, A, 55, -45),
                                        At(S3, A, 55, 115), At(S2, A, -2, -22), At(S2, A, 112, -22),
                                        At(S2, A, -2, 92),  At(S3, A, 112, 92)};
inline constexpr ExplosionBlit kAS[] = {At(S3, A, -25, 35), At(S3, A, 135, 35), At(S3, A, 55, -45),
                                        At(S3, A, 55, 115), At(S2, A, -3, -23), At(S2, A, 113, -23),
                                        At(S2, A, -3, 93),  At(S3, A, 113, 93)};
inline constexpr ExplosionBlit kAT[] = {
    At(S3, K, -25, 35), At(S3, K, 135, 35), At(S3, K, 55, -45), At(S3, K, 55, 115),
    At(S2, K, -3, -23), At(S2, K, 113, -23), At(S2, K, -3, 93), At(S3, K, 113, 93),
    At(S3, K, 75, 135), At(S3, K, 235, 135), At(S3, K, 155, 55), At(S3, K, 155, 215),
    At(S2, K, 97, 77),  At(S2, K, 213, 77), At(S2, K, 97, 193), At(S3, K, 213, 193)};

}  // namespace recipes

// A type's explosion, indexed by ZakoType:
//   type       the row's id
//   lastFrame  the frame after which a cycle ends: 9 for type A (ten cells of "ZBAK3B.BMP"), 7 for
//              every other type
//   blended    the blits of one frame with BlendEffects 1
//   plain      the blits of one frame with BlendEffects 0
struct ExplosionRecipe {
    ZakoType type;
    int lastFrame = 7;
    std::span<const ExplosionBlit> blended = {};
    std::span<const ExplosionBlit> plain = {};
};

inline constexpr ExplosionRecipe kZakoExplosions[] = {
    {.type = ZakoType::A,   .lastFrame = 9,  .blended = recipes::kABlended, .plain = recipes::kAPlain},
    {.type = ZakoType::B,   .blended = recipes::kCornerAdded,       .plain = recipes::kCornerKeyed},
    {.type = ZakoType::C,   .blended = recipes::kCornerAdded,       .plain = recipes::kCornerKeyed},
    {.type = ZakoType::D,   .blended = recipes::kCornerAdded,       .plain = recipes::kCornerKeyed},
    {.type = ZakoType::E,   .blended = recipes::kCornerAdded,       .plain = recipes::kCornerKeyed},
    {.type = ZakoType::F,   .blended = recipes::kFBlended,          .plain = recipes::kFPlain},
    {.type = ZakoType::G,   .blended = recipes::kGBlended,          .plain = recipes::kGPlain},
    {.type = ZakoType::H,   .blended = recipes::kHIBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::I,   .blended = recipes::kHIBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::J,   .blended = recipes::kJKBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::K,   .blended = recipes::kJKBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::L,   .blended = recipes::kLBlended,          .plain = recipes::kLPlain},
    {.type = ZakoType::M,   .blended = recipes::kMNBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::N,   .blended = recipes::kMNBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::O,   .blended = recipes::kCornerAdded,       .plain = recipes::kCornerKeyed},
    {.type = ZakoType::P,   .blended = recipes::kPBlended,          .plain = recipes::kPPlain},
    {.type = ZakoType::Q,   .blended = recipes::kQ,                 .plain = recipes::kQ},
    {.type = ZakoType::R,   .blended = recipes::kR,                 .plain = recipes::kR},
    {.type = ZakoType::Spare},  // no type: never drawn
    {.type = ZakoType::S,   .blended = recipes::kCornerAdded,       .plain = recipes::kCornerKeyed},
    {.type = ZakoType::T,   .blended = recipes::kTWBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::U,   .blended = recipes::kTWBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::V,   .blended = recipes::kCornerAdded,       .plain = recipes::kCornerKeyed},
    {.type = ZakoType::W,   .blended = recipes::kTWBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::X,   .blended = recipes::kTWBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::Y,   .blended = recipes::kYBlended,          .plain = recipes::kCornerKeyed},
    {.type = ZakoType::Z,   .blended = recipes::kYBlended,          .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AA,  .blended = recipes::kYBlended,          .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AB,  .blended = recipes::kYBlended,          .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AC,  .blended = recipes::kACBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AD,  .blended = recipes::kACBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AE,  .blended = recipes::kAEBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AF,  .blended = recipes::kAEBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AG,  .blended = recipes::kAGBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AH,  .blended = recipes::kAGBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AI,  .blended = recipes::kAGBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AJ,  .blended = recipes::kAGBlended,         .plain = recipes::kCornerKeyed},
    {.type = ZakoType::AK,  .blended = recipes::kAKAM,              .plain = recipes::kAKAM},
    {.type = ZakoType::AL,  .blended = recipes::kAL,                .plain = recipes::kAL},
    {.type = ZakoType::AM,  .blended = recipes::kAKAM,              .plain = recipes::kAKAM},
    {.type = ZakoType::AN,  .blended = recipes::kAN,                .plain = recipes::kAN},
    {.type = ZakoType::AO,  .blended = recipes::kAN,                .plain = recipes::kAN},
    {.type = ZakoType::AP,  .blended = recipes::kAN,                .plain = recipes::kAN},
    {.type = ZakoType::AQ,  .blended = recipes::kAN,                .plain = recipes::kAN},
    {.type = ZakoType::AR,  .blended = recipes::kAN,                .plain = recipes::kAN},
    {.type = ZakoType::AS,  .blended = recipes::kAS,                .plain = recipes::kAS},
    {.type = ZakoType::AT,  .blended = recipes::kAT,                .plain = recipes::kAT},
};
static_assert(EveryRowInIdOrder(kZakoExplosions, &ExplosionRecipe::type));

constexpr const ExplosionRecipe& ExplosionOf(ZakoType type) { return kZakoExplosions[static_cast<int>(type)]; }

}  // namespace zako
