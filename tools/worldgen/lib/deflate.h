#pragma once
// Zlib streams for the PNG writer and reader: a small LZ77 compressor with the fixed Huffman
// code, and a complete inflater (stored, fixed and dynamic blocks) for checking any PNG.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace worldgen {

// Compresses `data` into a zlib stream (header, deflate blocks, Adler-32).
std::string ZlibCompress(std::string_view data);

// Decompresses a zlib stream; nothing when the stream is damaged or would exceed `max_out`
// bytes. Never reads outside `stream`.
std::optional<std::string> ZlibDecompress(std::string_view stream, size_t max_out);

// CRC-32 as PNG chunks use it, continuing from `crc` (start with 0).
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

// Adler-32 of `bytes`.
uint32_t Adler32(std::string_view bytes);

}  // namespace worldgen
