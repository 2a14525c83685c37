#pragma once
// Keeps a finished photo card as a PNG file: "<folder>/Mewstack_<date>.png", or "…_2.png", "…_3.png"
// when that name is taken, never replacing a file that is already there. The folder is the user's
// pictures folder (XDG) for a windowed game, and the game's data folder headless or when there is
// no pictures folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class CardSaver {
public:
    // Keeps the PNG that `encodePng(png, error)` gives (the renderer's last frame) in `folder` under the
    // first free name for `stem`, written through AtomicFile. The written path, or nothing with `error`.
    static std::optional<std::filesystem::path>
    Save(const std::filesystem::path& folder, const std::string& stem,
         const std::function<bool(std::string&, std::string&)>& encodePng, std::string& error);

    // The pictures folder from $XDG_PICTURES_DIR or the user-dirs file; nothing when unset or missing.
    static std::optional<std::filesystem::path> PicturesFolder();
    // Headless → `dataDir`; windowed → the pictures folder when there is one, else `dataDir`.
    static std::filesystem::path DefaultFolder(bool headless, const std::filesystem::path& dataDir);
};
