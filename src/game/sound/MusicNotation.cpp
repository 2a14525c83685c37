/*
 * Parses short text into timed notes and chords. Split cuts the text into trimmed tokens, which
 * Melody reads through NoteNumber and Progression through ParseChord, each keeping a running beat
 * position. Voicing and RootIn then turn a chord's pitch classes into actual note numbers above a
 * chosen low note. Bad input raises no error: it gives -1, a skipped note or a default value.
 */
#include "game/sound/MusicNotation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace {

// Empty tokens are dropped, except between '|' separators, where an empty bar must still take up
// time: "C | | G" gives three tokens. The loop runs while i equals the size too, so a trailing '|'
// also yields a last empty bar. The tokens are views into the caller's text and live only as long
// as it does.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i <= text.size()) {
        size_t j = text.find(sep, i);
        if (j == std::string_view::npos) j = text.size();
        std::string_view token = text.substr(i, j - i);
        while (!token.empty() && std::isspace(static_cast<unsigned char>(token.front())))
            token.remove_prefix(1);
        while (!token.empty() && std::isspace(static_cast<unsigned char>(token.back())))
            token.remove_suffix(1);
        if (!token.empty() || sep == '|') out.push_back(token);
        i = j + 1;
    }
    return out;
}

// The whole text must be a number, otherwise the fallback is returned: ".5" is read as "0.5", but
// "2x" gives the fallback.
double ParseNumber(std::string_view text, double fallback) {
    std::string copy(text); // from_chars for doubles does not accept a leading '.' everywhere
    if (!copy.empty() && copy[0] == '.') copy.insert(copy.begin(), '0');
    double value = fallback;
    auto [ptr, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    return ec == std::errc() && ptr == copy.data() + copy.size() ? value : fallback;
}

int PitchClass(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return -1;
    }
}

// The % operator keeps the sign of a negative value, so 12 is added and the remainder taken again:
// -1 becomes 11.
int Mod12(int v) {
    return ((v % 12) + 12) % 12;
}

} // namespace

// Accidentals may repeat and are not wrapped within the octave, so "Cb4" is 60 - 1 = 59 and "B#4"
// is 60 + 12 = 72.
int MusicNotation::NoteNumber(std::string_view name) {
    if (name.size() < 2) return -1;
    int pc = PitchClass(name[0]);
    if (pc < 0) return -1;
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        pc += name[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    bool negative = false;
    if (i < name.size() && name[i] == '-') {
        negative = true;
        ++i;
    }
    auto [ptr, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
    // Characters left after the octave make the name invalid, as does a missing octave.
    if (ec != std::errc() || ptr != name.data() + name.size() || i == name.size()) return -1;
    if (negative) octave = -octave;
    return (octave + 1) * 12 + pc;
}

// The length carries over from token to token. From beat 0, "A5:1.5 G5:.5 F5 r:1" gives note 81 at
// 0, 79 at 1.5 and 77 at 2 for half a beat, then a rest until 3.5.
std::vector<Note> MusicNotation::Melody(std::string_view text, double startBeat, float velocity) {
    std::vector<Note> notes;
    double beat = startBeat;
    double length = 1.0;
    for (std::string_view token : Split(text, ' ')) {
        std::string_view pitch = token;
        const size_t colon = token.find(':');
        if (colon != std::string_view::npos) {
            pitch = token.substr(0, colon);
            length = ParseNumber(token.substr(colon + 1), length);
        }
        if (pitch != "r") {
            const int midi = NoteNumber(pitch);
            if (midi >= 0) notes.push_back({beat, length, midi, velocity});
        }
        // Rests and unreadable pitches advance the time as well, so the notes after them keep
        // their place.
        beat += length;
    }
    return notes;
}

// "Bbmaj7" gives root 11 - 1 = 10 and the intervals of "maj7". The quality must match a table name
// exactly, including case. An unreadable root leaves root at 0, which makes the chord C major.
Chord MusicNotation::ParseChord(std::string_view symbol) {
    Chord chord;
    if (symbol.empty() || PitchClass(symbol[0]) < 0) {
        chord.intervals = {0, 4, 7};
        return chord;
    }
    int root = PitchClass(symbol[0]);
    size_t i = 1;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) {
        root += symbol[i] == '#' ? 1 : -1;
        ++i;
    }
    chord.root = Mod12(root);
    const std::string_view quality = symbol.substr(i);
    struct Quality {
        std::string_view name;
        std::vector<int> intervals;
    };
    static const std::vector<Quality> qualities = {
        {"", {0, 4, 7}},       {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},       {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}}, {"m7b5", {0, 3, 6, 10}},  {"dim", {0, 3, 6}},         {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},   {"7sus4", {0, 5, 7, 10}}, {"add9", {0, 4, 7, 14}},    {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},  {"9", {0, 4, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}}};
    chord.intervals = {0, 4, 7};
    for (const Quality& q : qualities)
        if (q.name == quality) chord.intervals = q.intervals;
    return chord;
}

// With 4 beats per bar, "Fmaj7 | Am7 | C7sus4 C7" puts chords at beats 0, 4, 8 and 10, the last
// two lasting 2 beats each.
std::vector<Chord> MusicNotation::Progression(std::string_view text, int beatsPerBar) {
    std::vector<Chord> chords;
    double barStart = 0.0;
    for (std::string_view bar : Split(text, '|')) {
        const auto symbols = Split(bar, ' ');
        if (!symbols.empty()) {
            const double each = static_cast<double>(beatsPerBar) / symbols.size();
            for (size_t k = 0; k < symbols.size(); ++k) {
                Chord chord = ParseChord(symbols[k]);
                chord.beat = barStart + k * each;
                chord.beats = each;
                chords.push_back(chord);
            }
        }
        barStart += beatsPerBar;
    }
    return chords;
}

// Each chord tone is folded on its own into the octave starting at low, so the root need not be
// the lowest note. Fmaj7 above 60 becomes 60, 64, 65, 69. Tones that land on the same pitch are
// merged.
std::vector<int> MusicNotation::Voicing(const Chord& chord, int low) {
    std::vector<int> notes;
    for (int interval : chord.intervals)
        notes.push_back(low + Mod12(chord.root + interval - low));
    std::sort(notes.begin(), notes.end());
    notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
    return notes;
}

int MusicNotation::RootIn(const Chord& chord, int low, int interval) {
    return low + Mod12(chord.root + interval - low);
}

std::vector<Note> MusicNotation::Rhythm(std::string_view pattern, int midi, int fromBar, int toBar,
                                        int beatsPerBar, float velocity) {
    std::vector<Note> notes;
    if (pattern.empty()) return notes;
    // Any pattern length fills exactly one bar: 16 characters over 4 beats make steps of 0.25.
    const double step = static_cast<double>(beatsPerBar) / pattern.size();
    for (int bar = fromBar; bar < toBar; ++bar) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            float v = 0.0f;
            switch (pattern[i]) {
            case 'X':
                v = 1.0f;
                break;
            case 'x':
                v = 0.8f;
                break;
            case 'o':
                v = 0.5f;
                break;
            default:
                // Continues the step loop, so a rest or unknown character adds no note but keeps
                // its time.
                continue;
            }
            // Dividing by 0.8 makes velocity the level of a plain 'x'. At 0.8, 'X', 'x' and 'o'
            // come out as 1.0, 0.8 and 0.5.
            notes.push_back(
                {bar * static_cast<double>(beatsPerBar) + i * step, step, midi, v * velocity / 0.8f});
        }
    }
    return notes;
}
