/*
 * Checks how written music becomes timed notes, and how a song becomes a seamless loop. The
 * notation tests feed short strings to the parsers and compare pitches and beat positions, where a
 * bar is four beats. The renderer test builds a one-bar song by hand and looks for the end of its
 * last note at the start of the buffer.
 */
#include "game/sound/LoopRenderer.h"
#include "game/sound/MusicNotation.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MusicNotation, ReadsNotesMelodiesAndChords) {
    const struct {
        const char* text;
        int midi;
    } notes[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb5", 82}, {"C-1", 0},
                 {"H4", -1}, {"C", -1},  {"C4x", -1}, {"", -1}};
    // Octaves start at C, and C-1 is 0, so F#3 is 12 * (3 + 1) + 6 = 54. Text that is not a full
    // note name gives -1, including a name without an octave.
    for (const auto& n : notes)
        EXPECT_EQ(MusicNotation::NoteNumber(n.text), n.midi) << n.text;

    // Lengths carry over to bare notes; rests take time; unreadable tokens are skipped but keep time.
    const auto melody = MusicNotation::Melody("A5:1.5 G5:.5 F5 r:1 C5 ?? E5", 4.0);
    // Traced from beat 4: A5 lasts 1.5, G5 0.5, F5 inherits 0.5, and the rest runs from 6.5 to
    // 7.5. C5 inherits the rest's length of 1, and so does the unreadable token at 8.5, which puts
    // E5 at 9.5.
    ASSERT_EQ(melody.size(), 5u);
    EXPECT_EQ(melody[0].midi, 81);
    EXPECT_DOUBLE_EQ(melody[0].beat, 4.0);
    EXPECT_DOUBLE_EQ(melody[1].beat, 5.5);
    EXPECT_DOUBLE_EQ(melody[2].beats, 0.5);
    EXPECT_DOUBLE_EQ(melody[3].beat, 7.5); // after the rest
    EXPECT_DOUBLE_EQ(melody[4].beat, 9.5);

    const struct {
        const char* symbol;
        int root;
        std::vector<int> intervals;
    } chords[] = {{"C", 0, {0, 4, 7}},         {"Am7", 9, {0, 3, 7, 10}},    {"Bbmaj7", 10, {0, 4, 7, 11}},
                  {"Em7b5", 4, {0, 3, 6, 10}}, {"C7sus4", 0, {0, 5, 7, 10}}, {"F#m", 6, {0, 3, 7}},
                  {"Gweird", 7, {0, 4, 7}}};
    for (const auto& c : chords) {
        const Chord chord = MusicNotation::ParseChord(c.symbol);
        EXPECT_EQ(chord.root, c.root) << c.symbol;
        // An unknown suffix such as "weird" keeps the root and falls back to the major triad.
        EXPECT_EQ(chord.intervals, c.intervals) << c.symbol;
    }

    const auto prog = MusicNotation::Progression("F | Am7 Dm7 |  | C7");
    ASSERT_EQ(prog.size(), 4u);
    // Chords sharing a bar split it evenly: Am7 starts at 4 and Dm7 at 6, two beats each.
    EXPECT_DOUBLE_EQ(prog[1].beat, 4.0);
    EXPECT_DOUBLE_EQ(prog[2].beat, 6.0);
    EXPECT_DOUBLE_EQ(prog[2].beats, 2.0);
    EXPECT_DOUBLE_EQ(prog[3].beat, 12.0); // the empty bar still counts

    const auto voicing = MusicNotation::Voicing(MusicNotation::ParseChord("Fmaj7"), 57);
    EXPECT_EQ(voicing, (std::vector<int>{57, 60, 64, 65})); // A3 C4 E4 F4
    // G is the pitch class 7, and the first such note from 40 upwards is 43.
    EXPECT_EQ(MusicNotation::RootIn(MusicNotation::ParseChord("G"), 40), 43);

    const auto hits = MusicNotation::Rhythm("X.o.", 36, 1, 3);
    // The pattern fills bars 1 and 2, with the end bar 3 left out, giving two hits in each. Bar 1
    // starts at beat 4 and "o" is the third of four steps, hence beat 6.
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_DOUBLE_EQ(hits[1].beat, 6.0);
    EXPECT_GT(hits[0].velocity, hits[1].velocity);
}

TEST(LoopRenderer, NotesRingingPastTheEndContinueAtTheStart) {
    Song song;
    song.bpm = 120.0;
    song.bars = 1; // 2 s
    song.targetRms = 0.1f;
    SongPart part;
    part.instrument = Instrument::Celesta();
    part.notes = {{3.5, 1.0, 72, 0.8f}}; // last half beat, then a long decay
    part.reverbSend = 0.5f;
    song.parts.push_back(part);

    const SignalBuffer loop = LoopRenderer(44100).Render(song);
    // Four beats at 120 bpm are 2 s, exactly 88200 frames. The note begins at 1.75 s and its
    // ringing must not lengthen the buffer.
    ASSERT_EQ(loop.frames(), 88200u);
    ASSERT_EQ(loop.channels(), 2);
    // The tail is heard at the top of the loop...
    double startEnergy = 0.0;
    for (size_t i = 0; i < 4410; ++i)
        startEnergy += std::fabs(loop.at(i, 0));
    // No note starts in this first 0.1 s, so the energy can only have wrapped round from the end.
    EXPECT_GT(startEnergy / 4410, 0.01);
    // ...and it joins the end without a step.
    const size_t n = loop.frames();
    for (int c = 0; c < 2; ++c)
        EXPECT_LT(std::fabs(loop.at(n - 1, c) - loop.at(0, c)), 0.02f);
    EXPECT_LT(loop.Peak(), 0.9f);
}
