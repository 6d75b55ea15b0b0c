// The game's sounds, synthesised from oscillators and envelopes and encoded to MP3.

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

namespace {

constexpr int kRate = 44100;

using Samples = std::vector<float>;

// MIDI note 69 is A at 440 Hz and each 12 steps double the frequency, so 60 gives about 261.6 Hz
// and 81 gives 880 Hz.
double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double sine(double p) { return std::sin(2 * std::numbers::pi * p); }
double triangle(double p) {
    const double f = p - std::floor(p);
    return 4 * std::fabs(f - 0.5) - 1;
}
double softSquare(double p) { return std::tanh(3 * std::sin(2 * std::numbers::pi * p)); }
double bell(double p) {
    return 0.7 * std::sin(2 * std::numbers::pi * p) + 0.2 * std::sin(2 * std::numbers::pi * p * 2.76) +
           0.1 * std::sin(2 * std::numbers::pi * p * 5.4);
}
double pad(double p) {
    return 0.6 * std::sin(2 * std::numbers::pi * p) + 0.25 * std::sin(2 * std::numbers::pi * p * 2) +
           0.15 * std::sin(2 * std::numbers::pi * p * 3);
}

// A waveform: periodic ones are read from a table (synthesis stays fast), the bell's
// inharmonic partials are computed.
struct Wave {
    double (*shape)(double);
    // Set this only for shapes where p and p + 1 give the same value, since the table covers
    // phases 0 to 1 and nothing else.
    bool periodic;
};
constexpr int kTableSize = 4096;
// Builds the table on the first request for a shape and finds it again by function pointer. A new
// shape can make the outer vector grow and move its entries, so a returned reference must not be
// kept across a call that adds one; addTone fetches it once per tone and is done with it on
// return. Nothing locks the cache, so calls must stay on one thread.
const std::vector<float>& tableOf(double (*shape)(double)) {
    static std::vector<std::pair<double (*)(double), std::vector<float>>> tables;
    for (auto& [f, t] : tables) {
        if (f == shape) return t;
    }
    // One entry more than the table size, so that interpolating from the last slot, 4095, can
    // still read slot 4096.
    std::vector<float> t(kTableSize + 1);
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(shape(double(i) / kTableSize));
    tables.emplace_back(shape, std::move(t));
    return tables.back().second;
}

// A tone added into `out` at `start` seconds: the envelope is an attack and an exponential
// decay; frequency may glide linearly. With `wrap`, samples past the end land at the start.
void addTone(Samples& out, double start, double length, double hzFrom, double hzTo, double gain, double attack,
             double decay, Wave wave, bool wrap = false) {
    const int first = static_cast<int>(start * kRate);
    const int count = static_cast<int>(length * kRate);
    const std::vector<float>* table = wave.periodic ? &tableOf(wave.shape) : nullptr;
    // The level falls to 1/e, about 37 %, every `decay` seconds. With decay = 0.12 that takes 5292
    // samples, each multiplied by exp(-1/5292).
    const double decayStep = std::exp(-1.0 / (decay * kRate));
    double phase = 0, env = 1.0;
    const int size = static_cast<int>(out.size());
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double hz = hzFrom + (hzTo - hzFrom) * (t / length);
        // Phase is summed sample by sample instead of computed as hz * t, so a gliding frequency
        // bends the pitch without phase jumps.
        phase += hz / kRate;
        // Keeps the phase below 1, which bounds the table index k to 4095.
        if (phase >= 1.0) phase -= std::floor(phase);
        double level;
        if (t < attack) {
            level = t / attack;
        } else {
            // The decay starts only when the attack is over; env is still 1 then, so it meets the
            // top of the ramp.
            level = env;
            env *= decayStep;
        }
        // Fade the last 10 ms so nothing clicks.
        const double tail = length - t;
        // This multiplies the envelope rather than replacing it: 5 ms before the end the level is
        // halved.
        if (tail < 0.01) level *= tail / 0.01;
        double value;
        if (table) {
            const double x = phase * kTableSize;
            const int k = static_cast<int>(x);
            value = (*table)[k] + ((*table)[k + 1] - (*table)[k]) * (x - k);
        } else {
            value = wave.shape(phase);
        }
        int index = first + i;
        // Needs a non-empty buffer, as size is the divisor.
        if (wrap) index %= size;
        // Tones are mixed by adding. Without wrap, samples beyond the buffer are dropped, and the
        // closing fade with them, so a tone should end inside its buffer.
        if (index >= 0 && index < size) out[index] += static_cast<float>(gain * level * value);
    }
}

const Wave kSine{sine, true}, kTriangle{triangle, true}, kSoftSquare{softSquare, true}, kPad{pad, true},
    kBell{bell, false};

// Scales to a peak of `peak` and applies a gentle one-pole low-pass.
void finish(Samples& s, double peak, double smoothing = 0.0) {
    if (smoothing > 0) {
        float y = 0;
        for (float& v : s) {
            // Each output moves (1 - smoothing) of the way to the input: 0.35 moves 65 %, 0.6 only
            // 40 % and sounds duller. At 1 nothing would get through.
            y += static_cast<float>((1 - smoothing)) * (v - y);
            v = y;
        }
    }
    // The peak is measured after the filter, because filtering lowers it. Since the whole buffer
    // is then scaled to `peak`, the gains passed to addTone only set the balance between tones,
    // not the final loudness.
    float maxAbs = 0;
    for (float v : s) maxAbs = std::max(maxAbs, std::fabs(v));
    // A silent buffer stays silent instead of being divided by zero.
    if (maxAbs > 0) {
        for (float& v : s) v = static_cast<float>(v / maxAbs * peak);
    }
}

// Calm looping music: a I-vi-IV-V progression in C with soft pads, a bass and an arpeggio;
// tails wrap to the start so the loop joins without a gap.
Samples music() {
    const double beat = 60.0 / 84.0;  // 84 bpm
    const double bar = 4 * beat;
    const int bars = 12;
    // Exactly 12 bars, about 34.3 s, with no room for tails: the last bar's pads run 0.8 s past
    // the end and wrap into the first bar.
    Samples s(static_cast<size_t>(bars * bar * kRate), 0.f);
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Each bass note is its chord's root an octave down, for example 60 becomes 48.
    const int bassNotes[4] = {48, 45, 41, 43};
    for (int b = 0; b < bars; ++b) {
        const int c = b % 4;
        const double t0 = b * bar;
        for (int n = 0; n < 3; ++n) {
            // Two copies 1.6 Hz apart beat slowly against each other, which makes the pad swell.
            for (double detune : {-0.8, 0.8}) {
                const double hz = noteHz(chords[c][n]) + detune;
                addTone(s, t0, bar + 0.8, hz, hz, 0.05, 0.6, 1.6, kPad, true);
            }
        }
        addTone(s, t0, bar, noteHz(bassNotes[c]), noteHz(bassNotes[c]), 0.16, 0.02, 1.2, kSine, true);
        // Seven semitones up is the fifth, played over the second half of the bar.
        addTone(s, t0 + 2 * beat, 2 * beat, noteHz(bassNotes[c] + 7), noteHz(bassNotes[c] + 7), 0.10, 0.02, 0.8, kSine,
                true);
        // Arpeggio in eighths, up and down the chord an octave higher.
        const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int k = 0; k < 8; ++k) {
            // In odd bars the sixth eighth jumps one more octave: in bar 1, 64 becomes 88 instead
            // of 76.
            const int note = chords[c][pattern[k]] + 12 + (k == 5 && b % 2 ? 12 : 0);
            addTone(s, t0 + k * beat / 2, 0.9, noteHz(note), noteHz(note), 0.085, 0.005, 0.28, kTriangle, true);
        }
        // A bell melody note every other bar.
        if (b % 2 == 1) {
            const int melody[6] = {76, 72, 77, 74, 79, 76};
            // Odd bars 1 to 11 give b / 2 = 0 to 5, so each melody note sounds once per loop.
            const int note = melody[(b / 2) % 6];
            addTone(s, t0 + beat, 1.6, noteHz(note), noteHz(note), 0.06, 0.01, 0.6, kBell, true);
        }
    }
    finish(s, 0.55, 0.35);
    return s;
}

// Silent buffer to mix into. It has to be long enough for the latest tone to end, since addTone
// cuts off what does not fit.
Samples effect(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.f); }

Samples tapButton() {
    Samples s = effect(0.12);
    addTone(s, 0, 0.12, 1400, 700, 1.0, 0.002, 0.025, kSine);
    addTone(s, 0, 0.05, 2800, 2000, 0.25, 0.001, 0.01, kTriangle);
    finish(s, 0.7);
    return s;
}

// Two bells a fifth apart; the second enters 80 ms later, while the first still rings.
Samples tapCorrect() {
    Samples s = effect(0.6);
    addTone(s, 0.00, 0.5, noteHz(88), noteHz(88), 0.8, 0.003, 0.12, kBell);
    addTone(s, 0.08, 0.5, noteHz(95), noteHz(95), 0.8, 0.003, 0.16, kBell);
    finish(s, 0.75);
    return s;
}

Samples skillBonus() {
    Samples s = effect(1.1);
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i) addTone(s, i * 0.07, 0.7, noteHz(notes[i]), noteHz(notes[i]), 0.6, 0.003, 0.18, kBell);
    for (int i = 0; i < 10; ++i) {
        // Stepping by 5 modulo 9 scatters the sparkle: 103, 108, 104, 109, 105 and so on, back to
        // 103 on the tenth.
        const double hz = noteHz(103 + (i * 5) % 9);
        addTone(s, 0.35 + i * 0.05, 0.25, hz, hz, 0.2, 0.002, 0.06, kSine);
    }
    finish(s, 0.8);
    return s;
}

Samples tapError() {
    Samples s = effect(0.4);
    addTone(s, 0, 0.4, 220, 140, 0.8, 0.005, 0.16, kSoftSquare);
    // Runs at half the frequency of the tone above throughout, so it stays an octave below during
    // the fall.
    addTone(s, 0, 0.4, 110, 70, 0.5, 0.005, 0.16, kSine);
    finish(s, 0.7, 0.6);
    return s;
}

Samples hint() {
    Samples s = effect(1.1);
    // A rising shimmer with vibrato, then two soft bells.
    const int count = static_cast<int>(0.6 * kRate);
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double hz = 500 + 1100 * (t / 0.6) + 25 * std::sin(2 * std::numbers::pi * 9 * t);
        phase += hz / kRate;
        const double env = std::sin(std::numbers::pi * t / 0.6);
        s[i] += static_cast<float>(0.35 * env * std::sin(2 * std::numbers::pi * phase));
    }
    addTone(s, 0.45, 0.6, noteHz(91), noteHz(91), 0.5, 0.003, 0.2, kBell);
    addTone(s, 0.55, 0.55, noteHz(96), noteHz(96), 0.5, 0.003, 0.2, kBell);
    finish(s, 0.75);
    return s;
}

Samples gameComplete() {
    Samples s = effect(2.2);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        addTone(s, i * 0.13, 0.5, noteHz(run[i]), noteHz(run[i]), 0.5, 0.005, 0.18, kSoftSquare);
    // The four notes of the run return together as a held chord once the run has been played.
    for (int n : {72, 76, 79, 84}) addTone(s, 0.55, 1.6, noteHz(n), noteHz(n), 0.35, 0.01, 0.6, kPad);
    addTone(s, 0.55, 1.6, noteHz(48), noteHz(48), 0.4, 0.01, 0.6, kSine);
    // i % 4 * 3 adds 0, 3, 6, 9, so the sparkle plays 96, 99, 102, 105 twice.
    for (int i = 0; i < 8; ++i)
        addTone(s, 0.6 + i * 0.09, 0.3, noteHz(96 + i % 4 * 3), noteHz(96 + i % 4 * 3), 0.12, 0.002, 0.08, kBell);
    finish(s, 0.8, 0.2);
    return s;
}

Samples gameOver() {
    Samples s = effect(2.0);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        addTone(s, i * 0.35, 0.4, noteHz(notes[i]), noteHz(notes[i]), 0.6, 0.02, 0.3, kSoftSquare);
    // Starts where a fourth step of 0.35 s would fall and continues the descent, sliding from 64
    // to 62 with a bass two octaves below.
    addTone(s, 1.05, 0.95, noteHz(64), noteHz(62), 0.6, 0.02, 0.5, kSoftSquare);
    addTone(s, 1.05, 0.95, noteHz(40), noteHz(38), 0.4, 0.02, 0.5, kSine);
    finish(s, 0.7, 0.55);
    return s;
}

bool encodeMp3(const std::string& path, const Samples& samples, int kbps, std::string* error) {
    lame_global_flags* lame = lame_init();
    if (!lame) {
        if (error) *error = path + ": libmp3lame could not start";
        return false;
    }
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        if (error) *error = path + ": libmp3lame rejected the settings";
        return false;
    }
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    }
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
    int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(),
                                     static_cast<int>(mp3.size()));
    if (written < 0) {
        lame_close(lame);
        if (error) *error = path + ": MP3 encoding failed";
        return false;
    }
    const int tail = lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size()) - written);
    lame_close(lame);
    if (tail < 0) {
        if (error) *error = path + ": MP3 encoding failed at the end";
        return false;
    }
    mp3.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(mp3.data(), 1, mp3.size(), file) != mp3.size()) {
        if (file) std::fclose(file);
        if (error) *error = path + ": cannot write";
        return false;
    }
    if (std::fclose(file) != 0) {
        if (error) *error = path + ": cannot write";
        return false;
    }
    return true;
}

}  // namespace

// Renders and encodes one sound at a time and stops at the first failure; files written before it
// stay on disk.
bool generateSounds(const GenContext& context, std::string* error) {
    const std::string dir = context.outRoot + "/sounds";
    if (!makeDirectories(dir, error)) return false;
    struct Sound {
        const char* name;
        Samples (*make)();
        int kbps;
    };
    // At 96 kbps the 34 s loop takes about 410 kB; 128 would need about 550 kB.
    const Sound sounds[] = {{"in_game.mp3", music, 96},
                            {"tap_button.mp3", tapButton, 128},
                            {"tap_correct.mp3", tapCorrect, 128},
                            {"skill_bonus.mp3", skillBonus, 128},
                            {"tap_error.mp3", tapError, 128},
                            {"hint.mp3", hint, 128},
                            {"game_complete.mp3", gameComplete, 128},
                            {"game_over.mp3", gameOver, 128}};
    for (const Sound& s : sounds) {
        if (!encodeMp3(dir + "/" + s.name, s.make(), s.kbps, error)) return false;
    }
    return true;
}

}  // namespace assetgen
