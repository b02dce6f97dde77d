// SPDX-License-Identifier: GPL-2.0-or-later
// The window frame's vector conversions (window_frame_vectors.h). A colour is four bytes
// (blue, green, red, top), so sixteen colour indices shuffled through each of the
// palette's four byte planes and interleaved are sixteen colours. A blend of two colours,
// (a * (256 - w) + b * w) / 256 rounded down in each byte, is SSSE3's multiply of
// unsigned bytes (the weights) by signed ones, added in pairs: the colours go in less 128
// (their top bits turned over), the sum comes out less 128 * 256, and the byte wanted is
// the top byte of the sum with its top bit turned back.
#include "platform/host/window_frame_vectors.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define OVATIUM_FRAME_SHUFFLES 1
#include <immintrin.h>
// (Not on Windows, whose compilers do not keep the stack aligned for wider vectors.)
#if !defined(_WIN32)
#define OVATIUM_FRAME_WIDE 1
#endif
#endif

FrameVectors FrameVectorsHere() {
#if defined(OVATIUM_FRAME_SHUFFLES)
  static const FrameVectors here = [] {
#if defined(OVATIUM_FRAME_WIDE)
    // AVX-512 only where it comes with the byte permutes of the later processors, which
    // run it without slowing the core's clock for a while after.
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"))
      return FrameVectors::Widest;
    if (__builtin_cpu_supports("avx2")) return FrameVectors::Wide;
#endif
    return __builtin_cpu_supports("ssse3") ? FrameVectors::Shuffles : FrameVectors::None;
  }();
  return here;
#else
  return FrameVectors::None;
#endif
}

#if defined(OVATIUM_FRAME_SHUFFLES)
namespace {

#define SSSE3 __attribute__((target("ssse3")))
#define AVX2 __attribute__((target("avx2")))
#define AVX512 __attribute__((target("avx512f,avx512bw")))

// (A vector store may write over anything, so the loops below keep the places of their
// tables in locals rather than read them again from the frame after every store.)

SSSE3 inline __m128i Load(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
SSSE3 inline void Store(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

// Four colours, each twice.
SSSE3 inline void Twice(uint32_t* out, __m128i p) {
  Store(out, _mm_unpacklo_epi32(p, p));
  Store(out + 4, _mm_unpackhi_epi32(p, p));
}

SSSE3 int ShufflePixels16(const uint8_t planes[4][16], const uint8_t* in, int n, uint32_t* out, int repeat) {
  const __m128i blue = Load(planes[0]), green = Load(planes[1]), red = Load(planes[2]), top = Load(planes[3]);
  const __m128i low = _mm_set1_epi8(15);
  int x = 0;
  for (; x + 16 <= n; x += 16) {
    const __m128i i = _mm_and_si128(Load(in + x), low);
    const __m128i b = _mm_shuffle_epi8(blue, i), g = _mm_shuffle_epi8(green, i);
    const __m128i r = _mm_shuffle_epi8(red, i), t = _mm_shuffle_epi8(top, i);
    const __m128i bg0 = _mm_unpacklo_epi8(b, g), bg1 = _mm_unpackhi_epi8(b, g);
    const __m128i rt0 = _mm_unpacklo_epi8(r, t), rt1 = _mm_unpackhi_epi8(r, t);
    const __m128i p0 = _mm_unpacklo_epi16(bg0, rt0), p1 = _mm_unpackhi_epi16(bg0, rt0);
    const __m128i p2 = _mm_unpacklo_epi16(bg1, rt1), p3 = _mm_unpackhi_epi16(bg1, rt1);
    uint32_t* at = out + x * repeat;
    if (repeat == 1) {
      Store(at, p0);
      Store(at + 4, p1);
      Store(at + 8, p2);
      Store(at + 12, p3);
    } else {
      Twice(at, p0);
      Twice(at + 8, p1);
      Twice(at + 16, p2);
      Twice(at + 24, p3);
    }
  }
  return x;
}

// Eight columns of a block as colours, from the sums of their blue, green and red (each
// less 128 * 256): four colours and four more.
SSSE3 inline void Colours(__m128i blue, __m128i green, __m128i red, __m128i& first, __m128i& second) {
  const __m128i bg =
      _mm_or_si128(_mm_srli_epi16(blue, 8), _mm_and_si128(green, _mm_set1_epi16(int16_t(0xFF00))));
  const __m128i r = _mm_srli_epi16(red, 8), turn = _mm_set1_epi32(0x808080);
  first = _mm_xor_si128(_mm_unpacklo_epi16(bg, r), turn);
  second = _mm_xor_si128(_mm_unpackhi_epi16(bg, r), turn);
}

// Half a block at a time: its columns 0-3 and 8-11, then 4-7 and 12-15; split, 0-7 then
// 8-15.
SSSE3 void ConvertBlocks16(const FrameBlocks& f, const uint8_t* in, int from, int to, uint32_t* row) {
  const __m128i blue = Load(f.biased[0]), green = Load(f.biased[1]), red = Load(f.biased[2]);
  const __m128i low = _mm_set1_epi8(15);
  const int16_t* base = f.base.data();
  const uint8_t *taps = f.taps.data(), *weights = f.weights.data();
  const int halfAt = f.split ? 8 : 4, secondAt = f.split ? 4 : 8;   // where their colours go
  for (int block = from; block <= to; ++block)
    for (int half = 0; half < 2; ++half) {
      const size_t at = size_t(block) * 32 + size_t(half) * 16;
      const __m128i screen = _mm_and_si128(Load(in + base[block * 2 + half]), low);
      const __m128i i = _mm_shuffle_epi8(screen, Load(taps + at)), w = Load(weights + at);
      __m128i p0, p1;
      Colours(_mm_maddubs_epi16(w, _mm_shuffle_epi8(blue, i)),
              _mm_maddubs_epi16(w, _mm_shuffle_epi8(green, i)),
              _mm_maddubs_epi16(w, _mm_shuffle_epi8(red, i)), p0, p1);
      uint32_t* out = row + block * 16 + half * halfAt;
      Store(out, p0);
      Store(out + secondAt, p1);
    }
}

// Two rows mixed: each pair of bytes, less 128, weighed by 256 - w and w.
SSSE3 int MixRows16(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, int weight) {
  const __m128i w = _mm_set1_epi16(int16_t((256 - weight) | weight << 8)), turn = _mm_set1_epi8(-128);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i x = _mm_xor_si128(Load(a + i), turn), y = _mm_xor_si128(Load(b + i), turn);
    const __m128i low = _mm_srli_epi16(_mm_maddubs_epi16(w, _mm_unpacklo_epi8(x, y)), 8);
    const __m128i high = _mm_srli_epi16(_mm_maddubs_epi16(w, _mm_unpackhi_epi8(x, y)), 8);
    Store(out + i, _mm_xor_si128(_mm_packus_epi16(low, high), turn));
  }
  return i;
}

#if defined(OVATIUM_FRAME_WIDE)
AVX2 inline __m256i Load32(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
AVX2 inline void Store32(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }
AVX2 inline __m256i Both(const void* p) { return _mm256_broadcastsi128_si256(Load(p)); }
AVX2 inline __m256i Halves(const void* low, const void* high) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(Load(low)), Load(high), 1);
}

// Eight colours, each twice.
AVX2 inline void Twice(uint32_t* out, __m256i p) {
  Store32(out, _mm256_permutevar8x32_epi32(p, _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3)));
  Store32(out + 8, _mm256_permutevar8x32_epi32(p, _mm256_setr_epi32(4, 4, 5, 5, 6, 6, 7, 7)));
}

// Thirty-two at a time: the shuffles and interleaves keep to each half of the registers,
// so the indices go in with their groups of four in the order 0, 2, 4, 6 | 1, 3, 5, 7,
// and each half's interleaved colours come out as eight in a row.
AVX2 int ShufflePixels32(const uint8_t planes[4][16], const uint8_t* in, int n, uint32_t* out, int repeat) {
  const __m256i blue = Both(planes[0]), green = Both(planes[1]), red = Both(planes[2]), top = Both(planes[3]);
  const __m256i low = _mm256_set1_epi8(15), order = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
  int x = 0;
  for (; x + 32 <= n; x += 32) {
    const __m256i i = _mm256_and_si256(_mm256_permutevar8x32_epi32(Load32(in + x), order), low);
    const __m256i b = _mm256_shuffle_epi8(blue, i), g = _mm256_shuffle_epi8(green, i);
    const __m256i r = _mm256_shuffle_epi8(red, i), t = _mm256_shuffle_epi8(top, i);
    const __m256i bg0 = _mm256_unpacklo_epi8(b, g), bg1 = _mm256_unpackhi_epi8(b, g);
    const __m256i rt0 = _mm256_unpacklo_epi8(r, t), rt1 = _mm256_unpackhi_epi8(r, t);
    const __m256i p0 = _mm256_unpacklo_epi16(bg0, rt0), p1 = _mm256_unpackhi_epi16(bg0, rt0);
    const __m256i p2 = _mm256_unpacklo_epi16(bg1, rt1), p3 = _mm256_unpackhi_epi16(bg1, rt1);
    uint32_t* at = out + x * repeat;
    if (repeat == 1) {
      Store32(at, p0);
      Store32(at + 8, p1);
      Store32(at + 16, p2);
      Store32(at + 24, p3);
    } else {
      Twice(at, p0);
      Twice(at + 16, p1);
      Twice(at + 32, p2);
      Twice(at + 48, p3);
    }
  }
  return x + ShufflePixels16(planes, in + x, n - x, out + x * repeat, repeat);
}

AVX2 inline void Colours(__m256i blue, __m256i green, __m256i red, __m256i& first, __m256i& second) {
  const __m256i bg = _mm256_or_si256(_mm256_srli_epi16(blue, 8),
                                     _mm256_and_si256(green, _mm256_set1_epi16(int16_t(0xFF00))));
  const __m256i r = _mm256_srli_epi16(red, 8), turn = _mm256_set1_epi32(0x808080);
  first = _mm256_xor_si256(_mm256_unpacklo_epi16(bg, r), turn);
  second = _mm256_xor_si256(_mm256_unpackhi_epi16(bg, r), turn);
}

// A block at a time, its halves in the halves of the registers. Unsplit, both halves
// read the same screen columns, and the halves' interleaves of columns 0-3 and 8-11 and
// of 4-7 and 12-15 are eight in a row; split, they are 0-3 | 8-11 and 4-7 | 12-15, to be
// put back together.
template <bool Split>
AVX2 void ConvertBlocks32(const FrameBlocks& f, const uint8_t* in, int from, int to, uint32_t* row) {
  const __m256i blue = Both(f.biased[0]), green = Both(f.biased[1]), red = Both(f.biased[2]);
  const __m256i low = _mm256_set1_epi8(15);
  const int16_t* base = f.base.data();
  const uint8_t *taps = f.taps.data(), *weights = f.weights.data();
  for (int block = from; block <= to; ++block) {
    const size_t at = size_t(block) * 32;
    const int16_t* b = base + block * 2;
    const __m256i screen = _mm256_and_si256(Split ? Halves(in + b[0], in + b[1]) : Both(in + b[0]), low);
    const __m256i i = _mm256_shuffle_epi8(screen, Load32(taps + at)), w = Load32(weights + at);
    __m256i p0, p1;
    Colours(_mm256_maddubs_epi16(w, _mm256_shuffle_epi8(blue, i)),
            _mm256_maddubs_epi16(w, _mm256_shuffle_epi8(green, i)),
            _mm256_maddubs_epi16(w, _mm256_shuffle_epi8(red, i)), p0, p1);
    if (Split) {
      Store32(row + block * 16, _mm256_permute2x128_si256(p0, p1, 0x20));
      Store32(row + block * 16 + 8, _mm256_permute2x128_si256(p0, p1, 0x31));
    } else {
      Store32(row + block * 16, p0);
      Store32(row + block * 16 + 8, p1);
    }
  }
}

AVX2 int MixRows32(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, int weight) {
  const __m256i w = _mm256_set1_epi16(int16_t((256 - weight) | weight << 8)), turn = _mm256_set1_epi8(-128);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i x = _mm256_xor_si256(Load32(a + i), turn), y = _mm256_xor_si256(Load32(b + i), turn);
    const __m256i low = _mm256_srli_epi16(_mm256_maddubs_epi16(w, _mm256_unpacklo_epi8(x, y)), 8);
    const __m256i high = _mm256_srli_epi16(_mm256_maddubs_epi16(w, _mm256_unpackhi_epi8(x, y)), 8);
    Store32(out + i, _mm256_xor_si256(_mm256_packus_epi16(low, high), turn));
  }
  return i;
}

AVX512 inline __m512i Load64(const void* p) { return _mm512_loadu_si512(p); }
AVX512 inline void Store64(void* p, __m512i v) { _mm512_storeu_si512(p, v); }
// (The masked forms, all lanes kept: the plain ones start from an undefined vector, which
// this compiler takes for an uninitialised one.)
AVX512 inline __m512i Four(__m128i v) { return _mm512_maskz_broadcast_i32x4(0xFFFF, v); }

AVX512 inline void Colours(__m512i blue, __m512i green, __m512i red, __m512i& first, __m512i& second) {
  const __m512i bg = _mm512_or_si512(_mm512_srli_epi16(blue, 8),
                                     _mm512_and_si512(green, _mm512_set1_epi16(int16_t(0xFF00))));
  const __m512i r = _mm512_srli_epi16(red, 8), turn = _mm512_set1_epi32(0x808080);
  first = _mm512_xor_si512(_mm512_unpacklo_epi16(bg, r), turn);
  second = _mm512_xor_si512(_mm512_unpackhi_epi16(bg, r), turn);
}

// Two blocks at a time, one in each half of the registers as the wide vectors take one;
// each block's groups of colours go back together. An odd last block is the wide
// vectors' own.
template <bool Split>
AVX512 void ConvertBlocks64(const FrameBlocks& f, const uint8_t* in, int from, int to, uint32_t* row) {
  const __m512i blue = Four(Load(f.biased[0])), green = Four(Load(f.biased[1]));
  const __m512i red = Four(Load(f.biased[2])), low = _mm512_set1_epi8(15);
  // Split, the groups of four in the halves of a block are 0-3 | 8-11 and 4-7 | 12-15.
  const __m512i first = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
  const __m512i second = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
  const int16_t* base = f.base.data();
  const uint8_t *taps = f.taps.data(), *weights = f.weights.data();
  int block = from;
  for (; block + 1 <= to; block += 2) {
    const size_t at = size_t(block) * 32;
    const int16_t* b = base + block * 2;
    const __m512i screen = _mm512_and_si512(
        Split ? _mm512_maskz_inserti64x4(0xFF, _mm512_castsi256_si512(Halves(in + b[0], in + b[1])),
                                         Halves(in + b[2], in + b[3]), 1)
              : _mm512_maskz_inserti64x4(0xFF, Four(Load(in + b[0])), Both(in + b[2]), 1),
        low);
    const __m512i i = _mm512_shuffle_epi8(screen, Load64(taps + at)), w = Load64(weights + at);
    __m512i p0, p1;
    Colours(_mm512_maddubs_epi16(w, _mm512_shuffle_epi8(blue, i)),
            _mm512_maddubs_epi16(w, _mm512_shuffle_epi8(green, i)),
            _mm512_maddubs_epi16(w, _mm512_shuffle_epi8(red, i)), p0, p1);
    if (Split) {
      Store64(row + block * 16, _mm512_permutex2var_epi64(p0, first, p1));
      Store64(row + block * 16 + 16, _mm512_permutex2var_epi64(p0, second, p1));
    } else {
      Store64(row + block * 16, _mm512_maskz_shuffle_i64x2(0xFF, p0, p1, _MM_SHUFFLE(1, 0, 1, 0)));
      Store64(row + block * 16 + 16, _mm512_maskz_shuffle_i64x2(0xFF, p0, p1, _MM_SHUFFLE(3, 2, 3, 2)));
    }
  }
  if (block == to) ConvertBlocks32<Split>(f, in, block, to, row);
}

AVX512 int MixRows64(uint32_t* out, const uint32_t* a, const uint32_t* b, int n, int weight) {
  const __m512i w = _mm512_set1_epi16(int16_t((256 - weight) | weight << 8)), turn = _mm512_set1_epi8(-128);
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i x = _mm512_xor_si512(Load64(a + i), turn), y = _mm512_xor_si512(Load64(b + i), turn);
    const __m512i low = _mm512_srli_epi16(_mm512_maddubs_epi16(w, _mm512_unpacklo_epi8(x, y)), 8);
    const __m512i high = _mm512_srli_epi16(_mm512_maddubs_epi16(w, _mm512_unpackhi_epi8(x, y)), 8);
    Store64(out + i, _mm512_xor_si512(_mm512_packus_epi16(low, high), turn));
  }
  return i;
}
#endif

}   // namespace
#endif

int ShufflePixels(FrameVectors vectors, const uint8_t planes[4][16], const uint8_t* in, int n, uint32_t* out,
                  int repeat) {
#if defined(OVATIUM_FRAME_WIDE)
  if (vectors >= FrameVectors::Wide) return ShufflePixels32(planes, in, n, out, repeat);
#endif
#if defined(OVATIUM_FRAME_SHUFFLES)
  if (vectors != FrameVectors::None) return ShufflePixels16(planes, in, n, out, repeat);
#endif
  (void)vectors, (void)planes, (void)in, (void)n, (void)out, (void)repeat;
  return 0;
}

void ConvertBlocks(FrameVectors vectors, const FrameBlocks& f, const uint8_t* in, int b0, int b1,
                   uint32_t* row) {
#if defined(OVATIUM_FRAME_WIDE)
  if (vectors == FrameVectors::Widest)
    return f.split ? ConvertBlocks64<true>(f, in, b0, b1, row) : ConvertBlocks64<false>(f, in, b0, b1, row);
  if (vectors == FrameVectors::Wide)
    return f.split ? ConvertBlocks32<true>(f, in, b0, b1, row) : ConvertBlocks32<false>(f, in, b0, b1, row);
#endif
#if defined(OVATIUM_FRAME_SHUFFLES)
  if (vectors != FrameVectors::None) return ConvertBlocks16(f, in, b0, b1, row);
#endif
  (void)vectors, (void)f, (void)in, (void)b0, (void)b1, (void)row;
}

int MixRowsVectors(FrameVectors vectors, uint32_t* out, const uint32_t* a, const uint32_t* b, int n,
                   int weight) {
  int i = 0;
#if defined(OVATIUM_FRAME_WIDE)
  if (vectors == FrameVectors::Widest) i = MixRows64(out, a, b, n, weight);
  if (vectors >= FrameVectors::Wide) i += MixRows32(out + i, a + i, b + i, n - i, weight);
#endif
#if defined(OVATIUM_FRAME_SHUFFLES)
  if (vectors != FrameVectors::None) i += MixRows16(out + i, a + i, b + i, n - i, weight);
#endif
  (void)vectors, (void)out, (void)a, (void)b, (void)n, (void)weight;
  return i;
}
