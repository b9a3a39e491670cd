/*
 * Turns encoded input into plain bytes in two independent steps: text to bytes, and compressed
 * bytes to their expanded form. Both build a local buffer and hand it over only on success, so a
 * caller gets no partial result from a failed decode.
 */
#include "engine/codec.h"

#include <zlib.h>

#include <array>

namespace engine {

std::optional<Bytes> base64Decode(std::string_view text) {
    static constexpr auto table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            t[static_cast<unsigned char>(alphabet[i])] = i;
        return t;
    }();
    Bytes out;
    out.reserve(text.size() * 3 / 4);
    // acc collects six bits per character and bits counts those not yet written out. For "TWFu", T
    // (19) and W (22) give 1238 with 12 bits; shifting right by 4 yields 77, 'M', and 4 bits stay
    // for the next byte. Older high bits simply shift out of the unsigned value.
    unsigned acc = 0;
    int bits = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
            continue;
        // Padding ends decoding, so nothing after it is checked. Fewer than eight leftover bits
        // are dropped, which also lets unpadded text through.
        if (c == '=')
            break;
        const int v = table[c];
        if (v < 0)
            return std::nullopt;
        acc = (acc << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFFu));
        }
    }
    return out;
}

std::optional<Bytes> inflateBytes(std::span<const std::uint8_t> input, std::string* error,
                                  size_t maxOutput) {
    z_stream zs{};
    // 15 window bits + 32: accept both zlib and gzip headers.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) {
        if (error)
            *error = "inflateInit failed";
        return std::nullopt;
    }
    Bytes out;
    std::array<std::uint8_t, 64 * 1024> chunk{};
    zs.next_in = const_cast<Bytef*>(input.data());
    zs.avail_in = static_cast<uInt>(input.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            if (error)
                *error = zs.msg
                             ? zs.msg
                             : (rc == Z_BUF_ERROR ? "unexpected end of stream" : "inflate error");
            inflateEnd(&zs);
            return std::nullopt;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - zs.avail_out));
        // Checked after each chunk, so the buffer passes the limit by at most one chunk (64 KiB)
        // before the call gives up.
        if (out.size() > maxOutput) {
            if (error)
                *error = "output too large";
            inflateEnd(&zs);
            return std::nullopt;
        }
        // With input used up and room left in the chunk, another call could make no progress: the
        // stream is cut short. A full chunk is different, because zlib may still hold output, so
        // the loop goes round again.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            if (error)
                *error = "unexpected end of stream";
            inflateEnd(&zs);
            return std::nullopt;
        }
    }
    inflateEnd(&zs);
    return out;
}

}  // namespace engine
