#include "game/sound/GameSounds.h"

#include "game/sound/GameMusic.h"
#include "game/sound/LoopRenderer.h"
#include "game/sound/SoftLimiter.h"
#include "game/sound/SoundEffects.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace {

struct EffectRecipe {
    std::string_view name;
    std::function<SignalBuffer(const SoundEffects&)> make;
    float loudness; // the finished clip's loudest quarter second, RMS in dBFS
};

// Effect levels balance against each other and against the music under them (the loops sit at
// about -26 dBFS in game): every effect stands at least 3 dB over the loop it plays over, clicks
// and ticks a little less than the rewards, which are the loudest moments.
const std::vector<EffectRecipe>& Recipes() {
    static const std::vector<EffectRecipe> recipes = [] {
        std::vector<EffectRecipe> r;
        for (int i = 0; i < SoundEffects::kLandingVariants; ++i) {
            static const std::string names[] = {"landing_0", "landing_1", "landing_2", "landing_3",
                                                "landing_4", "landing_5", "landing_6", "landing_7"};
            r.push_back({names[i], [i](const SoundEffects& fx) { return fx.Landing(i); }, -19.0f});
        }
        r.push_back({GameSounds::kUIClick, &SoundEffects::UIClick, -20.5f});
        r.push_back({GameSounds::kGameOver, &SoundEffects::GameOver, -15.0f});
        r.push_back({GameSounds::kBite, &SoundEffects::Bite, -19.0f});
        r.push_back({GameSounds::kFaceReward, &SoundEffects::FaceReward, -14.0f});
        r.push_back({GameSounds::kSkinReward, &SoundEffects::SkinReward, -15.0f});
        r.push_back({GameSounds::kPurchase, &SoundEffects::Purchase, -16.0f});
        r.push_back({GameSounds::kRattle, &SoundEffects::Rattle, -20.0f});
        r.push_back({GameSounds::kCameraShutter, &SoundEffects::CameraShutter, -19.0f});
        r.push_back({GameSounds::kPhoneRing, &SoundEffects::PhoneRing, -15.0f});
        r.push_back({GameSounds::kWheelSpin, &SoundEffects::WheelSpin, -20.0f});
        r.push_back({GameSounds::kWheelReward, &SoundEffects::WheelReward, -14.5f});
        return r;
    }();
    return recipes;
}

// RMS of the loudest quarter second of a mono buffer (the whole buffer when shorter).
float LoudestRms(const SignalBuffer& buffer) {
    const std::vector<float>& x = buffer.data();
    const size_t window = std::min(x.size(), static_cast<size_t>(0.25f * buffer.sampleRate()));
    if (window == 0) return 0.0f;
    double sum = 0, best = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * x[i];
        if (i >= window) sum -= static_cast<double>(x[i - window]) * x[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, best) / window));
}

mew::AudioClipPtr FinishEffect(SignalBuffer buffer, std::string_view name, float loudness) {
    const float raw = LoudestRms(buffer);
    if (raw > 0.0f) buffer.Scale(std::pow(10.0f, loudness / 20.0f) / raw);
    // Reverb tails run long; cut them where they are below hearing in a game.
    buffer.TrimTail(buffer.Peak() * 0.002f, 0.03f);
    if (buffer.seconds() < 0.06f) buffer.Resize(static_cast<size_t>(0.06f * buffer.sampleRate()));
    buffer.FadeEdges(0.002f, 0.02f);
    // Sharp transients of the quieter, noisier effects rise past the ceiling: bent, never clipped.
    SoftLimiter(0.89f, 0.8f).Apply(buffer); // 1 dB under full scale
    return buffer.ToClip(std::string(name));
}

} // namespace

std::vector<std::string> GameSounds::EffectNames() {
    std::vector<std::string> names;
    for (const EffectRecipe& r : Recipes())
        names.emplace_back(r.name);
    return names;
}

std::vector<std::string> GameSounds::MusicNames() {
    return {std::string(kMusicLobby), std::string(kMusicRescue), std::string(kMusicGameplay)};
}

std::vector<std::string> GameSounds::AllNames() {
    // Music first: the loops take longest, so GenerateAll starts them first.
    std::vector<std::string> names = MusicNames();
    for (std::string& n : EffectNames())
        names.push_back(std::move(n));
    return names;
}

bool GameSounds::IsMusic(std::string_view name) {
    return name == kMusicLobby || name == kMusicRescue || name == kMusicGameplay;
}

std::vector<std::string_view> GameSounds::MusicUnder(std::string_view effect) {
    if (IsMusic(effect)) return {};
    // The room and the album play under the lobby's loop. The end jingle also closes a rescue and
    // voices a room cat; coins are counted up after a run too.
    if (effect.starts_with(kLandingPrefix)) return {kMusicGameplay};
    if (effect == kSkinReward || effect == kRattle) return {kMusicRescue};
    if (effect == kCameraShutter) return {kMusicLobby, kMusicRescue};
    if (effect == kUIClick || effect == kGameOver || effect == kPurchase)
        return {kMusicLobby, kMusicRescue, kMusicGameplay};
    return {kMusicLobby};
}

namespace {
// Any name other than the first two yields the gameplay song, so callers check IsMusic first.
Song SongNamed(std::string_view name) {
    return name == GameSounds::kMusicLobby    ? GameMusic::Lobby()
           : name == GameSounds::kMusicRescue ? GameMusic::Rescue()
                                              : GameMusic::Gameplay();
}

// Runs `work(i)` for i in [0, count) on up to `threads` threads, taking indices in order.
void Spread(size_t count, unsigned threads, const std::function<void(size_t)>& work) {
    // Each fetch hands out a different index, so no item is done twice, and a thread that finishes
    // early simply takes the next one.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than items: 3 items with 4 threads allowed on 8 cores give n = 3. Zero
    // items or zero allowed threads give 1, the caller itself.
    const unsigned n =
        std::max(1u, std::min({threads, hw, static_cast<unsigned>(std::max<size_t>(count, 1))}));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread runs the worker too.
    for (unsigned t = 1; t < n; ++t)
        pool.emplace_back(worker);
    worker();
    // The workers hold references to locals of this function and of its caller, so they must
    // finish before it returns.
    for (std::thread& t : pool)
        t.join();
}
} // namespace

mew::AudioClipPtr GameSounds::Make(std::string_view name) {
    if (IsMusic(name)) return LoopRenderer(kSampleRate).Render(SongNamed(name)).ToClip(std::string(name));
    for (const EffectRecipe& r : Recipes())
        if (r.name == name) return FinishEffect(r.make(SoundEffects(kSampleRate)), name, r.loudness);
    return nullptr;
}

mew::AudioClipPtr GameSounds::MakeDeferred(std::string_view name, size_t knownFrames) {
    const bool music = IsMusic(name);
    if (!music && std::none_of(Recipes().begin(), Recipes().end(),
                               [&](const EffectRecipe& r) { return r.name == name; }))
        return nullptr;
    const size_t frames = music ? LoopRenderer(kSampleRate).Frames(SongNamed(name)) : knownFrames;
    std::string key(name);
    return mew::AudioClip::Deferred(key, kSampleRate, music ? 2 : 1, frames,
                                    [key] { return std::move(Make(key)->samples); });
}

void GameSounds::GenerateAll() {
    const std::vector<std::string> names = AllNames();
    std::vector<mew::AudioClipPtr> made(names.size());
    // Each index writes its own slot in a vector that is already full size, so no lock is needed.
    // Adding happens afterwards, in name order, whichever clip was finished first.
    Spread(names.size(), 4, [&](size_t i) { made[i] = Make(names[i]); });
    for (auto& clip : made)
        Add(std::move(clip));
}

void GameSounds::DeferAll(const std::map<std::string, size_t, std::less<>>& lengths) {
    for (const std::string& name : AllNames()) {
        auto known = lengths.find(name);
        Add(MakeDeferred(name, known == lengths.end() ? 0 : known->second));
    }
}

void GameSounds::MakePending(unsigned threads) const {
    std::vector<mew::AudioClipPtr> pending;
    // Goes by the known names, so a clip added under another name is not visited, and names
    // without a clip are skipped.
    for (const std::string& name : AllNames())
        if (auto clip = Find(name); clip && !clip->IsMade()) pending.push_back(clip);
    Spread(pending.size(), threads, [&](size_t i) { pending[i]->Pcm(); });
}

void GameSounds::Add(mew::AudioClipPtr clip) {
    if (!clip) return;
    // A clip with a known name replaces the old one in place, so names stay unique in the list and
    // the order is kept.
    for (auto& existing : m_clips) {
        if (existing->name == clip->name) {
            existing = std::move(clip);
            return;
        }
    }
    m_clips.push_back(std::move(clip));
}

mew::AudioClipPtr GameSounds::Find(std::string_view name) const {
    for (const auto& clip : m_clips)
        if (clip->name == name) return clip;
    return nullptr;
}

std::vector<mew::AudioClipPtr> GameSounds::Landings() const {
    std::vector<mew::AudioClipPtr> out;
    for (int i = 0; i < SoundEffects::kLandingVariants; ++i)
        if (auto clip = Find(std::string(kLandingPrefix) + std::to_string(i))) out.push_back(clip);
    return out;
}
