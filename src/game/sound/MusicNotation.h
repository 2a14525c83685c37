#pragma once
// Small text notations so the music reads like music in the source:
//   melodies   "A5:1.5 G5:.5 F5 r:1"   pitch:beats, a bare pitch keeps the last length, r is a rest
//   chords     "Fmaj7 | Am7 | C7sus4 C7"   one bar per '|', chords inside a bar share it evenly
//   rhythms    "x...o...x...o..."   one character per step: X accent, x hit, o soft, . rest
#include "game/sound/Song.h"

#include <string_view>
#include <vector>

struct Chord {
    int root = 0;               // pitch class, C = 0
    std::vector<int> intervals; // semitones above the root
    double beat = 0.0;          // where it starts in a progression
    double beats = 4.0;
};

class MusicNotation {
public:
    // "C4" = 60, "F#3", "Bb5"; -1 when the text is not a note.
    static int NoteNumber(std::string_view name);
    static std::vector<Note> Melody(std::string_view text, double startBeat = 0.0, float velocity = 0.8f);
    // Root and quality, e.g. "Bbmaj7", "Em7b5", "C7sus4"; an unknown quality reads as a major triad.
    static Chord ParseChord(std::string_view symbol);
    static std::vector<Chord> Progression(std::string_view text, int beatsPerBar = 4);
    // The chord's notes in close position inside [low, low + 12).
    static std::vector<int> Voicing(const Chord& chord, int low);
    // The pitch of the chord's root (or of another interval) inside [low, low + 12).
    static int RootIn(const Chord& chord, int low, int interval = 0);
    // Repeats a one-bar rhythm over bars [fromBar, toBar) at one pitch.
    static std::vector<Note> Rhythm(std::string_view pattern, int midi, int fromBar, int toBar,
                                    int beatsPerBar = 4, float velocity = 0.8f);
};
