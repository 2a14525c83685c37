#pragma once
// The length of every sound effect, measured at build time (mewstack-art synthesizes each one) and
// kept beside the baked art, so a game whose output nobody hears knows how long an effect lasts (its
// play state and end, and what GameOverPlay answers) without synthesizing it. The table carries the
// hash of the synthesis code; one of other code, or a missing or damaged one, is not used, and the
// lengths then come from making the effects when they are first played, as before.
//
//   {"format": 1, "code": "<hash>", "frames": {"landing_0": 8820, …}}
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

class EffectLengths {
public:
    using Table = std::map<std::string, size_t, std::less<>>;

    static std::filesystem::path FileIn(const std::filesystem::path& folder) {
        return folder / "effect-lengths.json";
    }
    // Frames per effect name; empty when the file is missing, damaged or for other synthesis code.
    static Table Load(const std::filesystem::path& file);
    // Synthesizes every effect and writes their lengths.
    static bool Write(const std::filesystem::path& file, std::string& error);
};
