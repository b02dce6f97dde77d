// SPDX-License-Identifier: GPL-2.0-or-later
// The output stage, in single precision, four samples to a vector (eight where the
// processor has the wider vectors). The filter's recursion
// is the only chain from sample to sample; within a group of four it is unrolled (each
// sample's own term plus the pole's powers of the ones before it), so a group waits for
// the last one only once. The vectors are the compilers' own extension: the web build's
// compiler lowers them to plain code where it has no vector unit.
#include "platform/fm/output_stage.h"

#include <cmath>
#include <cstring>
#include <numbers>
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#include <immintrin.h>
#endif

namespace {

typedef float F4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));
typedef int16_t S8 __attribute__((vector_size(16)));
typedef int64_t L2 __attribute__((vector_size(16)));

// Far below anything that rounds to a sample, far above the numbers a processor handles
// slowly: a filter left to die away in silence stops there instead.
constexpr float Tiny = 1e-20f;
// Dying away from Tiny to the slow numbers takes the filter some 60,000 samples, so its
// state is checked against Tiny once every this many.
constexpr int PartFrames = 4096;

F4 Splat(float v) { return F4{v, v, v, v}; }

// Four 16-bit samples as floats, times 2^(16 - shift): each into the top half of a 32-bit
// lane, then shifted down with its sign (the way a vector unit widens them fastest).
template <int Shift>
[[gnu::always_inline]] inline F4 Widen(const int16_t* four) {
  uint64_t bits;
  std::memcpy(&bits, four, 8);
  const S8 raw = (S8)L2{int64_t(bits), 0};
  const I4 high = (I4)__builtin_shufflevector(S8{}, raw, 0, 8, 1, 9, 2, 10, 3, 11);
  return __builtin_convertvector(high >> Shift, F4);
}

// Four sums rounded to whole numbers and stored as 16-bit samples, each held within
// -32768..32767. A vector unit rounds to the nearest (a half to the even one) and holds
// them within 16 bits in one step each; elsewhere halves go away from zero.
[[gnu::always_inline]] inline void Store(F4 sum, int16_t* four) {
#if defined(__SSE2__)
  const S8 packed = (S8)__builtin_ia32_packssdw128(__builtin_ia32_cvtps2dq(sum), I4{});
#else
  const F4 away = (F4)(((I4)sum & int32_t(0x80000000u)) | (I4)Splat(0.5f));
  I4 v = __builtin_convertvector(sum + away, I4);
  v = v < -32768 ? -32768 : v;
  v = v > 32767 ? 32767 : v;
  const S8 halves = (S8)v;
  const S8 packed = __builtin_shufflevector(halves, halves, 0, 2, 4, 6, 0, 2, 4, 6);
#endif
  const uint64_t bits = uint64_t(((L2)packed)[0]);
  std::memcpy(four, &bits, 8);
}

// One group of four samples (of which the first n count): the filter's state comes in
// through before (the input before the group's first, in its first lane) and carry (the
// output before it, in every lane) and goes out through them.
struct Group {
  F4 p1, p2, pw;

  [[gnu::always_inline]] inline void Run(const int16_t* chip, int16_t* out, int n, F4& before,
                                         F4& carry) const {
    static_assert(OutputStage::Gain == 2, "the gain is the widening's shift");
    const F4 x = Widen<15>(chip);
    // The differences x[n] - x[n-1], then the recursion within the group (a two-step
    // scan: each sample takes the pole times the one before it, then the pole squared
    // times the one two before), then what the group before it left.
    const F4 zero = {};
    F4 y = x - (__builtin_shufflevector(x, zero, 4, 0, 1, 2) + before);
    y += p1 * __builtin_shufflevector(y, zero, 4, 0, 1, 2);
    y += p2 * __builtin_shufflevector(y, zero, 4, 4, 0, 1);
    y += pw * carry;
    before = n == 4 ? __builtin_shufflevector(x, zero, 3, 4, 4, 4) : F4{x[n - 1], 0, 0, 0};
    carry = Splat(y[n - 1]);
    Store(Widen<16>(out) + y, out);
  }
};

// (Not on Windows, whose compilers do not keep the stack aligned for 256-bit vectors.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define OVATIUM_WIDE_VECTORS 1
typedef float F8 __attribute__((vector_size(32)));
typedef int32_t I8 __attribute__((vector_size(32)));

bool HasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}

// Eight 16-bit samples as floats.
__attribute__((target("avx2,fma"), always_inline)) inline F8 Widen8(const int16_t* eight) {
  const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(eight));
  return F8(_mm256_cvtepi32_ps(_mm256_cvtepi16_epi32(raw)));
}

// The same filter eight samples abreast, for processors with 256-bit vectors: a three-step
// scan (the pole, its square, its fourth power) and the powers up to the eighth for what
// the group before left. Runs the whole groups of eight of frames; returns how many
// samples it took.
__attribute__((target("avx2,fma"))) int MixWide(const float* powers, float& lastIn, float& lastOut,
                                                const int16_t* chip, int16_t* out, int frames) {
  F8 pw;
  std::memcpy(&pw, powers, sizeof pw);
  const F8 p1 = F8{} + powers[0], p2 = F8{} + powers[1], p4 = F8{} + powers[3], zero = {};
  F8 before = {lastIn, 0, 0, 0, 0, 0, 0, 0};
  F8 carry = F8{} + lastOut;
  int i = 0;
  for (; i + 8 <= frames; i += 8) {
    const F8 x = Widen8(chip + i) * float(OutputStage::Gain);
    F8 y = x - (__builtin_shufflevector(x, zero, 8, 0, 1, 2, 3, 4, 5, 6) + before);
    y += p1 * __builtin_shufflevector(y, zero, 8, 0, 1, 2, 3, 4, 5, 6);
    y += p2 * __builtin_shufflevector(y, zero, 8, 8, 0, 1, 2, 3, 4, 5);
    y += p4 * __builtin_shufflevector(y, zero, 8, 8, 8, 8, 0, 1, 2, 3);
    y += pw * carry;
    before = __builtin_shufflevector(x, zero, 7, 8, 8, 8, 8, 8, 8, 8);
    carry = __builtin_shufflevector(y, y, 7, 7, 7, 7, 7, 7, 7, 7);
    const F8 sum = Widen8(out + i) + y;
    const __m256i whole = _mm256_cvtps_epi32(__m256(sum));
    const __m128i packed = _mm_packs_epi32(_mm256_castsi256_si128(whole), _mm256_extracti128_si256(whole, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
  }
  lastIn = before[0];
  lastOut = carry[0];
  return i;
}
#endif

}   // namespace

OutputStage::OutputStage(bool widest) {
#if defined(OVATIUM_WIDE_VECTORS)
  wide = widest && HasWideVectors();
#else
  (void)widest;
#endif
}

void OutputStage::SetSampleRate(int sampleRate) {
  const double p = std::exp(-2 * std::numbers::pi * CutoffHz / sampleRate);
  pole = static_cast<float>(p);
  for (int k = 0; k < 8; ++k) powers[k] = static_cast<float>(std::pow(p, k + 1));
}

void OutputStage::Mix(const int16_t* chip, int16_t* out, int frames) {
  while (frames > 0) {
    const int n = frames < PartFrames ? frames : PartFrames;
    MixPart(chip, out, n);
    if (std::fabs(lastOut) < Tiny) lastOut = 0;
    chip += n;
    out += n;
    frames -= n;
  }
}

void OutputStage::MixPart(const int16_t* chip, int16_t* out, int frames) {
  Group g;
  g.p1 = Splat(pole);
  g.p2 = Splat(pole * pole);
  std::memcpy(&g.pw, powers, sizeof g.pw);
  int i = 0;
#if defined(OVATIUM_WIDE_VECTORS)
  if (wide) i = MixWide(powers, lastIn, lastOut, chip, out, frames);
#endif
  F4 before = {lastIn, 0, 0, 0};
  F4 carry = Splat(lastOut);
  for (; i + 4 <= frames; i += 4) g.Run(chip + i, out + i, 4, before, carry);
  if (i < frames) {   // the last few, through a group of four with room to spare
    int16_t chipTail[4] = {};
    int16_t outTail[4] = {};
    const int n = frames - i;
    std::memcpy(chipTail, chip + i, size_t(n) * 2);
    std::memcpy(outTail, out + i, size_t(n) * 2);
    g.Run(chipTail, outTail, n, before, carry);
    std::memcpy(out + i, outTail, size_t(n) * 2);
  }
  lastIn = before[0];
  lastOut = carry[0];
}
