/*
 * Composes three songs as lists of timed notes. Each song function sets tempo and mix values,
 * parses one chord progression, and passes it to helpers that derive the accompaniment, while the
 * tune is written out by hand. All times are in beats from the start of the song, with four beats
 * to a bar, and the helpers share no state.
 */
#include "game/sound/GameMusic.h"

#include "game/sound/MusicNotation.h"

#include <string_view>

namespace {

// One note of a bass figure that starts over at every chord.
struct BassStep {
    double offset; // beats into the chord
    double beats;
    int interval; // semitones above the root
    float velocity;
};

void Append(std::vector<Note>& to, const std::vector<Note>& notes) {
    to.insert(to.end(), notes.begin(), notes.end());
}

// A melody written one bar per string, starting at bar `fromBar`.
std::vector<Note> Bars(std::initializer_list<std::string_view> bars, int fromBar, float velocity,
                       double hold = 1.0) {
    std::vector<Note> notes;
    int bar = fromBar;
    for (std::string_view text : bars) {
        // Each string starts at its own bar line whatever the previous one added up to: the string
        // for bar 2 begins at beat 8. A string of more or less than four beats therefore overlaps
        // the next or leaves a gap, but never shifts it.
        for (Note n : MusicNotation::Melody(text, bar * 4.0, velocity)) {
            // Scales only how long the note sounds, not where it starts. With hold 0.8 a one-beat
            // note lasts 0.8 beats and the rest is silence, which detaches the notes without
            // changing the rhythm.
            n.beats *= hold;
            notes.push_back(n);
        }
        ++bar;
    }
    return notes;
}

// Sustains every tone of each chord for almost the chord's whole length. The last 0.1 beat is left
// free, so a four-beat chord sounds for 3.9 beats and is released before the next one starts.
std::vector<Note> Held(const std::vector<Chord>& chords, int low, float velocity) {
    std::vector<Note> notes;
    for (const Chord& c : chords)
        for (int midi : MusicNotation::Voicing(c, low))
            notes.push_back({c.beat, c.beats - 0.1, midi, velocity});
    return notes;
}

// Chord tones one after another every `step` beats, walking through `order` (indices into the voicing).
std::vector<Note> Arpeggio(const std::vector<Chord>& chords, int low, std::initializer_list<int> order,
                           double step, double noteBeats, float velocity, int fromBar = 0, int toBar = 1000) {
    std::vector<Note> notes;
    const std::vector<int> pattern(order);
    // Counts steps over the whole song and is not reset per chord, so a chord change in
    // mid-pattern carries on with the next index instead of starting over.
    size_t k = 0;
    for (const Chord& c : chords) {
        const auto voicing = MusicNotation::Voicing(c, low);
        // The small margin keeps rounding in the summed t from adding a step at the chord's end,
        // where the next chord's first note falls. The increment also runs after the continue
        // below, so steps outside the bar range still advance the pattern.
        for (double t = 0.0; t < c.beats - 1e-9; t += step, ++k) {
            const double beat = c.beat + t;
            // The end bar is exclusive: 8 to 16 keeps beats from 32 up to, but not including, 64.
            if (beat < fromBar * 4.0 || beat >= toBar * 4.0) continue;
            // The second modulo wraps an index the voicing is too small for: index 3 on a
            // three-note voicing gives tone 0.
            const int idx = pattern[k % pattern.size()] % static_cast<int>(voicing.size());
            // Beats are counted from the chord's start. At t = 1.5 the fraction is 0.5, so a
            // velocity of 0.6 drops to 0.45.
            const bool onBeat = t - static_cast<int>(t) < 1e-9;
            notes.push_back({beat, noteBeats, voicing[idx], onBeat ? velocity : velocity * 0.75f});
        }
    }
    return notes;
}

// Plays the same figure from the root of each chord. Intervals are added to that root in
// semitones, so 12 is the octave above it whatever the chord.
std::vector<Note> Bass(const std::vector<Chord>& chords, int low, std::initializer_list<BassStep> steps) {
    std::vector<Note> notes;
    for (const Chord& c : chords) {
        const int root = MusicNotation::RootIn(c, low);
        // Steps starting at or after the chord's end are dropped, so a two-beat chord plays offset
        // 0 of a figure at 0, 2 and 3.5. The length of a kept step is not cut.
        for (const BassStep& s : steps)
            if (s.offset < c.beats - 1e-9)
                notes.push_back({c.beat + s.offset, s.beats, root + s.interval, s.velocity});
    }
    return notes;
}

// Every chord tone struck together at the given offsets inside each beat-long slot.
std::vector<Note> Stabs(const std::vector<Chord>& chords, int low, double every, double offset,
                        double noteBeats, float velocity) {
    std::vector<Note> notes;
    for (const Chord& c : chords) {
        const auto voicing = MusicNotation::Voicing(c, low);
        // The offset counts from each chord's start. Every 2 with offset 1 strikes a four-beat
        // chord at beats 1 and 3; every 1 with offset 0.5 strikes halfway through each beat.
        for (double t = offset; t < c.beats - 1e-9; t += every)
            for (int midi : voicing)
                notes.push_back({c.beat + t, noteBeats, midi, velocity});
    }
    return notes;
}

SongPart Part(std::string name, Instrument instrument, std::vector<Note> notes, float gain, float pan,
              float reverb = 0.0f, float delay = 0.0f) {
    // The values fill SongPart by position, so their order must follow its fields. Notes arrive by
    // value, so a named vector passed in stays usable by the caller.
    return {std::move(name), std::move(instrument), std::move(notes), gain, pan, reverb, delay};
}

} // namespace

// F major, 96 bpm, 12 bars (30 s): a music box sings over marimba, a soft pad and a round bass.
Song GameMusic::Lobby() {
    Song song;
    song.name = "lobby";
    song.bpm = 96.0;
    // The bar count, the number of chord bars, the melody strings and the end bar of each rhythm
    // all have to agree; changing the song's length means changing all four.
    song.bars = 12;
    song.swing = 0.56;
    song.reverbRoom = 0.78f;
    song.targetRms = 0.082f;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.28f;

    // Marimba, pad and bass are all derived from these chords, so an edit here moves all three,
    // while the written melody stays as it is and must still fit.
    const auto chords = MusicNotation::Progression(
        "Fmaj7 | Am7 | Bbmaj7 | C7sus4 C7 | Fmaj7 | Dm7 | Gm7 | C7 | Bbmaj7 | Am7 Dm7 | Gm7 | C7sus4 C7");

    // clang-format off
    auto melody = Bars({
        "A5:1.5 G5:.5 F5:1 C5:1",    "E5:1.5 G5:.5 A5:1 C6:1",
        "D6:1.5 C6:.5 A5:1 F5:1",    "G5:1.5 F5:.5 E5:1 C5:1",
        "A5:1.5 G5:.5 F5:1 C5:1",    "F5:1 A5:.5 C6:.5 D6:1 C6:1",
        "Bb5:1.5 A5:.5 G5:1 D5:1",   "E5:1 G5:1 Bb5:1 A5:1",
        "D6:1.5 C6:.5 Bb5:1 F5:1",   "E5:1 C6:1 A5:1 F5:1",
        "G5:1 Bb5:1 D6:1 C6:.5 Bb5:.5", "G5:1.5 F5:.5 E5:1 G5:1",
    }, 0, 0.8f);
    // clang-format on

    song.parts.push_back(Part("melody", Instrument::MusicBox(), melody, 0.55f, 0.0f, 0.35f, 0.18f));
    // Half-beat steps give eight notes in a four-beat bar, as many as there are indices, so the
    // figure lines up with the bar again each time.
    song.parts.push_back(Part("marimba", Instrument::Marimba(),
                              Arpeggio(chords, 57, {0, 2, 1, 3, 2, 1, 3, 2}, 0.5, 0.5, 0.6f), 0.3f, -0.3f,
                              0.2f));
    song.parts.push_back(Part("pad", Instrument::WarmPad(), Held(chords, 53, 0.6f), 0.16f, 0.0f, 0.5f));
    song.parts.push_back(Part(
        "bass", Instrument::SoftBass(),
        Bass(chords, 41, {{0.0, 1.5, 0, 0.85f}, {2.0, 1.5, 7, 0.7f}, {3.5, 0.5, 12, 0.5f}}), 0.5f, 0.0f));
    song.parts.push_back(Part("kick", Instrument::SoftKick(),
                              MusicNotation::Rhythm("x.......o.......", 36, 0, 12), 0.4f, 0.0f));
    song.parts.push_back(Part("shaker", Instrument::Shaker(),
                              MusicNotation::Rhythm("o.x.o.x.o.x.o.x.", 60, 0, 12), 0.12f, 0.35f, 0.1f));
    song.parts.push_back(Part("rim", Instrument::Woodblock(),
                              MusicNotation::Rhythm("....x.......x...", 84, 0, 12), 0.07f, -0.2f, 0.2f));
    return song;
}

// D minor, 90 bpm, 12 bars (32 s): a tiptoeing pizzicato tune, later joined by a celesta, over
// plucked off-beat chords and a faint string bed.
Song GameMusic::Rescue() {
    Song song;
    song.name = "rescue";
    song.bpm = 90.0;
    song.bars = 12;
    song.swing = 0.58;
    song.reverbRoom = 0.72f;
    song.targetRms = 0.075f;
    song.delayBeats = 1.5;
    song.delayFeedback = 0.25f;

    const auto chords =
        MusicNotation::Progression("Dm | Bb | Gm | A7 | Dm | F | C | A7 | Bbmaj7 | Gm7 | Em7b5 | A7");

    // clang-format off
    const std::initializer_list<std::string_view> tune = {
        "D5:.5 r:.5 F5:.5 r:.5 A5:.5 G5:.5 F5:.5 E5:.5",  "D5:.5 r:.5 F5:.5 r:.5 Bb5:1 A5:1",
        "G5:.5 r:.5 Bb5:.5 r:.5 D6:.5 C6:.5 Bb5:.5 A5:.5", "C#5:.5 E5:.5 A5:.5 G5:.5 E5:1 r:1",
        "A5:.5 r:.5 F5:.5 r:.5 D5:.5 E5:.5 F5:.5 A5:.5",  "C6:1 A5:.5 F5:.5 A5:1 r:1",
        "G5:.5 r:.5 E5:.5 r:.5 C5:.5 D5:.5 E5:.5 G5:.5",  "A5:1.5 G5:.5 E5:1 C#5:1",
        "D5:.5 F5:.5 A5:.5 Bb5:.5 A5:1 F5:1",             "G5:.5 Bb5:.5 D6:.5 F6:.5 D6:1 Bb5:1",
        "E5:.5 G5:.5 Bb5:.5 D6:.5 Bb5:1 G5:1",            "A5:.5 G5:.5 E5:.5 C#5:.5 A4:1 C#5:1",
    };
    // clang-format on
    auto melody = Bars(tune, 0, 0.8f, 0.9);
    // The celesta doubles the pizzicato tune at the same pitches, but softer and at full written
    // length, since hold is left at 1 here.
    std::vector<Note> celesta;
    // Beat 16 is the start of the fifth bar. Earlier notes are left out and the rest keep their
    // beats, so both instruments stay in step.
    for (const Note& n : Bars(tune, 0, 0.7f))
        if (n.beat >= 16.0) celesta.push_back(n);

    song.parts.push_back(Part("melody", Instrument::Pizzicato(), melody, 0.6f, 0.0f, 0.3f, 0.15f));
    song.parts.push_back(Part("celesta", Instrument::Celesta(), celesta, 0.2f, 0.35f, 0.45f, 0.2f));
    song.parts.push_back(
        Part("chords", Instrument::Pizzicato(), Stabs(chords, 57, 2.0, 1.0, 0.5, 0.5f), 0.2f, -0.35f, 0.25f));
    song.parts.push_back(
        Part("bass", Instrument::PizzicatoBass(),
             Bass(chords, 38, {{0.0, 1.0, 0, 0.85f}, {2.0, 1.0, 7, 0.7f}, {3.5, 0.5, 12, 0.45f}}), 0.55f,
             0.0f, 0.1f));
    song.parts.push_back(Part("strings", Instrument::StringPad(), Held(chords, 50, 0.5f), 0.09f, 0.0f, 0.6f));
    song.parts.push_back(Part("tick", Instrument::Woodblock(),
                              MusicNotation::Rhythm("..x...x...x...o.", 81, 0, 12), 0.06f, 0.4f, 0.2f));
    song.parts.push_back(Part("kick", Instrument::SoftKick(),
                              MusicNotation::Rhythm("x.......o.......", 36, 0, 12), 0.3f, 0.0f));
    return song;
}

// C major, 128 bpm, 16 bars (30 s): a bouncy square lead over octave bass, off-beat plucks and a
// light four-on-the-floor kit; a marimba joins for the second half.
Song GameMusic::Gameplay() {
    Song song;
    song.name = "gameplay";
    song.bpm = 128.0;
    song.bars = 16;
    song.swing = 0.5;
    song.reverbRoom = 0.6f;
    song.targetRms = 0.097f;
    song.delayBeats = 0.75;
    song.delayFeedback = 0.22f;

    const auto chords = MusicNotation::Progression(
        "C | G | Am | F | C | G | F | G | Am | F | C | G | F | G | Em7 Am | Dm7 G7");

    // clang-format off
    auto lead = Bars({
        "E5:.5 G5:.5 r:.5 G5:.5 A5:.5 G5:.5 E5:1",         "D5:.5 G5:.5 r:.5 G5:.5 B5:.5 A5:.5 G5:1",
        "C6:.5 B5:.5 A5:.5 E5:.5 r:.5 E5:.5 A5:1",         "A5:.5 G5:.5 F5:.5 C5:.5 r:.5 F5:.5 G5:1",
        "E5:.5 G5:.5 r:.5 G5:.5 C6:.5 B5:.5 G5:1",         "D5:.5 G5:.5 r:.5 B5:.5 D6:.5 C6:.5 B5:1",
        "A5:.5 C6:.5 r:.5 A5:.5 F5:.5 A5:.5 C6:1",         "B5:1 A5:.5 G5:.5 D5:1 r:1",
        "r:.5 E5:.5 A5:.5 B5:.5 C6:1 A5:1",                "r:.5 F5:.5 A5:.5 C6:.5 D6:1 C6:1",
        "r:.5 E5:.5 G5:.5 C6:.5 E6:1 D6:.5 C6:.5",         "B5:1.5 G5:.5 D5:1 G5:1",
        "A5:.5 G5:.5 F5:.5 A5:.5 C6:1 A5:1",               "B5:.5 A5:.5 G5:.5 B5:.5 D6:1 B5:1",
        "E5:.5 G5:.5 B5:.5 G5:.5 A5:.5 C6:.5 E6:.5 C6:.5", "D6:.5 C6:.5 A5:.5 F5:.5 G5:.5 F5:.5 D5:.5 F5:.5",
    }, 0, 0.8f, 0.8);
    // clang-format on

    std::vector<Note> snare = MusicNotation::Rhythm("....x.......x...", 38, 0, 15);
    // The last bar gets its own pattern with extra hits leading back to the loop's start. The
    // first call ends at bar 15, exclusive, so the two do not overlap.
    Append(snare, MusicNotation::Rhythm("....x.......x.ox", 38, 15, 16));

    song.parts.push_back(Part("lead", Instrument::BouncyLead(), lead, 0.42f, 0.0f, 0.2f, 0.12f));
    song.parts.push_back(Part("plucks", Instrument::PluckChord(), Stabs(chords, 55, 1.0, 0.5, 0.35, 0.6f),
                              0.2f, -0.25f, 0.15f));
    // Alternates root and octave every half beat. Each note is shorter than its 0.5-beat slot,
    // which leaves a gap before the next; a two-beat chord uses the first four steps.
    song.parts.push_back(Part("bass", Instrument::OctaveBass(),
                              Bass(chords, 36,
                                   {{0.0, 0.45, 0, 0.9f},
                                    {0.5, 0.4, 12, 0.7f},
                                    {1.0, 0.45, 0, 0.85f},
                                    {1.5, 0.4, 12, 0.7f},
                                    {2.0, 0.45, 0, 0.9f},
                                    {2.5, 0.4, 12, 0.7f},
                                    {3.0, 0.45, 0, 0.85f},
                                    {3.5, 0.4, 12, 0.7f}}),
                              0.42f, 0.0f));
    // Bars 8 to 16 are the second half. The first half's steps are still counted, 64 of them over
    // 32 beats, so the eight-note pattern enters at its first index.
    song.parts.push_back(Part("marimba", Instrument::Marimba(),
                              Arpeggio(chords, 60, {0, 1, 2, 1, 0, 2, 1, 2}, 0.5, 0.5, 0.6f, 8, 16), 0.18f,
                              0.4f, 0.2f));
    song.parts.push_back(
        Part("kick", Instrument::Kick(), MusicNotation::Rhythm("x...x...x...x...", 36, 0, 16), 0.5f, 0.0f));
    song.parts.push_back(Part("snare", Instrument::Snare(), snare, 0.22f, 0.05f, 0.2f));
    song.parts.push_back(
        Part("hat", Instrument::HiHat(), MusicNotation::Rhythm("..x...x...x...x.", 42, 0, 16), 0.13f, 0.3f));
    song.parts.push_back(Part("shaker", Instrument::Shaker(),
                              MusicNotation::Rhythm(".o.o.o.o.o.o.o.o", 70, 0, 16), 0.07f, -0.3f));
    return song;
}
