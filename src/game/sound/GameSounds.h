#pragma once
// Every sound of the game, synthesized at load time: the effects the sound-effects handler plays
// and the three music loops. Clips carry stable names; look them up with Find.
//
//   GameSounds sounds;
//   sounds.GenerateAll();                       // or Make(name) one clip per loading frame
//   sounds.DeferAll();                          // or: each clip made when first played
//   sfx.SFX_CatOverCat = sounds.Landings();
//   sfx.SFX_SoundsUI = sounds.Find(GameSounds::kUIClick);
#include "platform/audio/AudioClip.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class GameSounds {
public:
    static constexpr std::string_view kLandingPrefix = "landing_"; // landing_0 .. landing_7
    static constexpr std::string_view kUIClick = "ui_click";
    static constexpr std::string_view kGameOver = "game_over";
    static constexpr std::string_view kBite = "bite";
    static constexpr std::string_view kFaceReward = "face_reward";
    static constexpr std::string_view kSkinReward = "skin_reward";
    static constexpr std::string_view kPurchase = "purchase";
    static constexpr std::string_view kRattle = "rattle";
    static constexpr std::string_view kCameraShutter = "camera_shutter";
    static constexpr std::string_view kPhoneRing = "phone_ring";
    static constexpr std::string_view kWheelSpin = "wheel_spin";
    static constexpr std::string_view kWheelReward = "wheel_reward";
    static constexpr std::string_view kMusicLobby = "music_lobby";
    static constexpr std::string_view kMusicRescue = "music_rescue";
    static constexpr std::string_view kMusicGameplay = "music_gameplay";

    static constexpr int kSampleRate = 44100;

    // Names in a fixed order: the landings first, then the other effects.
    static std::vector<std::string> EffectNames();
    static std::vector<std::string> MusicNames();
    static std::vector<std::string> AllNames();
    static bool IsMusic(std::string_view name);
    // The music loops an effect is heard over (the modes it plays in); empty for music.
    static std::vector<std::string_view> MusicUnder(std::string_view effect);

    // Synthesizes one clip (mono effects, stereo music loops); nullptr for an unknown name.
    static mew::AudioClipPtr Make(std::string_view name);
    // The same clip, synthesized when its samples are first asked for (music knows its length
    // before that; an effect's length comes from making it). nullptr for an unknown name.
    // `frames`, when not 0, is the effect's length known beforehand (EffectLengths), so asking for the
    // length does not make it.
    static mew::AudioClipPtr MakeDeferred(std::string_view name, size_t frames = 0);

    // Synthesizes every clip, spreading the work over a few threads; results are identical to
    // calling Make for each name.
    void GenerateAll();
    // Keeps a deferred clip of every name; nothing is synthesized yet. Effects found in `lengths`
    // know their length without being made.
    void DeferAll(const std::map<std::string, size_t, std::less<>>& lengths = {});
    // Makes every clip not made yet, on up to `threads` threads (music first, as it takes longest).
    void MakePending(unsigned threads = 4) const;
    // Keeps a clip made elsewhere (for loaders that call Make one clip per frame).
    void Add(mew::AudioClipPtr clip);

    mew::AudioClipPtr Find(std::string_view name) const;
    // The landing sounds in play order (landing_0 first); missing ones are skipped.
    std::vector<mew::AudioClipPtr> Landings() const;
    const std::vector<mew::AudioClipPtr>& Clips() const { return m_clips; }

private:
    std::vector<mew::AudioClipPtr> m_clips;
};
