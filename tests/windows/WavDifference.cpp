// Compares two 32-bit float WAV files sample by sample and prints the largest
// difference. Exits with 0 when both hold the same channels, rate and length
// and no sample differs by more than the tolerance, 1 otherwise, 2 on misuse.
//
//   wav-difference A.wav B.wav TOLERANCE
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// One file's format and its samples as stored, with the channels interleaved frame by frame.
struct FloatWav
{
    int channels = 0;
    std::uint32_t sampleRate = 0;
    std::vector<float> samples; // interleaved
};

// Reads size bytes as a little-endian unsigned number by folding from the last byte down; the
// bytes 0x10 0x27 give 0x2710.
std::uint32_t readLittleEndian (const unsigned char* bytes, int size)
{
    std::uint32_t value = 0;
    for (int i = size; --i >= 0;)
        value = (value << 8) | bytes[i];
    return value;
}

bool readFloatWav (const char* path, FloatWav& wav, std::string& error)
{
    std::ifstream stream (path, std::ios::binary);
    // The whole file is read into memory; a file that cannot be opened gives no bytes and so fails
    // the check below.
    const std::vector<unsigned char> bytes ((std::istreambuf_iterator<char> (stream)), std::istreambuf_iterator<char>());

    if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
    {
        error = std::string (path) + " is not a WAV file";
        return false;
    }

    constexpr std::uint32_t pcmFloat = 3, extensible = 0xfffe;
    bool haveFormat = false;

    // Walks the chunks that follow the 12-byte RIFF header; a chunk that claims more bytes than
    // remain ends the walk.
    for (std::size_t pos = 12; pos + 8 <= bytes.size();)
    {
        const auto* chunk = bytes.data() + pos;
        const auto size = readLittleEndian (chunk + 4, 4);
        const auto* body = chunk + 8;

        if (pos + 8 + size > bytes.size())
            break;

        if (std::memcmp (chunk, "fmt ", 4) == 0 && size >= 16)
        {
            auto format = readLittleEndian (body, 2);
            // For the extensible format the real format code sits in the sub-format, 24 bytes into
            // the body.
            if (format == extensible && size >= 26)
                format = readLittleEndian (body + 24, 2); // the sub-format's first two bytes

            wav.channels = (int) readLittleEndian (body + 2, 2);
            wav.sampleRate = readLittleEndian (body + 4, 4);
            const auto bits = readLittleEndian (body + 14, 2);
            // The first fmt chunk that does not describe 32-bit float samples ends reading with an
            // error.
            haveFormat = format == pcmFloat && bits == 32 && wav.channels > 0;

            if (!haveFormat)
            {
                error = std::string (path) + " does not hold 32-bit float samples";
                return false;
            }
        }
        else if (std::memcmp (chunk, "data", 4) == 0 && haveFormat)
        {
            // Trailing bytes short of a whole float are dropped, and the bytes are copied
            // unchanged, so they are read in the machine's own byte order. A data chunk met before
            // any fmt chunk is skipped.
            wav.samples.resize (size / sizeof (float));
            std::memcpy (wav.samples.data(), body, wav.samples.size() * sizeof (float));
            return true;
        }

        // Chunks are padded to an even length, so a 7-byte chunk moves pos on by 16.
        pos += 8 + size + (size & 1);
    }

    error = std::string (path) + " has no float sample data";
    return false;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 4)
    {
        std::fprintf (stderr, "usage: wav-difference A.wav B.wav TOLERANCE\n");
        return 2;
    }

    FloatWav a, b;
    std::string error;

    // When the first file fails, the second is not read and error names the first.
    if (!readFloatWav (argv[1], a, error) || !readFloatWav (argv[2], b, error))
    {
        std::fprintf (stderr, "wav-difference: %s\n", error.c_str());
        return 1;
    }

    if (a.channels != b.channels || a.sampleRate != b.sampleRate || a.samples.size() != b.samples.size())
    {
        std::printf ("the files differ in shape: %d and %d channels, %u and %u Hz, %zu and %zu samples\n",
                     a.channels,
                     b.channels,
                     a.sampleRate,
                     b.sampleRate,
                     a.samples.size(),
                     b.samples.size());
        return 1;
    }

    // Text that is not a number gives 0, so then only identical samples pass.
    const auto tolerance = std::strtod (argv[3], nullptr);
    double largest = 0.0;
    std::size_t where = 0, differing = 0;

    for (std::size_t i = 0; i < a.samples.size(); ++i)
    {
        const auto x = (double) a.samples[i], y = (double) b.samples[i];
        // Two NaNs at the same place count as equal.
        auto difference = std::isnan (x) && std::isnan (y) ? 0.0 : std::abs (x - y);

        // A NaN on one side only is as far off as a sample can be.
        if (std::isnan (difference))
            difference = INFINITY;

        if (difference > 0.0)
            ++differing;

        // The strict comparison keeps the first sample that has the largest difference.
        if (difference > largest)
        {
            largest = difference;
            where = i;
        }
    }

    // where is an interleaved index: with 2 channels, index 7 is channel 1 of sample 3.
    const auto frames = a.samples.size() / (std::size_t) a.channels;
    std::printf ("max difference %.3g (channel %zu, sample %zu: %.9g and %.9g); %zu of %zu samples differ; %zu frames\n",
                 largest,
                 where % (std::size_t) a.channels,
                 where / (std::size_t) a.channels,
                 a.samples.empty() ? 0.0 : (double) a.samples[where],
                 b.samples.empty() ? 0.0 : (double) b.samples[where],
                 differing,
                 a.samples.size(),
                 frames);

    // An infinite difference from a one-sided NaN fails any finite tolerance.
    return largest <= tolerance ? 0 : 1;
}
