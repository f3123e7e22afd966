// Zlib compression for the PNG writer, and a bounds-checked inflater for the data check.
#include "deflate.h"

#include <algorithm>
#include <array>
#include <vector>

namespace worldgen {
namespace {

// The four tables run in parallel pairs: the index is the length symbol minus 257, or the distance
// symbol itself. The base is the smallest value of that symbol, and the extra bits are added to
// it. Length 258 has an entry of its own without extra bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,
                                             15, 17, 19, 23, 27, 31, 35, 43, 51,  59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistBase = {1,    2,    3,    4,    5,    7,     9,     13,
                                           17,   25,   33,   49,   65,   97,    129,   193,
                                           257,  385,  513,  769,  1025, 1537,  2049,  3073,
                                           4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Collects bits in acc_ from the lowest end and moves full bytes to out_. Fewer than 8 bits are
// pending between calls.
class BitWriter {
 public:
  // `bits` must have nothing set above `count`, because stray high bits would be merged into
  // whatever is written next.
  void Put(uint32_t bits, int count) {
    acc_ |= static_cast<uint64_t>(bits) << used_;
    used_ += count;
    while (used_ >= 8) {
      out_.push_back(static_cast<char>(acc_ & 0xFF));
      acc_ >>= 8;
      used_ -= 8;
    }
  }
  // Huffman codes are sent most significant bit first.
  void PutCode(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Put(reversed, length);
  }
  std::string Finish() {
    // The last partial byte is padded with zero bits.
    if (used_ > 0) out_.push_back(static_cast<char>(acc_ & 0xFF));
    acc_ = 0;
    used_ = 0;
    return std::move(out_);
  }

 private:
  std::string out_;
  uint64_t acc_ = 0;
  int used_ = 0;
};

// The four ranges are the fixed code of the Deflate format. Literal 65 becomes 0x71 in 8 bits, and
// the end marker 256 becomes seven zero bits.
void PutFixedLiteral(BitWriter& w, int symbol) {
  if (symbol < 144) w.PutCode(0x30 + symbol, 8);
  else if (symbol < 256) w.PutCode(0x190 + symbol - 144, 9);
  else if (symbol < 280) w.PutCode(symbol - 256, 7);
  else w.PutCode(0xC0 + symbol - 280, 8);
}

// Picks the largest base not above the value and sends the rest as plain extra bits. Length 20
// gives li 12, symbol 269 and extra 1 in 2 bits; distance 100 gives di 13 and extra 3 in 5 bits.
// Length must be 3 to 258 and distance 1 to 32768.
void PutMatch(BitWriter& w, int length, int distance) {
  int li = 28;
  while (kLengthBase[li] > length) --li;
  PutFixedLiteral(w, 257 + li);
  if (kLengthExtra[li] > 0) w.Put(length - kLengthBase[li], kLengthExtra[li]);
  int di = 29;
  while (kDistBase[di] > distance) --di;
  w.PutCode(di, 5);
  if (kDistExtra[di] > 0) w.Put(distance - kDistBase[di], kDistExtra[di]);
}

constexpr int kWindow = 32768;
constexpr int kHashBits = 15;
// Limits how many earlier positions are tried per byte, trading some compression for bounded
// search time on repetitive data.
constexpr int kMaxChain = 48;

uint32_t Hash3(const unsigned char* p) {
  return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & ((1u << kHashBits) - 1);
}

// Greedy matching in a single block. `head` holds the latest position for each hash and `prev`
// links each position to the one before it with the same hash, so a search runs from near to far.
// Empty input still yields the block header and end marker.
std::string DeflateFixed(std::string_view data) {
  BitWriter w;
  w.Put(1, 1);  // final block
  w.Put(1, 2);  // fixed Huffman code
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  const int n = static_cast<int>(data.size());
  std::vector<int> head(1u << kHashBits, -1);
  std::vector<int> prev(n > 0 ? n : 1, -1);
  auto insert = [&](int i) {
    // The hash needs three bytes, so the last two positions are never entered.
    if (i + 2 >= n) return;
    const uint32_t h = Hash3(p + i);
    prev[i] = head[h];
    head[h] = i;
  };
  int i = 0;
  while (i < n) {
    int best_len = 0;
    int best_dist = 0;
    if (i + 2 < n) {
      // Position i is not in the chain yet, so each candidate lies before it and the distance is
      // at least 1.
      int cand = head[Hash3(p + i)];
      const int max_len = std::min(258, n - i);
      for (int chain = 0; cand >= 0 && i - cand <= kWindow && chain < kMaxChain; ++chain) {
        // Bytes are compared directly because different triples can share a hash. The match may
        // run past i into itself, which the decoder reproduces by copying byte by byte.
        int len = 0;
        while (len < max_len && p[cand + len] == p[i + len]) ++len;
        // Strictly greater keeps the nearest candidate among equal lengths, and a short distance
        // never needs more extra bits.
        if (len > best_len) {
          best_len = len;
          best_dist = i - cand;
          if (len == max_len) break;
        }
        cand = prev[cand];
      }
    }
    if (best_len >= 3) {
      PutMatch(w, best_len, best_dist);
      // Positions inside the match are entered as well, so later matches can start there.
      for (int k = 0; k < best_len; ++k) insert(i + k);
      i += best_len;
    } else {
      PutFixedLiteral(w, p[i]);
      insert(i);
      ++i;
    }
  }
  PutFixedLiteral(w, 256);
  return w.Finish();
}

// --- inflate ---------------------------------------------------------------------------------

class BitReader {
 public:
  explicit BitReader(std::string_view s) : s_(s) {}
  // False when the data ran out.
  bool Get(int count, uint32_t& out) {
    // A count of 0 succeeds with value 0, which symbols without extra bits rely on. Bits arrive
    // lowest first, matching BitWriter::Put.
    out = 0;
    for (int i = 0; i < count; ++i) {
      if (byte_ >= s_.size()) return false;
      const uint32_t bit = (static_cast<unsigned char>(s_[byte_]) >> bit_) & 1u;
      out |= bit << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++byte_;
      }
    }
    return true;
  }
  void AlignToByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++byte_;
    }
  }
  size_t BytePos() const { return byte_; }
  void SkipBytes(size_t n) { byte_ += n; }
  std::string_view Data() const { return s_; }

 private:
  std::string_view s_;
  size_t byte_ = 0;
  int bit_ = 0;
};

// Canonical Huffman decoding table (counts per length, symbols in code order).
struct Huffman {
  std::array<int, 16> count{};
  std::vector<int> symbol;
};

// Turns code lengths into the count and symbol tables that Decode walks. Lengths {2, 1, 3, 3} give
// the symbol order 1, 0, 2, 3 with codes 0, 10, 110 and 111. Length 0 means the symbol is unused.
bool BuildHuffman(Huffman& h, const int* lengths, int n) {
  h.count.fill(0);
  for (int i = 0; i < n; ++i) {
    if (lengths[i] < 0 || lengths[i] > 15) return false;
    h.count[lengths[i]]++;
  }
  h.count[0] = 0;
  int left = 1;
  for (int len = 1; len < 16; ++len) {
    left <<= 1;
    left -= h.count[len];
    // Too many codes are refused, but leftover code space is accepted: the fixed distance table
    // uses just 30 of 32 codes. Decode answers -1 for an unassigned code.
    if (left < 0) return false;  // over-subscribed
  }
  std::array<int, 16> offs{};
  for (int len = 1; len < 15; ++len) offs[len + 1] = offs[len] + h.count[len];
  h.symbol.assign(n, 0);
  for (int i = 0; i < n; ++i)
    if (lengths[i] != 0) h.symbol[offs[lengths[i]]++] = i;
  return true;
}

// Reads one bit at a time; `first` is the first code of the current length and `index` the place
// of its symbol. With the codes 0, 10, 110 and 111, the bits 1, 1, 0 reach length 3 with code 6,
// first 6 and index 2, so symbol[2] is returned. -1 means the data ended or no code matched.
int Decode(BitReader& br, const Huffman& h) {
  int code = 0, first = 0, index = 0;
  for (int len = 1; len < 16; ++len) {
    uint32_t bit = 0;
    if (!br.Get(1, bit)) return -1;
    code |= static_cast<int>(bit);
    const int count = h.count[len];
    if (code - count < first) {
      const int k = index + (code - first);
      if (k < 0 || k >= static_cast<int>(h.symbol.size())) return -1;
      return h.symbol[k];
    }
    index += count;
    first += count;
    first <<= 1;
    code <<= 1;
  }
  return -1;
}

// `out` carries over from block to block, so a distance may reach back into earlier blocks.
// Returns true only at the end marker 256.
bool InflateCodes(BitReader& br, std::string& out, const Huffman& lit, const Huffman& dist,
                  size_t max_out) {
  for (;;) {
    const int sym = Decode(br, lit);
    if (sym < 0) return false;
    if (sym < 256) {
      if (out.size() >= max_out) return false;
      out.push_back(static_cast<char>(sym));
      continue;
    }
    if (sym == 256) return true;
    const int li = sym - 257;
    // The fixed table also assigns codes to symbols 286 and 287, which have no length entry.
    if (li >= 29) return false;
    uint32_t extra = 0;
    if (!br.Get(kLengthExtra[li], extra)) return false;
    const size_t len = kLengthBase[li] + extra;
    const int di = Decode(br, dist);
    if (di < 0 || di >= 30) return false;
    if (!br.Get(kDistExtra[di], extra)) return false;
    const size_t d = kDistBase[di] + extra;
    // Checked before copying: the distance must not reach before the start of the output, and the
    // result must stay within max_out.
    if (d > out.size() || out.size() + len > max_out) return false;
    // Copying bytewise lets source and target overlap: distance 1 with length 5 repeats the last
    // byte five times.
    for (size_t k = 0; k < len; ++k) out.push_back(out[out.size() - d]);
  }
}

bool InflateStored(BitReader& br, std::string& out, size_t max_out) {
  br.AlignToByte();
  const std::string_view s = br.Data();
  const size_t at = br.BytePos();
  if (at + 4 > s.size()) return false;
  auto u8 = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(s[k])); };
  const unsigned len = u8(at) | (u8(at + 1) << 8);
  const unsigned nlen = u8(at + 2) | (u8(at + 3) << 8);
  // The length is stored twice, the second time with its bits inverted: 5 appears as 05 00 FA FF.
  if ((len ^ 0xFFFFu) != nlen) return false;
  if (at + 4 + len > s.size() || out.size() + len > max_out) return false;
  out.append(s.substr(at + 4, len));
  br.SkipBytes(4 + len);
  return true;
}

bool FixedTables(Huffman& lit, Huffman& dist) {
  int lengths[288];
  for (int i = 0; i < 144; ++i) lengths[i] = 8;
  for (int i = 144; i < 256; ++i) lengths[i] = 9;
  for (int i = 256; i < 280; ++i) lengths[i] = 7;
  for (int i = 280; i < 288; ++i) lengths[i] = 8;
  // All 288 symbols are needed to make the literal code complete, even though the last two are
  // refused while decoding.
  if (!BuildHuffman(lit, lengths, 288)) return false;
  for (int i = 0; i < 30; ++i) lengths[i] = 5;
  return BuildHuffman(dist, lengths, 30);
}

bool DynamicTables(BitReader& br, Huffman& lit, Huffman& dist) {
  static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  uint32_t nlen = 0, ndist = 0, ncode = 0;
  if (!br.Get(5, nlen) || !br.Get(5, ndist) || !br.Get(4, ncode)) return false;
  nlen += 257;
  ndist += 1;
  ncode += 4;
  if (nlen > 286 || ndist > 30) return false;
  // Large enough for 286 + 30 = 316 entries. It first holds the 19 lengths of the helper code,
  // which are overwritten once `lencode` has been built from them.
  int lengths[320] = {};
  for (uint32_t i = 0; i < ncode; ++i) {
    uint32_t v = 0;
    if (!br.Get(3, v)) return false;
    lengths[kOrder[i]] = static_cast<int>(v);
  }
  Huffman lencode;
  if (!BuildHuffman(lencode, lengths, 19)) return false;
  uint32_t index = 0;
  // Literal and distance lengths form one sequence, so a repeat may cross from the first group
  // into the second. Symbols below 16 are lengths, 16 repeats the previous one 3 to 6 times, and
  // 17 and 18 write runs of 3 to 10 and 11 to 138 zeros.
  while (index < nlen + ndist) {
    const int sym = Decode(br, lencode);
    if (sym < 0) return false;
    if (sym < 16) {
      lengths[index++] = sym;
      continue;
    }
    int value = 0;
    uint32_t repeat = 0;
    if (sym == 16) {
      if (index == 0) return false;
      value = lengths[index - 1];
      if (!br.Get(2, repeat)) return false;
      repeat += 3;
    } else if (sym == 17) {
      if (!br.Get(3, repeat)) return false;
      repeat += 3;
    } else {
      if (!br.Get(7, repeat)) return false;
      repeat += 11;
    }
    if (index + repeat > nlen + ndist) return false;
    while (repeat-- > 0) lengths[index++] = value;
  }
  // Without a code for the end marker the block could never finish.
  if (lengths[256] == 0) return false;
  return BuildHuffman(lit, lengths, static_cast<int>(nlen)) &&
         BuildHuffman(dist, lengths + nlen, static_cast<int>(ndist));
}

}  // namespace

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
  // Inverting on entry and exit allows chaining: passing the result for one piece as `crc` for the
  // next gives the checksum of both joined.
  crc = ~crc;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t Adler32(std::string_view bytes) {
  uint32_t a = 1, b = 0;
  for (unsigned char c : bytes) {
    // Reducing at every byte keeps both sums below 65521, so they fit the two 16-bit halves. The
    // single byte 0x61 gives 0x00620062, and empty input gives 1.
    a = (a + c) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::string ZlibCompress(std::string_view data) {
  std::string out;
  // The two header bytes announce Deflate with a 32 KB window, and as a 16-bit number 0x7801 is
  // divisible by 31, as zlib requires.
  out.push_back(static_cast<char>(0x78));
  out.push_back(static_cast<char>(0x01));
  out += DeflateFixed(data);
  const uint32_t adler = Adler32(data);
  // The checksum covers the uncompressed data and is stored highest byte first, unlike the bit
  // order of the Deflate data.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((adler >> shift) & 0xFF));
  return out;
}

std::optional<std::string> ZlibDecompress(std::string_view stream, size_t max_out) {
  // Two header bytes and four checksum bytes are the least a stream can have.
  if (stream.size() < 6) return std::nullopt;
  const unsigned cmf = static_cast<unsigned char>(stream[0]);
  const unsigned flg = static_cast<unsigned char>(stream[1]);
  // Refuses methods other than Deflate, a header that fails the divisibility check, and streams
  // that need a preset dictionary.
  if ((cmf & 0x0F) != 8 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20) != 0) return std::nullopt;
  BitReader br(stream.substr(2));
  std::string out;
  for (;;) {
    uint32_t last = 0, type = 0;
    if (!br.Get(1, last) || !br.Get(2, type)) return std::nullopt;
    bool ok = false;
    if (type == 0) {
      ok = InflateStored(br, out, max_out);
    } else if (type == 1 || type == 2) {
      Huffman lit, dist;
      ok = (type == 1 ? FixedTables(lit, dist) : DynamicTables(br, lit, dist)) &&
           InflateCodes(br, out, lit, dist, max_out);
    }
    // Exceeding max_out ends here as well: the caller gets no value rather than a shortened
    // result.
    if (!ok) return std::nullopt;
    if (last) break;
  }
  br.AlignToByte();
  // The reader started after the header, so its position is shifted by 2 to index the whole
  // stream. Bytes after the checksum are ignored.
  const size_t at = 2 + br.BytePos();
  if (at + 4 > stream.size()) return std::nullopt;
  uint32_t adler = 0;
  for (int k = 0; k < 4; ++k) adler = (adler << 8) | static_cast<unsigned char>(stream[at + k]);
  if (adler != Adler32(out)) return std::nullopt;
  return out;
}

}  // namespace worldgen
