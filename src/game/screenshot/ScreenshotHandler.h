#pragma once
// The photo moment of the reward panel and the album's cat page: a shutter, a white flash, and a
// framed card with the cat's picture, name and description over a drifting pattern, with the
// panel's buttons hidden while it plays. At the end of the moment the card, as drawn on screen, is
// kept as a PNG (CardSaver) and its path goes to the clipboard; nothing is uploaded.
//
// One per game scene (Instance); a later duplicate removes its own object. The panels fill the card
// with SetTemplateValues before the camera button can be pressed.
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Refs.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <filesystem>
#include <string>
#include <vector>

namespace mew {
class Image;
class Label;
class RawImage;
} // namespace mew

struct ScreenshotHandlerRefs {
    mew::Image* img_cat = nullptr;
    mew::Label* lbl_name = nullptr;
    mew::Label* lbl_description = nullptr;
    mew::SceneObject* ScreenshotTemplate = nullptr;
    mew::SceneObject* cardFrame = nullptr; // the card's frame: the saved notice shows below it
    mew::Image* img_flash = nullptr;
    mew::Image* img_mystery = nullptr;
    mew::RawImage* rimg_bg = nullptr;
    // Hidden while the photo is taken: the card's close button, then (GameScene::BuildObjects adds them)
    // the button rows of the panels that open the card.
    std::vector<mew::SceneObject*> Buttons;
    MEW_REFS("GameSceneScreenshot::Build", img_cat, lbl_name, lbl_description, ScreenshotTemplate, cardFrame,
             img_flash, img_mystery, rimg_bg, Buttons)
};

class ScreenshotHandler : public mew::Component, public ScreenshotHandlerRefs {
public:
    static inline ScreenshotHandler* Instance = nullptr;

    static constexpr const char* screenshotNameTemplate = "Mewstack_{0}";
    static constexpr const char* dateFormat = "MM/dd/yyyy H:mm";
    static constexpr float kFlashInSeconds = 0.25f;
    static constexpr float kFlashOutSeconds = 1.0f;
    static constexpr float kEmergeSeconds = 2.0f;
    static constexpr float kSavedNoticeSeconds = 4.0f;

    float scrollSpeedX = 0.05f;
    float scrollSpeedY = 0.05f;
    mew::Color transparent{1, 1, 1, 0};
    mew::RoutineHandle scrollRoutine;
    std::string lastScreenshotPath;
    int verticalPosition = 0;
    // Where the PNG goes; when empty, the default folder of CardSaver is used at the save step.
    std::filesystem::path saveFolder;

    void CheckWiring() const override { mew::CheckRefs(*this, "ScreenshotHandler"); }
    void Awake() override;
    void OnDestroy() override;

    void SetTemplateValues(mew::SpritePtr catSprite, const std::string& catName,
                           const std::string& catDescription);
    void TakeScreenshot();
    void GUI_Close();

    // "MM/dd/yyyy H:mm" of `t` with "/" → "-", " " → "_", ":" → "-": 03-07-2024_9-05.
    static std::string DateText(const mew::DateTime& t);
    // The saved notice: `format`'s {0} becomes the file's name and {1} its folder's own name
    // ("Pictures"), not the whole path.
    static std::string SavedNotice(std::string format, const std::filesystem::path& file);
    // True from the press until the buttons are back.
    bool isTakingPhoto() const { return m_busy; }
    // The date text formed at the last save step.
    const std::string& lastDateText() const { return m_lastDate; }

private:
    mew::Routine ScrollRoutine();
    mew::Routine SaveRoutine();
    void ShowButtons(bool shown);
    bool m_busy = false;
    std::string m_lastDate;
};
