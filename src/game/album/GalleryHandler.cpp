/*
 * Draws the album one page at a time from currentMode, currentPage and currentColor, and fills the
 * card that a tap on an unlocked skin opens. A tab that changes the mode and the two arrows update
 * those values and then call RefreshGallery, which redraws the slots from the sorted catalogue or
 * from the faces. A tap turns the slot back into a catalogue position by the same sum as the
 * drawing, so both must agree. selectedCatId carries the tapped cat on to the choose button. Two
 * endless routines move the lock pattern and the card's shine until they are stopped from outside.
 */
#include "game/album/GalleryHandler.h"

#include "game/collection/CatEntryContainer.h"
#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "game/presentation/LocalizationManager.h"
#include "game/room/RoomHandler.h"
#include "game/screenshot/ScreenshotHandler.h"
#include "game/shell/GUI_Handler.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/routine/Yielders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"

#include <algorithm>

using namespace mew;

namespace {
void SetShown(Image* img, bool shown) {
    img->gameObject().SetActive(shown);
}
} // namespace

void GalleryHandler::Awake() {
    SortCatalogue();
}

void GalleryHandler::SortCatalogue() {
    _sortedCatEntries = _catEntries->CatEntries;
    // Sorts a copy, so the shared catalogue keeps its own order. Only _type is compared; a plain
    // sort could shuffle entries of one type and so move skins to other pages.
    std::stable_sort(_sortedCatEntries.begin(), _sortedCatEntries.end(),
                     [](const CatEntry& a, const CatEntry& b) { return a._type < b._type; });
}

void GalleryHandler::Start() {
    if (_sortedCatEntries.empty()) SortCatalogue();
    // Kept as the angle ShineRoutine returns to after each full turn, so it has to be read before
    // that routine first turns the transform.
    defaultShineRotation = rewardShineTransform->localRotation();
    MAX_SKIN_COUNT = UtilsTamvex::SKINS;
    MAX_SKIN_PAGES = 11;
    MAX_FACE_COUNT = static_cast<int>(skinHandler->catFaces.size());
    // Rounds up so a part-filled last page counts: 43 faces at 8 a page give 5 full pages and 3
    // left over, so 6.
    MAX_FACE_PAGES = MAX_FACE_COUNT / MAX_CATS + (MAX_FACE_COUNT % MAX_CATS ? 1 : 0);
}

// --- Drawing a page ------------------------------------------------------------------------------

void GalleryHandler::ShowSlot(int slot, bool body, bool face, bool locked) {
    // The three flags are independent: an empty slot passes all of them false, a locked one shows
    // its body under the lock without a face.
    SetShown(gallerySkins[static_cast<size_t>(slot)], body);
    SetShown(galleryFaces[static_cast<size_t>(slot)], face);
    lockSkinEffects[static_cast<size_t>(slot)]->gameObject().SetActive(locked);
    SetShown(lockSkinObjects[static_cast<size_t>(slot)], locked);
}

void GalleryHandler::DrawSkinSlot(int slot, int n) {
    // n is a position in the sorted catalogue, not a skin id. Both limits are needed, as the
    // catalogue may hold fewer entries than MAX_SKIN_COUNT; a slot past either one is emptied.
    if (n >= MAX_SKIN_COUNT || n >= static_cast<int>(_sortedCatEntries.size())) {
        ShowSlot(slot, false, false, false);
        return;
    }
    const CatEntry& entry = _sortedCatEntries[static_cast<size_t>(n)];
    const bool unlocked = PlayerPrefsManager::isSkinUnlocked(entry.id);
    gallerySkins[static_cast<size_t>(slot)]->sprite =
        unlocked ? skinHandler->GetSkinSprite(entry.id) : lockedSkinCat;
    galleryFaces[static_cast<size_t>(slot)]->sprite = defaultFace;
    ShowSlot(slot, true, unlocked, !unlocked);
}

void GalleryHandler::DrawFaceSlot(int slot, int n) {
    if (n >= MAX_FACE_COUNT) {
        ShowSlot(slot, false, false, false);
        return;
    }
    // Unlike skins, faces are not sorted: n is the face id itself.
    const bool unlocked = PlayerPrefsManager::isFaceUnlocked(n);
    galleryFaces[static_cast<size_t>(slot)]->sprite = skinHandler->GetFaceSprite(n);
    // The body is the same placeholder whether the face is unlocked or not; only the face and the
    // lock on top of it differ.
    gallerySkins[static_cast<size_t>(slot)]->sprite = lockedFaceCat;
    ShowSlot(slot, true, unlocked, !unlocked);
}

void GalleryHandler::RefreshGallery() {
    // With fewer page colours than MAX_COLORS, the background keeps the colour it had.
    if (currentColor < static_cast<int>(pageColors.size()))
        pageBackground->color = pageColors[static_cast<size_t>(currentColor)];
    for (int i = 0; i < MAX_CATS; ++i) {
        lockSkinEffects[static_cast<size_t>(i)]->gameObject().SetActive(true);
        SetShown(lockSkinObjects[static_cast<size_t>(i)], true);
    }
    // One routine scrolls the locks of all slots. Without the flag every redraw would start
    // another, and the pattern would drift faster with each page turned.
    if (!isScrollingLockTexture) {
        isScrollingLockTexture = true;
        StartRoutine(LockPatternRoutine());
    }
    const bool skins = currentMode == MODE::SKINS;
    imgSkinsButton->sprite = skins ? sprActiveButton : sprInactiveButton;
    imgFacesButton->sprite = skins ? sprInactiveButton : sprActiveButton;
    for (int i = 0; i < MAX_CATS; ++i) {
        // Slot 3 of page 2 is entry 3 + 8 * 2 = 19.
        const int n = i + MAX_CATS * currentPage;
        if (skins)
            DrawSkinSlot(i, n);
        else
            DrawFaceSlot(i, n);
    }
}

// --- Modes and pages -----------------------------------------------------------------------------

void GalleryHandler::ApplyLook(Label* label, const LabelLook& look) {
    label->color = look.color;
    label->outlineColor = look.outline;
    label->outlineWidth = look.outlineWidth;
}

void GalleryHandler::SetMode(MODE mode) {
    // Pressing the tab already shown keeps the page and its colour.
    if (currentMode == mode) return;
    currentMode = mode;
    ApplyLook(lbl_Skins, mode == MODE::SKINS ? matFontPink : matFontGrey);
    ApplyLook(lbl_Faces, mode == MODE::FACES ? matFontPink : matFontGrey);
    currentPage = 0;
    currentColor = 0;
    RefreshGallery();
}

void GalleryHandler::GUI_ActivateSkinMode() {
    SetMode(MODE::SKINS);
}

void GalleryHandler::GUI_ActivateFaceMode() {
    SetMode(MODE::FACES);
}

void GalleryHandler::GUI_NextPage() {
    currentPage = (currentPage + 1) % PageCount();
    // The colour steps with the arrows but wraps on its own count, so it does not belong to a
    // page: from page 0 with colour 0, eleven steps forward through the skins end on page 0 with
    // colour 2.
    currentColor = (currentColor + 1) % MAX_COLORS;
    RefreshGallery();
}

void GalleryHandler::GUI_PreviousPage() {
    // Tested before the step because a remainder of -1 would stay negative: page 0 goes to the
    // last page, as colour 0 goes to colour 2.
    currentPage = currentPage - 1 < 0 ? PageCount() - 1 : currentPage - 1;
    currentColor = currentColor - 1 < 0 ? MAX_COLORS - 1 : currentColor - 1;
    RefreshGallery();
}

// --- The description panel -----------------------------------------------------------------------

void GalleryHandler::GUI_OnCatTapped(int index) {
    // Faces have no card, so their taps end here.
    if (currentMode == MODE::FACES || index < 0 || index >= MAX_CATS) return;
    const int n = index + MAX_CATS * currentPage;
    // The last page's empty slots show nothing and answer nothing.
    if (n >= MAX_SKIN_COUNT || n >= static_cast<int>(_sortedCatEntries.size())) return;
    // From here on the id is used, not the position: unlock state, sprite, name key and the stored
    // choice all go by id.
    const int id = _sortedCatEntries[static_cast<size_t>(n)].id;
    if (!PlayerPrefsManager::isSkinUnlocked(id)) return;
    selectedCatId = id;
    SpritePtr sprite = skinHandler->GetSkinSprite(id);
    const std::string key = skinHandler->GetSkinNameKey(id);
    const std::string name = LocalizationManager::Text("CAT_NAME_" + key);
    const std::string description = LocalizationManager::Text("CAT_DESC_" + key);
    imgCatSkin->sprite = sprite;
    lbl_CatName->SetText(name);
    lbl_CatDescription->SetText(description);
    lbl_collected->SetText(CollectedText());
    // Handed over at the tap, since GUI_TakeScreenshot passes nothing about the cat.
    if (ScreenshotHandler::Instance)
        ScreenshotHandler::Instance->SetTemplateValues(sprite, name, description);
    RefreshChooseButton();
    // A tap while the card is already open would otherwise leave two shine routines turning the
    // same transform, at double speed.
    StopRoutine(shineRoutine);
    shineRoutine = StartRoutine(ShineRoutine());
    galleryCloseButton->SetActive(false);
    rewardAnimator->SetBool(rewardAnimatorBool, true);
}

bool GalleryHandler::isShownCatChosen() const {
    return PlayerPrefsManager::GetSelectedCat() == selectedCatId;
}

void GalleryHandler::RefreshChooseButton() {
    img_chooseIcon->sprite = isShownCatChosen() ? sprChosenIcon : sprChooseIcon;
}

std::string GalleryHandler::CollectedText() const {
    std::string text = LocalizationManager::Text("ALBUM_COLLECTED");
    // Counted as the pages show them: skin 0 and face 0 are always unlocked, whatever is stored.
    int skins = 0, faces = 0;
    for (int id = 0; id < MAX_SKIN_COUNT; ++id)
        skins += PlayerPrefsManager::isSkinUnlocked(id) ? 1 : 0;
    for (int id = 0; id < MAX_FACE_COUNT; ++id)
        faces += PlayerPrefsManager::isFaceUnlocked(id) ? 1 : 0;
    const std::string values[] = {std::to_string(skins), std::to_string(MAX_SKIN_COUNT),
                                  std::to_string(faces), std::to_string(MAX_FACE_COUNT)};
    // The translated text may place {0} to {3} in any order or leave some out. Only the first
    // occurrence of each is replaced: with 5 skins unlocked of 81, "{0}/{1}" becomes "5/81".
    for (int i = 0; i < 4; ++i) {
        const std::string tag = "{" + std::to_string(i) + "}";
        if (auto at = text.find(tag); at != std::string::npos) text.replace(at, tag.size(), values[i]);
    }
    return text;
}

bool GalleryHandler::isDescriptionOpen() const {
    // The animator's flag is the only record of the card being open, so there is no second one to
    // keep in step.
    return rewardAnimator->GetBool(rewardAnimatorBool);
}

void GalleryHandler::GUI_OnDescriptionClose() {
    rewardAnimator->SetBool(rewardAnimatorBool, false);
    StopRoutine(shineRoutine);
    galleryCloseButton->SetActive(true);
}

void GalleryHandler::GUI_OnCatSelected() {
    // Stored first, because RefreshChooseButton compares the stored choice with the shown cat to
    // pick its icon.
    PlayerPrefsManager::SetSelectedCat(selectedCatId);
    roomHandler->SetRoomCatSprites();
    RefreshChooseButton();
}

void GalleryHandler::GUI_TakeScreenshot() {
    if (ScreenshotHandler::Instance) ScreenshotHandler::Instance->TakeScreenshot();
}

void GalleryHandler::GUI_CloseGallery() {
    StopAllRoutines();
    // Must be cleared along with the stop: left true, it would keep the next RefreshGallery from
    // starting the lock pattern again.
    isScrollingLockTexture = false;
    galleryCloseButton->SetActive(true);
    if (GUI_Handler::Instance) GUI_Handler::Instance->GUI_CloseGallery();
}

// --- Routines ------------------------------------------------------------------------------------

Routine GalleryHandler::LockPatternRoutine() {
    while (true) {
        for (RawImage* fx : lockSkinEffects) {
            fx->uvRect.x -= scrollSpeedX * Time::deltaTime();
            fx->uvRect.y -= scrollSpeedY * Time::deltaTime();
        }
        co_await Yielders::EndOfFrame();
    }
}

Routine GalleryHandler::ShineRoutine() {
    while (true) {
        Transform* t = rewardShineTransform;
        t->SetLocalRotation(t->localRotation() * Quaternion::EulerZ(shineRotationSpeed * Time::deltaTime()));
        // For a turn about Z, the quaternion's z is the sine of half the angle, so it drops below
        // zero once the angle passes 360 degrees. The spin then starts over from the default
        // rotation.
        if (t->localRotation().z < 0) t->SetLocalRotation(defaultShineRotation);
        co_await Yielders::EndOfFrame();
    }
}
