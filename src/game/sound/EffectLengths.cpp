/*
 * Stores effect lengths as JSON and reads them back. Write makes each named effect and saves its
 * frame count with the hash of the sound code; Load yields entries only when format and hash both
 * match, and otherwise an empty table.
 */
#include "game/sound/EffectLengths.h"

#include "SoundCodeHash.h"
#include "game/sound/GameSounds.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

EffectLengths::Table EffectLengths::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    // Parsing without exceptions gives a discarded value on bad text, which the is_object test
    // below rejects.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (!doc.is_object() || doc.value("format", 0) != 1 || !doc.contains("frames") ||
        !doc["frames"].is_object()) {
        mew::Log::Warning("Effect lengths: " + file.string() + " is damaged; effects are made to learn them");
        return {};
    }
    if (doc.value("code", std::string()) != MEWSTACK_SOUND_CODE_HASH) return {}; // other sounds: stale
    Table table;
    // A zero, negative or fractional length drops just its own entry; the others stay.
    for (const auto& [name, frames] : doc["frames"].items())
        if (frames.is_number_unsigned() && frames.get<size_t>() > 0)
            table.emplace(name, frames.get<size_t>());
    return table;
}

bool EffectLengths::Write(const std::filesystem::path& file, std::string& error) {
    nlohmann::json frames = nlohmann::json::object();
    // An effect that yields no clip gets no entry.
    for (const std::string& name : GameSounds::EffectNames())
        if (mew::AudioClipPtr clip = GameSounds::Make(name)) frames[name] = clip->frames();
    const nlohmann::json doc = {{"format", 1}, {"code", MEWSTACK_SOUND_CODE_HASH}, {"frames", frames}};
    return mew::AtomicFile::WriteWhole(file, doc.dump(1) + "\n", error, 0644);
}
