// The album: the sorted pages of skins and faces, what a tap opens, choosing the lobby cat, the page
// colours and the dots that follow the tabs and arrows.
#include "game/album/GalleryHandler.h"
#include "game/album/PaginationHandler.h"
#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/presentation/LocalizationManager.h"
#include "game/room/RoomHandler.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/ShellState.h"
#include "game/screenshot/ScreenshotHandler.h"
#include "game/shell/GUI_Handler.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace mew;

namespace {

// Each test starts with the album open on the first skin page and known unlocks: skins 3, 45 and
// 60 and faces 2 and 41, besides skin 0, which counts as unlocked anyway.
class AlbumTest : public mewtest::GameSceneFixture {
protected:
    void SetUp() override {
        // The store must be in place before the unlocks are written, and the unlocks before
        // LoadGame, because the scene reads the store while it is built.
        OpenStore();
        PlayerPrefsManager::SetPlayerFinishedTutorial();
        for (int id : {3, 45, 60})
            PlayerPrefsManager::unlockSkin(id, 1);
        for (int id : {2, 41})
            PlayerPrefsManager::unlockFace(id, 1);
        LoadGame(Localization::On);
        g = ctx.galleryHandler;
        dots = ctx.scene->Find("PaginationDots")->GetComponent<PaginationHandler>();
        ctx.guiHandler->GUI_OpenGallery();
        engine->RunFrame();
    }
    // Presses a control as a player's tap would (through its button).
    void Press(const char* name) {
        // The lookups are used unchecked, so the name must belong to an object with a Button.
        ctx.scene->Find(name)->GetComponent<Button>()->Click();
        engine->RunFrame();
    }
    // Reads the skin image's object even in face mode, where it still tells used slots from empty
    // ones.
    bool SlotShows(int i) const { return g->gallerySkins[static_cast<size_t>(i)]->gameObject().activeSelf(); }
    bool SlotLocked(int i) const { return g->lockSkinObjects[static_cast<size_t>(i)]->activeSelf(); }
    // Index of the one white dot. None or several give -2, which matches no page, so expecting a
    // page number also proves that the highlight is unique.
    int WhiteDot() const {
        int white = -1, count = 0;
        for (size_t i = 0; i < dots->pipImages.size(); ++i)
            if (dots->pipImages[i]->color == Color::White()) white = static_cast<int>(i), ++count;
        return count == 1 ? white : -2;
    }

    GalleryHandler* g = nullptr;
    PaginationHandler* dots = nullptr;
};

TEST_F(AlbumTest, SkinPagesFollowTheSortedOrderAndEndWithOneCat) {
    // All normal skins in catalogue order, then all premium ones.
    const auto& sorted = g->_sortedCatEntries;
    // At eight slots a page, 81 skins fill pages 0 to 9 and leave one, sorted[80], for page 10.
    ASSERT_EQ(sorted.size(), 81u);
    const int normals = g->_catEntries->NormalCats;
    for (size_t i = 0; i + 1 < sorted.size(); ++i) {
        // The type may repeat but not fall, and within one type the ids rise strictly, which rules
        // out duplicates.
        EXPECT_LE(sorted[i]._type, sorted[i + 1]._type);
        if (sorted[i]._type == sorted[i + 1]._type) {
            EXPECT_LT(sorted[i].id, sorted[i + 1].id);
        }
    }
    EXPECT_EQ(sorted[static_cast<size_t>(normals)]._type, CatEntry::CatType::Premium);
    for (int page = 0; page < 10; ++page)
        Press("GalleryNextPage");
    EXPECT_EQ(g->currentPage, 10);
    EXPECT_TRUE(SlotShows(0));
    EXPECT_EQ(g->gallerySkins[0]->sprite, PlayerPrefsManager::isSkinUnlocked(sorted[80].id)
                                              ? g->skinHandler->GetSkinSprite(sorted[80].id)
                                              : g->lockedSkinCat);
    // Slot 1 of page 10 would be position 81, just past the last entry, so from there on neither a
    // cat nor a lock may show.
    for (int i = 1; i < 8; ++i) {
        EXPECT_FALSE(SlotShows(i)) << i;
        EXPECT_FALSE(SlotLocked(i)) << i;
        Press(("GallerySlot_" + std::to_string(i)).c_str());
        EXPECT_FALSE(g->isDescriptionOpen()) << "an empty slot answers nothing";
    }
    Press("GalleryNextPage");
    EXPECT_EQ(g->currentPage, 0) << "wraps forwards";
    Press("GalleryPreviousPage");
    EXPECT_EQ(g->currentPage, 10) << "and backwards";
}

TEST_F(AlbumTest, FacePagesEndWithFacesFortyToFortyTwo) {
    Press("imgFacesButton");
    EXPECT_EQ(g->currentMode, GalleryHandler::MODE::FACES);
    // Stepping back from page 0 wraps to the last page, which starts at face 5 * 8 = 40.
    Press("GalleryPreviousPage");
    EXPECT_EQ(g->currentPage, 5);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SlotShows(i), i < 3);
        if (i < 3) {
            // The sprite is set for locked faces too; their object is merely hidden and the lock
            // shown instead. Here that leaves just face 41, in slot 1, visible.
            EXPECT_EQ(g->galleryFaces[static_cast<size_t>(i)]->sprite, g->skinHandler->GetFaceSprite(40 + i));
            EXPECT_EQ(g->galleryFaces[static_cast<size_t>(i)]->gameObject().activeSelf(), 40 + i == 41);
            EXPECT_EQ(SlotLocked(i), 40 + i != 41);
        }
    }
    // No face opens the description, locked or not.
    Press("GallerySlot_1");
    // Slot 1 holds the unlocked face 41, so it is the face mode and not a lock that keeps the
    // description shut.
    EXPECT_FALSE(g->isDescriptionOpen());
}

TEST_F(AlbumTest, PagesCycleThreeColoursAndAModeSwitchStartsOver) {
    std::vector<Color> seen;
    // The colour is read before each press, so seen[i] belongs to page i. The fourth press ends on
    // page 4, which makes the zero expected after the tab switch proof of a reset.
    for (int i = 0; i < 4; ++i) {
        seen.push_back(g->pageBackground->color);
        Press("GalleryNextPage");
    }
    EXPECT_EQ(seen[0], g->pageColors[0]);
    EXPECT_EQ(seen[1], g->pageColors[1]);
    EXPECT_EQ(seen[2], g->pageColors[2]);
    EXPECT_EQ(seen[3], g->pageColors[0]);
    EXPECT_EQ(g->currentPage, 4);
    Press("imgFacesButton");
    EXPECT_EQ(g->currentPage, 0);
    EXPECT_EQ(g->currentColor, 0);
    EXPECT_EQ(g->pageBackground->color, g->pageColors[0]);
    EXPECT_EQ(g->imgFacesButton->sprite, g->sprActiveButton);
    EXPECT_EQ(g->lbl_Faces->color, g->matFontPink.color);
    EXPECT_EQ(g->lbl_Skins->color, g->matFontGrey.color);
}

TEST_F(AlbumTest, DotsFollowTheArrowsAndTabs) {
    // 81 skins at eight a page need 11 dots; the 43 faces (0 to 42) need 6.
    EXPECT_EQ(dots->pipImages.size(), 11u);
    EXPECT_EQ(WhiteDot(), 0);
    Press("GalleryNextPage");
    Press("GalleryNextPage");
    EXPECT_EQ(WhiteDot(), 2);
    EXPECT_EQ(WhiteDot(), g->currentPage);
    // Three steps back from page 2 go to 1, 0 and round to 10, so the dots must wrap together with
    // the page.
    Press("GalleryPreviousPage");
    Press("GalleryPreviousPage");
    Press("GalleryPreviousPage");
    EXPECT_EQ(WhiteDot(), 10);
    EXPECT_EQ(g->currentPage, 10);
    Press("imgFacesButton");
    engine->RunFrame(); // the old dots go at the end of the frame
    EXPECT_EQ(dots->pipImages.size(), 6u);
    EXPECT_EQ(WhiteDot(), 0);
    EXPECT_EQ(ctx.scene->Find("PaginationDots")->transform().childCount(), 7) << "six dots and the template";
    // The tab of the mode already shown: the page stays, the dots start again at the first page.
    Press("GalleryNextPage");
    Press("imgFacesButton");
    EXPECT_EQ(g->currentPage, 1);
    EXPECT_EQ(WhiteDot(), 0);
}

TEST_F(AlbumTest, OnlyUnlockedSkinsOpenTheirDescriptionInTheCurrentLanguage) {
    // Page 0: sorted slots are the first normal skins; find an unlocked one (skin 0 always is) and a
    // locked one.
    const auto& sorted = g->_sortedCatEntries;
    int unlockedSlot = -1, lockedSlot = -1;
    // The conditional chooses which variable is assigned, so lockedSlot ends as the last locked
    // slot of the page. The assert below stops the test if there is none, before -1 gets into a
    // slot name.
    for (int i = 0; i < 8; ++i)
        (PlayerPrefsManager::isSkinUnlocked(sorted[static_cast<size_t>(i)].id) ? unlockedSlot : lockedSlot) =
            i;
    ASSERT_GE(lockedSlot, 0);
    Press(("GallerySlot_" + std::to_string(lockedSlot)).c_str());
    EXPECT_FALSE(g->isDescriptionOpen());
    Press("GallerySlot_0"); // skin 0
    ASSERT_TRUE(g->isDescriptionOpen());
    EXPECT_EQ(g->selectedCatId, sorted[0].id);
    const std::string key = g->skinHandler->GetSkinNameKey(g->selectedCatId);
    EXPECT_EQ(g->lbl_CatName->text(), LocalizationManager::Instance->getText("CAT_NAME_" + key));
    EXPECT_EQ(g->lbl_CatDescription->text(), LocalizationManager::Instance->getText("CAT_DESC_" + key));
    EXPECT_EQ(ScreenshotHandler::Instance->lbl_name->text(), g->lbl_CatName->text());
    // Skins 3, 45 and 60 from SetUp plus skin 0 make the 4.
    EXPECT_NE(g->lbl_collected->text().find("4/81"), std::string::npos) << g->lbl_collected->text();
    std::string english = g->lbl_CatDescription->text();
    Press("GalleryDescriptionClose");
    LocalizationManager::Instance->NextLanguage();
    Press("GallerySlot_0");
    EXPECT_EQ(g->lbl_CatDescription->text(), LocalizationManager::Instance->getText("CAT_DESC_" + key));
    // Without this, a text that is the same in both languages would let the check above pass even
    // if the label had not been refreshed.
    EXPECT_NE(g->lbl_CatDescription->text(), english);
}

// Escape closes the cat's card first and the album after it; the faded-out card is not counted open.
TEST_F(AlbumTest, EscapeClosesTheCatsCardBeforeTheAlbum) {
    auto escape = [&] {
        // The key is only queued here; it takes effect while Advance runs the frames.
        engine->input().QueueKey(Key::Escape);
        engine->Advance(1.0); // the card's fade
    };
    Press("GallerySlot_0");
    engine->Advance(1.0);
    ASSERT_TRUE(g->isDescriptionOpen());
    escape();
    EXPECT_FALSE(g->isDescriptionOpen());
    EXPECT_TRUE(ctx.guiHandler->Gallery_Popup->activeSelf()) << "the album stays under the card";
    // The last entry of the list is compared, so a closed card still listed after the album would
    // fail here.
    const nlohmann::json popups = ShellState()["popups"];
    EXPECT_EQ(popups.back(), "Gallery_Popup") << popups.dump();
    escape();
    EXPECT_FALSE(ctx.guiHandler->Gallery_Popup->activeSelf());
}

// An Escape while the photo's flash fades in (it catches taps over the card) closes nothing: the
// card would go and the photo it opened still come over the album.
TEST_F(AlbumTest, EscapeDuringThePhotoFlashKeepsTheCatsCard) {
    Press("GallerySlot_0");
    engine->Advance(1.0);
    ASSERT_TRUE(g->isDescriptionOpen());
    Press("GalleryScreenshotButton");
    engine->Advance(0.03);
    engine->input().QueueKey(Key::Escape);
    engine->RunFrame();
    engine->Advance(1.0);
    EXPECT_TRUE(g->isDescriptionOpen());
    engine->Advance(3.0); // the photo is kept
    ASSERT_TRUE(ScreenshotHandler::Instance->ScreenshotTemplate->activeSelf());
    EXPECT_FALSE(ScreenshotHandler::Instance->isTakingPhoto());
    // Then Escape closes the photo card, then the cat's card.
    engine->input().QueueKey(Key::Escape);
    engine->RunFrame();
    EXPECT_FALSE(ScreenshotHandler::Instance->ScreenshotTemplate->activeSelf());
    engine->input().QueueKey(Key::Escape);
    engine->Advance(1.0);
    EXPECT_FALSE(g->isDescriptionOpen());
}

TEST_F(AlbumTest, ChoosingACatMakesItTheLobbyCatAtOnce) {
    // Skin 60 is premium: on the first page of the premium part.
    const auto& sorted = g->_sortedCatEntries;
    // n becomes the position of skin 60 in the sorted order, which relies on that id being in the
    // catalogue. Page and slot follow from it: position 60, say, would be page 7, slot 4.
    int n = 0;
    while (sorted[static_cast<size_t>(n)].id != 60)
        ++n;
    for (int page = 0; page < n / 8; ++page)
        Press("GalleryNextPage");
    Press(("GallerySlot_" + std::to_string(n % 8)).c_str());
    ASSERT_TRUE(g->isDescriptionOpen());
    Press("GalleryChooseButton");
    // The default of -1 keeps a choice that was not stored from passing as a real skin id.
    EXPECT_EQ(PlayerPrefsManager::Store().GetInt(PlayerPrefsManager::SELECTED_CAT_KEY, -1), 60);
    EXPECT_EQ(ctx.roomHandler->roomCatSkin->sprite, g->skinHandler->GetSkinSprite(60));
    // Closed and opened again, the album is where it was left.
    Press("GalleryDescriptionClose");
    int page = g->currentPage;
    Press("GalleryCloseButton");
    EXPECT_FALSE(ctx.guiHandler->Gallery_Popup->activeSelf());
    Press("btnAlbum");
    EXPECT_TRUE(ctx.guiHandler->Gallery_Popup->activeSelf());
    EXPECT_EQ(g->currentPage, page);
}

// The count says what the pages show: skin 0 and face 0 count as collected as they show unlocked.
TEST_F(AlbumTest, SkinZeroShowsUnlockedWhateverIsStoredAndIsCounted) {
    PlayerPrefsManager::getSkinsUnlocked()[0] = 0;
    PlayerPrefsManager::getFacesUnlocked()[0] = 0;
    g->RefreshGallery();
    EXPECT_EQ(g->_sortedCatEntries[0].id, 0);
    EXPECT_FALSE(SlotLocked(0));
    EXPECT_EQ(g->gallerySkins[0]->sprite, g->skinHandler->GetSkinSprite(0));
    Press("GallerySlot_0");
    ASSERT_TRUE(g->isDescriptionOpen());
    const std::string collected = g->lbl_collected->text();
    EXPECT_NE(collected.find("4/81"), std::string::npos) << collected; // skins 0, 3, 45, 60
    EXPECT_NE(collected.find("3/43"), std::string::npos) << collected; // faces 0, 2, 41
}

TEST_F(AlbumTest, DotsSitInsideTheirTrackAndTheTabsAboveThePage) {
    const Rect track = ctx.scene->Find("PaginationDotsBack")->GetComponent<RectTransform>()->CanvasRect();
    // The track is a bar with round ends: a dot must lie within the ends' half circles too.
    const float r = track.height / 2, left = track.x + r, right = track.xMax() - r, mid = track.y + r;
    for (const char* tab : {"imgFacesButton", "imgSkinsButton"}) {
        Press(tab);
        SCOPED_TRACE(tab);
        ASSERT_GT(dots->pipImages.size(), 5u);
        for (Image* dot : dots->pipImages) {
            const Rect d = dot->gameObject().GetComponent<RectTransform>()->CanvasRect();
            const float cx = d.x + d.width / 2, cy = d.y + d.height / 2;
            const float dx = cx - std::clamp(cx, left, right), dy = cy - mid;
            EXPECT_LE(std::sqrt(dx * dx + dy * dy) + d.width / 2, r + 0.5f) << dot->gameObject().name();
        }
    }
    const Rect page = g->pageBackground->gameObject().GetComponent<RectTransform>()->CanvasRect();
    for (const char* caption : {"Lbl_Album_Skins", "Lbl_Album_Faces"}) {
        const Rect c = ctx.scene->Find(caption)->GetComponent<RectTransform>()->CanvasRect();
        EXPECT_GE(c.y, page.yMax() - 0.5f) << caption << " is not covered by the page";
    }
}

TEST_F(AlbumTest, ACatsCardShowsOneCloseAndAChooseButtonThatSaysWhenItIsDone) {
    SceneObject* albumClose = ctx.scene->Find("GalleryCloseButton");
    SceneObject* cardClose = ctx.scene->Find("GalleryDescriptionClose");
    Image* icon = ctx.scene->Find("GalleryChooseIcon")->GetComponent<Image>();
    PlayerPrefsManager::SetSelectedCat(0);
    EXPECT_TRUE(albumClose->activeInHierarchy());
    const int slot3 = [&] {
        for (int n = 0; n < 8; ++n)
            if (g->_sortedCatEntries[static_cast<size_t>(n)].id == 3) return n;
        return -1;
    }();
    ASSERT_GE(slot3, 0) << "skin 3 on the first page";
    Press(("GallerySlot_" + std::to_string(slot3)).c_str());
    ASSERT_TRUE(g->isDescriptionOpen());
    EXPECT_FALSE(albumClose->activeInHierarchy()) << "one close button on the card";
    EXPECT_TRUE(cardClose->activeInHierarchy());
    EXPECT_EQ(icon->sprite, g->sprChooseIcon);
    Press("GalleryChooseButton");
    EXPECT_EQ(PlayerPrefsManager::GetSelectedCat(), 3);
    EXPECT_EQ(icon->sprite, g->sprChosenIcon) << "the button shows the cat is chosen";
    Press("GalleryDescriptionClose");
    EXPECT_TRUE(albumClose->activeInHierarchy()) << "the album's close is back";
    Press("GallerySlot_0");
    EXPECT_EQ(icon->sprite, g->sprChooseIcon) << "another cat is not the chosen one";
}

} // namespace
