// The small enemies' explosion recipes: the blits of one explosion frame e, in drawing order, each
// at (T(x) + dx + a*e, T(y) + dy + b*e). The small types put one blit on the body's corner and
// spread the others out from (20, 20); the large ones ring the body with blits at fixed offsets.
#pragma once
#include "enemies/lifecycle.h"

namespace zako::recipes {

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
inline constexpr ExplosionRecipe kA{kABlended, kAPlain};

// One cell on the corner: D, E, O, and B, C, S, V.
inline constexpr ExplosionBlit kCornerAdded[] = {At(S2, A)};
inline constexpr ExplosionRecipe kSingle{kCornerAdded, kCornerKeyed};

inline constexpr ExplosionBlit kFBlended[] = {At(S2, A), Out(S6, A, -5, -5), Out(S6, A, 6, 6), Out(S6, A, -6, 4)};
inline constexpr ExplosionBlit kFPlain[] = {At(S2, K), Out(S6, K, -5, -5), Out(S6, K, 6, 6), Out(S6, K, -6, 4)};
inline constexpr ExplosionRecipe kF{kFBlended, kFPlain};

inline constexpr ExplosionBlit kGBlended[] = {At(S2, A),         Out(S6, A, -4, -6), Out(S6, A, 6, 5),
                                              Out(S6, A, -6, 3), Out(S6, A, 6, -6),  Out(S6, A, 5, -5)};
inline constexpr ExplosionBlit kGPlain[] = {At(S2, K),         Out(S6, K, -4, -6), Out(S6, K, 6, 5),
                                            Out(S6, K, -6, 3), Out(S6, K, 6, -6),  Out(S6, K, 5, -5)};
inline constexpr ExplosionRecipe kG{kGBlended, kGPlain};

inline constexpr ExplosionBlit kHIBlended[] = {At(S2, H),          Out(S6, A, -4, -6), Out(S6, A, 1, 7),
                                               Out(S6, A, 7, -1),  Out(S6, A, -6, 3),  Out(S6, A, -7, -6),
                                               Out(S6, A, 5, -8)};
inline constexpr ExplosionRecipe kHI{kHIBlended, kCornerKeyed};

inline constexpr ExplosionBlit kLBlended[] = {Out(S2, A, 6, -1), Out(S2, H, 6, 6), Out(S2, A, -6, 4),
                                              Out(S2, H, 2, -6), At(S2, A),        Out(S2, A, -6, -6)};
inline constexpr ExplosionBlit kLPlain[] = {Out(S2, K, 6, -1), Out(S2, K, 6, 6), Out(S2, K, -6, 4),
                                            Out(S2, K, 2, -6), At(S2, K),        Out(S2, K, -6, -6)};
inline constexpr ExplosionRecipe kL{kLBlended, kLPlain};

inline constexpr ExplosionBlit kPBlended[] = {Out(S3, K, -6, 4), Out(S3, K, 9, -2), At(S3, A), Out(S3, A, -6, -6),
                                              Out(S3, A, 6, 8)};
inline constexpr ExplosionBlit kPPlain[] = {Out(S3, K, -6, 4), Out(S3, K, 9, -2), At(S3, K), Out(S3, K, -6, -6),
                                            Out(S3, K, 6, 8)};
inline constexpr ExplosionRecipe kP{kPBlended, kPPlain};

// Debris: J, K, and (one sign apart) T, W, U, X.
inline constexpr ExplosionBlit kJKBlended[] = {At(S2, A),         Out(S6, A, -4, -6), Out(S6, A, -1, 7),
                                               Out(S6, A, -7, -1), Out(S6, A, -6, 3),  Out(S6, A, 7, 6),
                                               Out(S6, A, 5, -8)};
inline constexpr ExplosionRecipe kJK{kJKBlended, kCornerKeyed};
inline constexpr ExplosionBlit kTWBlended[] = {At(S2, A),        Out(S6, A, -4, -6), Out(S6, A, 1, 7),
                                               Out(S6, A, 7, -1), Out(S6, A, -6, 3),  Out(S6, A, 7, 6),
                                               Out(S6, A, 5, -8)};
inline constexpr ExplosionRecipe kTW{kTWBlended, kCornerKeyed};

// Spread: M, N, and the lockable formations AG to AJ (whose second blit is translucent).
inline constexpr ExplosionBlit kMNBlended[] = {At(S3, A), Out(S3, A, -6, -6), Out(S3, A, 6, 2), Out(S3, A, -6, 6),
                                               Out(S3, A, 1, -6)};
inline constexpr ExplosionRecipe kMN{kMNBlended, kCornerKeyed};
inline constexpr ExplosionBlit kAGBlended[] = {At(S3, A), Out(S3, H, -6, -6), Out(S3, A, 6, 2), Out(S3, A, -6, 6),
                                               Out(S3, A, 1, -6)};
inline constexpr ExplosionRecipe kAG{kAGBlended, kCornerKeyed};

// Formations Y to AF.
inline constexpr ExplosionBlit kYBlended[] = {At(S2, A),         Out(S6, A, -4, -6), Out(S6, A, 1, 7),
                                              Out(S6, A, 7, -1), Out(S6, A, -6, 3),  Out(S6, H, -7, -6),
                                              Out(S6, H, 5, -8)};
inline constexpr ExplosionRecipe kY{kYBlended, kCornerKeyed};
inline constexpr ExplosionBlit kACBlended[] = {Out(S2, A, -6, 1), Out(S2, H, -6, -6), Out(S2, A, 6, -4),
                                               Out(S2, H, -2, 6), At(S2, A),          Out(S2, A, 6, 6)};
inline constexpr ExplosionRecipe kAC{kACBlended, kCornerKeyed};
inline constexpr ExplosionBlit kAEBlended[] = {Out(S2, A, 6, -1), Out(S2, H, 6, 6), Out(S2, A, -6, 4),
                                               Out(S2, H, 2, -6), At(S2, A),        Out(S2, A, -6, -6)};
inline constexpr ExplosionRecipe kAE{kAEBlended, kCornerKeyed};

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

}  // namespace zako::recipes
