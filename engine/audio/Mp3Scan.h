#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// Walks the frames of an MP3 file without decoding them, to tell a whole file from one cut
// short or damaged: decoders play what they can of such a file and say nothing the game sees.
// An ID3v2 tag at the start and an ID3v1 tag at the end are skipped. A file cut exactly at a
// frame boundary cannot be told from a shorter whole one.
class Mp3Scan {
public:
    // "" for a file whose frames run whole to its end, otherwise what is wrong ("the last
    // frame is cut short: ...", "no MPEG audio frame at byte N of M", "no audio frames").
    static std::string findDamage(const std::vector<uint8_t>& bytes);
};

}  // namespace tw
