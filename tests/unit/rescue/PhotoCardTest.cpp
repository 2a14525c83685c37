// The photo card: its timing, what it shows, the date text of its file name, how the file is kept
// beside others without ever replacing one, and the notice that says where it went.
#include "RescueFixture.h"

#include "game/presentation/NoticeToast.h"
#include "game/screenshot/CardSaver.h"
#include "game/shell/GUI_Handler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <fstream>
#include <random>

using namespace mew;
namespace fs = std::filesystem;

namespace {

// The text is month-day-year, an underscore, then hour and minute. Month, day and minute are
// padded to two digits but the hour is not, so 9:05 on 7 March 2024 gives 03-07-2024_9-05 and
// midnight gives 0-00. Seconds are dropped, so two photos within one minute get the same text.
TEST(PhotoCardDate, FormsTheFileNameDate) {
    struct Case {
        DateTime t;
        const char* text;
    } cases[] = {
        {{2024, 3, 7, 9, 5, 0}, "03-07-2024_9-05"},
        {{2023, 12, 31, 23, 59, 59}, "12-31-2023_23-59"},
        {{2025, 1, 1, 0, 0, 0}, "01-01-2025_0-00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenshotHandler::DateText(c.t), c.text);
}

// {0} becomes the file's own name and {1} the last folder above it, in whatever order the
// translated format uses them. A file directly under the root has no folder name to show, so {1}
// becomes "/". A format without either mark comes back unchanged.
TEST(PhotoCardNotice, NamesTheFileAndItsFolderNotThePath) {
    struct Case {
        const char *format, *file, *text;
    } cases[] = {
        {"Photo saved in {1}\n{0}", "/home/ana/Pictures/Mewstack_03-07-2024_9-05.png",
         "Photo saved in Pictures\nMewstack_03-07-2024_9-05.png"},
        {"Foto guardada en {1}\n{0}", "/home/ana/Imágenes/Mewstack_1_2.png",
         "Foto guardada en Imágenes\nMewstack_1_2.png"},
        {"{0} in {1}", "/Mewstack_x.png", "Mewstack_x.png in /"},
        {"no place holders", "/a/b.png", "no place holders"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenshotHandler::SavedNotice(c.format, c.file), c.text) << c.file;
}

class CardFolder : public ::testing::Test {
protected:
    // Only the path is formed here, with a random number so that runs do not meet. The folder
    // itself is not created, so the tests that save depend on CardSaver to make it.
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("mewstack-card-" + std::to_string(rd()));
    }
    // Removing a folder that was never made is no error, so this also works after a test that
    // stopped early.
    void TearDown() override { fs::remove_all(dir); }
    // Stands in for the renderer: `content` is the picture.
    static std::function<bool(std::string&, std::string&)> Writer(const std::string& content) {
        // The picture is captured by copy, since the string passed in is a temporary that ends
        // with the caller's statement.
        return [content](std::string& png, std::string&) {
            png = content;
            return true;
        };
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

// Three saves under one name, as photos taken in the same minute would ask for. The first keeps
// the plain name and the suffixes start at _2.
TEST_F(CardFolder, NeverReplacesAFileAndNumbersTheNextOnes) {
    std::string error;
    auto first = CardSaver::Save(dir, "Mewstack_03-07-2024_9-05", Writer("one"), error);
    auto second = CardSaver::Save(dir, "Mewstack_03-07-2024_9-05", Writer("two"), error);
    auto third = CardSaver::Save(dir, "Mewstack_03-07-2024_9-05", Writer("three"), error);
    // The results are dereferenced below, so an empty one has to stop the test here.
    ASSERT_TRUE(first && second && third) << error;
    EXPECT_EQ(first->filename(), "Mewstack_03-07-2024_9-05.png");
    EXPECT_EQ(second->filename(), "Mewstack_03-07-2024_9-05_2.png");
    EXPECT_EQ(third->filename(), "Mewstack_03-07-2024_9-05_3.png");
    EXPECT_EQ(Read(*first), "one");
    EXPECT_EQ(Read(*second), "two");
    int files = 0;
    for (auto& e : fs::directory_iterator(dir))
        files += e.is_regular_file();
    EXPECT_EQ(files, 3) << "no half-written file is left behind";
}

// The writer's failure must reach the caller twice: as an empty result and as the writer's own
// message in error.
TEST_F(CardFolder, AFailedPictureKeepsNothing) {
    std::string error;
    auto kept = CardSaver::Save(
        dir, "Mewstack_x",
        [](std::string&, std::string& e) {
            e = "this renderer keeps no pixels";
            return false;
        },
        error);
    EXPECT_FALSE(kept);
    EXPECT_EQ(error, "this renderer keeps no pixels");
    // is_empty throws when the folder does not exist, so this expects the folder to be there with
    // nothing in it, not even a temporary file.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(CardFolder, PicturesFolderFromTheUserDirsFile) {
    fs::create_directories(dir / "config");
    fs::create_directories(dir / "home" / "Bilder");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before it is looked up. $HOME is written literally and has to be expanded by the reader; the
    // desktop line checks that the right key is picked.
    std::ofstream(dir / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                     << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                     << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // The old values are copied into strings because setenv may invalidate what getenv returned.
    // Afterwards oldConfig serves only to tell a variable that was unset from one that was empty.
    std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
    const char* oldConfig = getenv("XDG_CONFIG_HOME");
    std::string keepConfig = oldConfig ? oldConfig : "";
    // With this variable gone from the environment, the answer has to come from the file.
    unsetenv("XDG_PICTURES_DIR");
    setenv("HOME", (dir / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    EXPECT_EQ(CardSaver::PicturesFolder(), dir / "home" / "Bilder");
    EXPECT_EQ(CardSaver::DefaultFolder(false, "/data"), dir / "home" / "Bilder");
    EXPECT_EQ(CardSaver::DefaultFolder(true, "/data"), fs::path("/data"))
        << "headless keeps it with the data";
    // The file still names the folder, but it no longer exists, so the data folder is used
    // instead.
    fs::remove_all(dir / "home" / "Bilder");
    EXPECT_EQ(CardSaver::DefaultFolder(false, "/data"), fs::path("/data")) << "a missing folder is no folder";
    setenv("HOME", oldHome.c_str(), 1);
    if (oldConfig)
        setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(RescueTest, ThePhotoMomentHidesTheButtonsUntilTheCardHasEmerged) {
    Open();
    Rescue(0);
    engine->Advance(0.8);
    ScreenshotHandler* photo = ScreenshotHandler::Instance;
    SceneObject* row = rescue->rewardButtonsRow;
    rescue->GUI_TakeScreenshot();
    rescue->GUI_TakeScreenshot(); // a double tap takes one photo
    // Frame by frame from the press: hidden from 0.25 s to 2.25 s, shown before and after.
    for (int frame = 1; frame <= 150; ++frame) {
        engine->RunFrame();
        double t = frame / 60.0;
        if (t < 0.24) {
            EXPECT_TRUE(row->activeSelf()) << t;
        }
        if (t > 0.26 && t < 2.24) {
            EXPECT_FALSE(row->activeSelf()) << t;
            EXPECT_TRUE(photo->ScreenshotTemplate->activeSelf()) << t;
        }
        if (t > 2.27) {
            EXPECT_TRUE(row->activeSelf()) << t;
        }
    }
    EXPECT_FALSE(photo->isTakingPhoto());
    EXPECT_FLOAT_EQ(photo->img_mystery->color.a, 0) << "the card has emerged from white";
    EXPECT_EQ(photo->lbl_name->text(), rescue->lbl_catName->text());
    EXPECT_FALSE(photo->lastDateText().empty());
    EXPECT_TRUE(photo->ScreenshotTemplate->activeSelf()) << "the card stays until closed";
    photo->GUI_Close();
    EXPECT_FALSE(photo->ScreenshotTemplate->activeSelf());
}

TEST_F(RescueTest, TheSavedNoticeShowsBelowTheCardForAFewSeconds) {
    ScreenshotHandler* photo = ScreenshotHandler::Instance;
    NoticeToast* notice = GUI_Handler::Instance->notice;
    photo->ScreenshotTemplate->SetActive(true);
    const RectTransform& frame = *photo->cardFrame->GetComponent<RectTransform>();
    // Taken before ShowBelow moves the panel, to compare with at the end.
    const float usual = notice->panel->GetComponent<RectTransform>()->CanvasRect().y;
    notice->ShowBelow("Photo saved in Pictures\nMewstack_03-07-2024_9-05.png", frame,
                      ScreenshotHandler::kSavedNoticeSeconds);
    const Rect panel = notice->panel->GetComponent<RectTransform>()->CanvasRect();
    // Canvas y grows upwards, so the panel's top edge may not pass the card frame's bottom edge.
    EXPECT_LE(panel.yMax(), frame.CanvasRect().y) << "below the card, not over its name";
    EXPECT_GE(panel.y, 0.0f) << "on the screen";
    // Half a second before the notice is due to end, then half a second after it.
    engine->Advance(ScreenshotHandler::kSavedNoticeSeconds - 0.5f);
    EXPECT_TRUE(notice->showing()) << "long enough to read";
    engine->Advance(1.0f);
    EXPECT_FALSE(notice->showing());
    notice->Show("Another notice");
    EXPECT_FLOAT_EQ(notice->panel->GetComponent<RectTransform>()->CanvasRect().y, usual)
        << "other notices keep their place";
}

} // namespace
