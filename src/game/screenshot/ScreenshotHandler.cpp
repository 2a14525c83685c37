/*
 * Runs the photo moment as a chain in which each step starts the next. TakeScreenshot starts the
 * background scroll and the flash; at full white the card replaces the buttons, and once the cover
 * image has faded SaveRoutine writes the PNG and unlocks the panel. m_busy spans the whole chain,
 * so a second press or a close is ignored until SaveRoutine clears it. The card stays up and its
 * pattern keeps drifting until GUI_Close.
 */
#include "game/screenshot/ScreenshotHandler.h"

#include "game/core/PlayerPrefsManager.h"
#include "game/core/Singleton.h"
#include "game/presentation/LocalizationManager.h"
#include "game/presentation/NoticeToast.h"
#include "game/presentation/SFXHandler.h"
#include "game/screenshot/CardSaver.h"
#include "game/shell/GUI_Handler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/os/Os.h"
#include "platform/routine/Yielders.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

#include <cmath>
#include <fmt/format.h>
#include <utility>

using namespace mew;

void ScreenshotHandler::Awake() {
    // A duplicate stops here, before it sets anything up.
    if (!ClaimInstance(Instance, this)) return;
    transparent = Color{1, 1, 1, 0};
    if (Engine* e = Engine::Current()) {
        Vector2 screen = e->screenSize();
        // Half the height minus half the width, rounded down: a 1080 x 1920 screen gives 960 - 540
        // = 420. A screen wider than it is tall gives a negative value.
        verticalPosition = static_cast<int>(std::floor(screen.y * 0.5f - screen.x * 0.5f));
    }
}

void ScreenshotHandler::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the handler that holds the place.
    if (Instance == this) Instance = nullptr;
}

void ScreenshotHandler::SetTemplateValues(SpritePtr catSprite, const std::string& catName,
                                          const std::string& catDescription) {
    img_cat->sprite = std::move(catSprite);
    lbl_name->SetText(catName);
    lbl_description->SetText(catDescription);
}

std::string ScreenshotHandler::DateText(const DateTime& t) {
    // dateFormat, then the characters a file name should not hold replaced.
    std::string text = fmt::format("{:02}/{:02}/{:04} {}:{:02}", t.month, t.day, t.year, t.hour, t.minute);
    for (char& c : text) {
        if (c == '/' || c == ':') c = '-';
        if (c == ' ') c = '_';
    }
    return text;
}

void ScreenshotHandler::ShowButtons(bool shown) {
    for (SceneObject* b : Buttons)
        b->SetActive(shown);
}

void ScreenshotHandler::TakeScreenshot() {
    if (m_busy) return; // one photo moment at a time
    m_busy = true;
    if (SFXHandler::Instance) SFXHandler::Instance->PlayShutterSFX();
    // The card may still be open from the last photo. Without this stop, two scroll routines would
    // run and the pattern would drift at double speed.
    StopRoutine(scrollRoutine);
    scrollRoutine = StartRoutine(ScrollRoutine());
    img_flash->gameObject().SetActive(true);
    img_flash->raycastTarget = true; // the panel underneath takes no taps during the moment
    img_flash->color = transparent;
    // The previous photo left this image faded to alpha 0, so it is made opaque again to cover the
    // cat.
    img_mystery->color = Color::White();
    DOFade(*img_flash, 1, kFlashInSeconds).SetLink(this).OnComplete([this] {
        // The screen is fully white at this point, which hides the swap from buttons to card.
        ShowButtons(false);
        ScreenshotTemplate->SetActive(true);
        DOFade(*img_flash, 0, kFlashOutSeconds).SetLink(this);
        // This fade outlasts the flash, 2 s against 1 s, so both are gone when the save starts,
        // about 2.25 s after the press.
        DOFade(*img_mystery, 0, kEmergeSeconds).SetLink(this).OnComplete([this] {
            StartRoutine(SaveRoutine());
        });
    });
}

Routine ScreenshotHandler::SaveRoutine() {
    co_await Yielders::EndOfFrame(); // the card has been drawn: the last frame is the photo
    m_lastDate = DateText(DeviceClock::Now());
    std::string stem = screenshotNameTemplate;
    // The 3 is the length of "{0}". The template must contain it, since replace throws when find
    // returns npos. The result reads like Mewstack_03-07-2024_9-05.
    stem.replace(stem.find("{0}"), 3, m_lastDate);
    Engine* engine = Engine::Current();
    if (engine) {
        // Works on a copy, so saveFolder stays empty and the default is looked up again at the
        // next save.
        std::filesystem::path folder = saveFolder;
        if (folder.empty())
            folder = CardSaver::DefaultFolder(engine->backend().headless(),
                                              PlayerPrefsManager::Store().DatabasePath().parent_path());
        std::string error;
        auto written = CardSaver::Save(
            folder, stem,
            [engine](std::string& png, std::string& err) {
                return engine->backend().renderer().EncodePng(png, err);
            },
            error);
        if (written) {
            lastScreenshotPath = written->string();
            Os::SetClipboard(lastScreenshotPath);
            Log::Info("Photo card saved as " + lastScreenshotPath);
            if (GUI_Handler::Instance && GUI_Handler::Instance->notice) {
                // Without a LocalizationManager the pattern is just "{0}", and the notice shows
                // the bare file name.
                const std::string text = SavedNotice(
                    LocalizationManager::Instance ? LocalizationManager::Instance->getText("SCREENSHOT_SAVED")
                                                  : std::string("{0}"),
                    *written);
                GUI_Handler::Instance->notice->ShowBelow(text, *cardFrame->GetComponent<RectTransform>(),
                                                         kSavedNoticeSeconds);
            }
        } else {
            Log::Warning("The photo card was not saved: " + error);
        }
    }
    // Reached after a good save, a failed one and with no engine alike; otherwise the buttons
    // would stay hidden and m_busy would refuse the next photo.
    ShowButtons(true);
    img_flash->raycastTarget = false;
    m_busy = false;
}

Routine ScreenshotHandler::ScrollRoutine() {
    // Has no end of its own: GUI_Close or the next TakeScreenshot stops it through scrollRoutine.
    while (true) {
        co_await Yielders::EndOfFrame();
        rimg_bg->uvRect.x -= scrollSpeedX * Time::deltaTime();
        rimg_bg->uvRect.y -= scrollSpeedY * Time::deltaTime();
    }
}

void ScreenshotHandler::GUI_Close() {
    if (m_busy) return; // the card closes once the photo is kept
    ScreenshotTemplate->SetActive(false);
    StopRoutine(scrollRoutine);
}

std::string ScreenshotHandler::SavedNotice(std::string format, const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    std::string folderName = folder.filename().string();
    if (folderName.empty()) folderName = folder.string(); // "/" itself
    // Replaces the first occurrence of each placeholder and skips one that the format lacks. "{0}
    // in {1}" with /home/Pictures/a.png becomes "a.png in Pictures".
    for (auto [key, value] :
         {std::pair<std::string, std::string>{"{0}", file.filename().string()}, {"{1}", folderName}})
        if (auto at = format.find(key); at != std::string::npos) format.replace(at, key.size(), value);
    return format;
}
