#pragma once
// The album: the whole collection eight to a page, the 81 skins (normal ones first, then premium, each
// in catalogue order) or the 43 faces, locked ones as a placeholder under a drifting lock pattern; a
// tap on an unlocked skin opens its description with the localized name and text, a camera button
// and a button that makes it the lobby cat. The album keeps its mode, page and colour while closed.
// Lives with the game scene; shown and hidden by GUI_Handler.
#include "game/collection/CatEntry.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Refs.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

#include <array>
#include <string>
#include <vector>

namespace mew {
class Animator;
class Image;
class Label;
class RawImage;
} // namespace mew
class CatEntryContainer;
class RoomHandler;
class SkinHandler;

// The album shows eight cats a page.
inline constexpr int kGalleryCatsPerPage = 8;

// The scene objects the album's builder wires.
struct GalleryHandlerRefs {
    CatEntryContainer* _catEntries = nullptr;
    SkinHandler* skinHandler = nullptr;
    RoomHandler* roomHandler = nullptr;
    // The page: its tabs, its background and its eight slots (a cat, or a lock over its shadow).
    mew::Image* imgSkinsButton = nullptr;
    mew::Image* imgFacesButton = nullptr;
    mew::Label* lbl_Skins = nullptr;
    mew::Label* lbl_Faces = nullptr;
    mew::Image* pageBackground = nullptr;
    std::array<mew::Image*, kGalleryCatsPerPage> gallerySkins{};
    std::array<mew::Image*, kGalleryCatsPerPage> galleryFaces{};
    std::array<mew::RawImage*, kGalleryCatsPerPage> lockSkinEffects{};
    std::array<mew::SceneObject*, kGalleryCatsPerPage> lockSkinObjects{};
    // The album's own close button, put away while a cat's card (with its own close) is open.
    mew::SceneObject* galleryCloseButton = nullptr;
    // The description card of a tapped cat.
    mew::Animator* rewardAnimator = nullptr;
    mew::Image* imgCatSkin = nullptr;
    mew::Label* lbl_CatName = nullptr;
    mew::Label* lbl_CatDescription = nullptr;
    mew::Transform* rewardShineTransform = nullptr;
    // How much of the collection is owned, shown on the description panel.
    mew::Label* lbl_collected = nullptr;
    // The description panel's buttons, hidden while a photo is taken.
    mew::SceneObject* descriptionButtons = nullptr;
    mew::Image* img_chooseIcon = nullptr;
    MEW_REFS("GameSceneAlbum::Build", _catEntries, skinHandler, roomHandler, imgSkinsButton, imgFacesButton,
             lbl_Skins, lbl_Faces, pageBackground, gallerySkins, galleryFaces, lockSkinEffects,
             lockSkinObjects, galleryCloseButton, rewardAnimator, imgCatSkin, lbl_CatName, lbl_CatDescription,
             rewardShineTransform, lbl_collected, descriptionButtons, img_chooseIcon)
};

class GalleryHandler : public mew::Component, public GalleryHandlerRefs {
public:
    enum class MODE : int { SKINS = 0, FACES = 1 };
    // How a tab's caption is drawn (the pink one marks the mode shown).
    struct LabelLook {
        mew::Color color;
        mew::Color outline;
        float outlineWidth = 0;
    };

    static constexpr int MAX_CATS = kGalleryCatsPerPage;
    static constexpr int MAX_COLORS = 3;
    static constexpr const char* rewardAnimatorBool = "Open";

    int MAX_SKIN_COUNT = 81;
    int MAX_SKIN_PAGES = 11;
    int MAX_FACE_COUNT = 43;
    int MAX_FACE_PAGES = 6;

    mew::SpritePtr lockedSkinCat, lockedFaceCat, defaultFace;
    mew::SpritePtr sprActiveButton, sprInactiveButton;
    LabelLook matFontPink, matFontGrey;
    std::vector<mew::Color> pageColors;
    float scrollSpeedX = 0.12f, scrollSpeedY = 0.08f;
    float shineRotationSpeed = 30.0f;
    // The choose button's icon: a house until the shown cat is the lobby cat, then a check.
    mew::SpritePtr sprChooseIcon, sprChosenIcon;

    // Run-time state.
    MODE currentMode = MODE::SKINS;
    int currentPage = 0;
    int currentColor = 0;
    bool isScrollingLockTexture = false;
    int selectedCatId = 0;
    std::vector<CatEntry> _sortedCatEntries;
    mew::Quaternion defaultShineRotation{};
    mew::RoutineHandle shineRoutine;

    void CheckWiring() const override { mew::CheckRefs(*this, "GalleryHandler"); }
    void Awake() override;
    void Start() override;

    void RefreshGallery();
    void GUI_ActivateSkinMode();
    void GUI_ActivateFaceMode();
    void GUI_NextPage();
    void GUI_PreviousPage();
    void GUI_OnCatTapped(int index);
    void GUI_OnDescriptionClose();
    void GUI_OnCatSelected();
    void GUI_TakeScreenshot();
    void GUI_CloseGallery();

    // The catalogue ordered by kind, stably (done when created; again if the catalogue is set later).
    void SortCatalogue();
    int PageCount() const { return currentMode == MODE::SKINS ? MAX_SKIN_PAGES : MAX_FACE_PAGES; }
    // Whether the description panel is open.
    bool isDescriptionOpen() const;
    // Whether the card shows the lobby cat (its choose button then says so).
    bool isShownCatChosen() const;

private:
    void SetMode(MODE mode);
    void DrawSkinSlot(int slot, int n);
    void DrawFaceSlot(int slot, int n);
    void ShowSlot(int slot, bool body, bool face, bool locked);
    static void ApplyLook(mew::Label* label, const LabelLook& look);
    std::string CollectedText() const;
    void RefreshChooseButton();
    mew::Routine LockPatternRoutine();
    mew::Routine ShineRoutine();
};
