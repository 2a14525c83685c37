#pragma once
// Scene 1: the loading screen. Creation order: the localization service (created here and kept across
// scenes; a later duplicate destroys itself), the look, the progress bar, the version text, the
// language-selection panel, the consent dialog, and last the loading handler, so that everything it
// refers to exists when it wakes.
namespace mew {
class SceneLoad;
class PreferenceStore;
} // namespace mew

class LoadingScene {
public:
    static constexpr int kBuildIndex = 1;
    // `store` keeps the consent dialog's answer.
    static void Build(mew::SceneLoad& load, mew::PreferenceStore& store);
};
