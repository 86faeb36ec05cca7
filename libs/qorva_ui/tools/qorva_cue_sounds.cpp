// Writes the library's two feedback sounds as 16-bit mono WAV files: a short click and a
// two-note alert. Usage: qorva_cue_sounds OUTPUT_DIR

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Each sound is built in memory as samples of type double, with addTone() mixing tones on top of
// one another, and writeWav() then turns them into a 44-byte header and 16-bit values. Both sounds
// are computed before the first file is opened, and the alert is not written when the click fails.
// kRate fixes the sample counts as well as the rate in the header, so changing it keeps pitch and
// length.
constexpr int kRate = 22050;

void put16(std::ofstream& out, std::uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((v >> (8 * i)) & 0xFF);
        out.write(&c, 1);
    }
}

bool writeWav(const std::string& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out)
        return false;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own eight leading bytes: 36 header bytes plus the data. The
    // click has 396 samples, so 792 data bytes and 828 here.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, kRate);
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (double s : samples) {
        const double clamped = s < -1.0 ? -1.0 : (s > 1.0 ? 1.0 : s);
        // Scaling to 32000 keeps a clamped sample within 16 bits. The step through int16_t keeps
        // the sign: -1.0 becomes -32000, stored as 0x8300.
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32000.0))));
    }
    return static_cast<bool>(out);
}

// A tone with a quick attack and an exponential decay.
void addTone(std::vector<double>& samples, std::size_t start, double seconds, double frequency,
             double amplitude, double decay) {
    const auto count = static_cast<std::size_t>(seconds * kRate);
    // Only ever grows the buffer, with silence, so a later tone can overlap an earlier one.
    if (samples.size() < start + count)
        samples.resize(start + count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Rises from 0 to 1 within 2 ms, about 44 samples, so the tone does not start with a jump.
        const double attack = std::min(1.0, t / 0.002);
        const double envelope = attack * std::exp(-t * decay);
        samples[start + i] += amplitude * envelope * std::sin(2.0 * std::numbers::pi * frequency * t);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];

    std::vector<double> click;
    addTone(click, 0, 0.018, 2200.0, 0.55, 260.0);
    addTone(click, 0, 0.018, 3300.0, 0.20, 340.0);

    std::vector<double> alert;
    addTone(alert, 0, 0.16, 880.0, 0.45, 14.0);
    addTone(alert, static_cast<std::size_t>(0.13 * kRate), 0.22, 660.0, 0.45, 11.0);

    if (!writeWav(dir + "/click.wav", click) || !writeWav(dir + "/alert.wav", alert)) {
        std::fprintf(stderr, "qorva_cue_sounds: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
