// Renders every synthesized clip and music loop to WAV files and prints their levels: peak, RMS,
// the loudest quarter second, DC offset, the share of energy a phone speaker plays well (1–4 kHz),
// and for each effect how far it stands over the music it plays under, at the volumes the game
// plays them at. With --reference-blocks it also writes the sample blocks the sound tests compare
// against (after a deliberate change to the sounds).
//
//   build/default/render_sounds --out /tmp/sounds
#include "game/scenes/GameSceneAudio.h"
#include "game/sound/GameSounds.h"
#include "game/sound/SoundLevels.h"
#include "platform/core/AtomicFile.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Written whole or not at all, like every file of the game's (an interrupted run leaves no half file).
bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::string error;
    if (mew::AtomicFile::WriteWhole(file, bytes, error, 0644)) return true;
    std::fprintf(stderr, "render_sounds: %s\n", error.c_str());
    return false;
}

bool WriteWav(const mew::AudioClip& clip, const std::filesystem::path& file) {
    const std::vector<int16_t>& pcm = clip.Pcm();
    const auto bytes = static_cast<uint32_t>(pcm.size() * 2);
    const auto channels = static_cast<uint16_t>(clip.channels);
    std::string out;
    out.reserve(44 + bytes);
    out += "RIFF";
    Put32(out, 36 + bytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(clip.sampleRate));
    Put32(out, static_cast<uint32_t>(clip.sampleRate) * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, bytes);
    for (int16_t s : pcm)
        Put16(out, static_cast<uint16_t>(s));
    return WriteFile(file, out);
}

// Five blocks of twelve samples spread over the clip, as the sound tests read them.
bool WriteReferenceBlocks(const GameSounds& sounds, const std::filesystem::path& file) {
    std::ostringstream out;
    out << "{\n";
    bool first = true;
    for (const std::string& name : GameSounds::AllNames()) {
        const mew::AudioClip& clip = *sounds.Find(name);
        const std::vector<int16_t>& pcm = clip.Pcm();
        out << (first ? "" : ",\n") << "  \"" << name << "\": {\"frames\": " << clip.frames()
            << ", \"channels\": " << clip.channels << ", \"blocks\": {";
        first = false;
        for (size_t k = 0; k < 5; ++k) {
            size_t at = k == 0 ? 0 : (k * (pcm.size() / 5) + 37) / clip.channels * clip.channels;
            out << (k ? ", " : "") << "\"" << at << "\": [";
            for (size_t i = 0; i < 12 && at + i < pcm.size(); ++i)
                out << (i ? ", " : "") << pcm[at + i];
            out << "]";
        }
        out << "}}";
    }
    out << "\n}\n";
    return WriteFile(file, out.str());
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders the game's sounds to WAV and prints their levels"};
    std::string outDir, blocks;
    app.add_option("--out", outDir, "folder for the WAV files (none written without it)");
    app.add_option("--reference-blocks", blocks, "also write the sound tests' reference blocks to this file");
    CLI11_PARSE(app, argc, argv);

    GameSounds sounds;
    sounds.GenerateAll();
    std::error_code ec;
    if (!outDir.empty() && !std::filesystem::create_directories(outDir, ec) && ec) {
        std::fprintf(stderr, "render_sounds: cannot make %s: %s\n", outDir.c_str(), ec.message().c_str());
        return 1;
    }
    std::map<std::string, SoundLevels> levels;
    std::printf("%-16s %7s %7s %8s %7s %9s %9s  %s\n", "clip", "peak", "rms", "loudest", "busy", "dc",
                "1-4 kHz", "over the music it plays under (in game)");
    for (const std::string& name : GameSounds::AllNames()) {
        const mew::AudioClipPtr clip = sounds.Find(name);
        if (!outDir.empty() && !WriteWav(*clip, std::filesystem::path(outDir) / (name + ".wav"))) return 1;
        levels[name] = SoundLevels::Measure(*clip);
    }
    // Music plays at the cross-fades' level, effects at full volume.
    const double musicGain = SoundLevels::Db(GameSceneAudio::kMusicVolume);
    for (const std::string& name : GameSounds::AllNames()) {
        const SoundLevels& l = levels[name];
        std::printf("%-16s %7.1f %7.1f %8.1f %7.1f %9.5f %8.0f%% ", name.c_str(), l.peakDb, l.rmsDb,
                    l.loudestDb, l.busyDb, l.dcOffset, 100 * l.presence);
        if (GameSounds::IsMusic(name)) std::printf(" (in game: busy %.1f)", l.busyDb + musicGain);
        for (std::string_view music : GameSounds::MusicUnder(name))
            std::printf(" %s %+.1f", std::string(music.substr(6)).c_str(),
                        l.loudestDb - (levels[std::string(music)].busyDb + musicGain));
        std::printf("\n");
    }
    if (!blocks.empty() && !WriteReferenceBlocks(sounds, blocks)) return 1;
    return 0;
}
