/*
 * Drives the shell's popups by handler calls, button clicks, Escape and taps, and checks what is
 * on screen after each step. The promo tests put a recorder in place of the request hook and then
 * play the server themselves, by calling the handler methods that show a refusal or the rewards.
 * Links and sharing run once against a recording phone and once on the desktop. The last tests
 * follow the text size through toggling, fitting its boxes and being restored at launch.
 */
#include "ShellFixture.h"

#include "game/presentation/NoticeToast.h"
#include "game/stacking/GameHandler.h"
#include "platform/os/DeviceServices.h"
#include "platform/os/Os.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

#include <set>

namespace {

// Records what the shell asks of the phone, answering as a phone with the given apps would.
class RecordingDevice : public mew::DeviceServices {
public:
    // Both lists keep call order, and a shared entry is stored as title, a bar, then text. Names
    // put into installed decide what IsPackageInstalled answers, so a test can add an app halfway
    // through.
    std::vector<std::string> links, shared;
    std::set<std::string> installed;
    LinkResult OpenLink(const std::string& url) override {
        links.push_back(url);
        return LinkResult::Opened;
    }
    ShareResult ShareText(const std::string& text, const std::string& title) override {
        shared.push_back(title + "|" + text);
        return ShareResult::Shared;
    }
    bool IsPackageInstalled(const std::string& name) override { return installed.count(name) > 0; }
};

class PromoTest : public ShellTest {
protected:
    void Type(const std::string& code) { gui->codeField->SetText(code); }
    // Dimmed and Lit each need both the interactable flag and the alpha, so a group with just one
    // of them changed is neither. Comparing floats exactly works because 0.5 and 1.0 have exact
    // binary forms.
    bool Dimmed(mew::CanvasGroup* g) const { return !g->interactable && g->alpha == 0.5f; }
    bool Lit(mew::CanvasGroup* g) const { return g->interactable && g->alpha == 1.0f; }
    std::vector<std::string> posted;
    // Call this before redeeming. The recorder only notes the code and gives no answer, so the
    // panel stays waiting until the test calls a handler method itself.
    void Connect() {
        gui->promoCodes_PostCode = [this](const std::string& code) { posted.push_back(code); };
    }
};

// The code is recorded as WELCOME and typed as welcome, so the lookup has to happen after the
// change to upper case. A match ends the try before the hook, which is why nothing is posted and
// the redeem button stays lit.
TEST_F(PromoTest, ALowerCaseCodeRedeemedInUpperCaseIsRefusedWithoutARequest) {
    Connect();
    PlayerPrefsManager::RecordPromoCode("WELCOME");
    gui->GUI_OpenSettings();
    gui->GUI_OpenPromoCodes();
    Type("welcome");
    Find("btn_redeem")->GetComponent<mew::Button>()->Click();
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(Shown("invalidMessage"));
    EXPECT_FALSE(Shown("waiter"));
    EXPECT_TRUE(Lit(gui->btn_redeem));
}

TEST_F(PromoTest, ThePanelGoesFromEntryToWaitingToRewardsOrBackWithTheMessage) {
    Connect();
    gui->GUI_OpenPromoCodes();
    EXPECT_TRUE(Shown("codesContainer"));
    EXPECT_FALSE(Shown("rewardsContainer"));
    Type("kittenPack");
    gui->GUI_TryPromoCode();
    // The typed kittenPack reaches the hook in upper case.
    EXPECT_EQ(posted, std::vector<std::string>{"KITTENPACK"});
    EXPECT_TRUE(Shown("waiter"));
    EXPECT_TRUE(Dimmed(gui->btn_cancel));
    EXPECT_TRUE(Dimmed(gui->btn_redeem));
    // Goes through the button rather than GUI_TryPromoCode, because it is the button's dimmed
    // group that has to refuse the press.
    Find("btn_redeem")->GetComponent<mew::Button>()->Click(); // a second press while waiting
    EXPECT_EQ(posted.size(), 1u);

    gui->GUI_ShowInvalidCode(); // the server said no
    EXPECT_FALSE(Shown("waiter"));
    EXPECT_TRUE(Shown("invalidMessage"));
    EXPECT_TRUE(Lit(gui->btn_cancel) && Lit(gui->btn_redeem));

    gui->GUI_TryPromoCode();
    EXPECT_FALSE(Shown("invalidMessage")) << "a new try hides the old verdict";
    // Stands for the server's yes: showing the rewards and clearing the code together must end the
    // wait, empty the field and light the buttons again.
    gui->GUI_OpenPromoCodeRewards();
    gui->GUI_ClearPromoCode();
    EXPECT_TRUE(Shown("rewardsContainer"));
    EXPECT_FALSE(Shown("waiter"));
    EXPECT_TRUE(Lit(gui->btn_redeem));
    EXPECT_EQ(gui->codeField->text(), "");
    Find("btnPromoGet")->GetComponent<mew::Button>()->Click();
    EXPECT_FALSE(Shown("rewardsContainer"));
    EXPECT_TRUE(Shown("codesContainer"));
}

// Connect is left out on purpose, so no hook of the test's takes the code; the try must end in the
// message and not in an endless wait.
TEST_F(PromoTest, WithoutThePromoClientARedeemShowsTheInvalidMessage) {
    gui->GUI_OpenPromoCodes();
    Type("ANYTHING");
    gui->GUI_TryPromoCode();
    EXPECT_TRUE(Shown("invalidMessage"));
    EXPECT_FALSE(Shown("waiter"));
}

// Escape peels off one layer per press: the rewards, then the promo panel, then the credits, then
// the settings.
TEST_F(PromoTest, EscapeClosesTheTopmostPopupFirstAndDoesNothingWhileARequestWaits) {
    Connect();
    gui->GUI_OpenSettings();
    gui->GUI_OpenPromoCodes();
    Type("TOYBOX");
    gui->GUI_TryPromoCode();
    PressEscape();
    EXPECT_TRUE(Shown("promoCodesUI")) << "the waiting panel cannot be closed";
    EXPECT_TRUE(Shown("Settings_Popup"));
    // Opening the rewards ends the wait, so Escape works again from here.
    gui->GUI_OpenPromoCodeRewards();
    PressEscape();
    EXPECT_FALSE(Shown("rewardsContainer"));
    EXPECT_TRUE(Shown("promoCodesUI"));
    PressEscape();
    EXPECT_FALSE(Shown("promoCodesUI"));
    EXPECT_TRUE(Shown("Settings_Popup"));
    gui->GUI_OpenCredits();
    PressEscape();
    EXPECT_FALSE(Shown("creditsContent"));
    PressEscape();
    EXPECT_FALSE(Shown("Settings_Popup"));
    PressEscape(); // nothing left to close in the lobby: nothing happens
    EXPECT_TRUE(Shown("titleScreen_UI"));
}

TEST_F(PromoTest, ThePanelHidesTheSettingsUnderItAndHasNoEmptyMiddle) {
    gui->GUI_OpenSettings();
    gui->GUI_OpenPromoCodes();
    EXPECT_FALSE(Find("SettingsCard")->activeInHierarchy()) << "no settings row shows under the panel";
    EXPECT_TRUE(Shown("Settings_Popup")) << "the settings are still open beneath";
    auto rect = [&](const char* name) {
        return Find(name)->GetComponent<mew::RectTransform>()->CanvasRect();
    };
    // Canvas y grows upward: a rect's y is its bottom edge and yMax its top. From the top come the
    // field, the message and the buttons, so field.y minus button.yMax is the gap between them.
    // With a message 40 high, that gap must stay under 120.
    const mew::Rect field = rect("codeField"), message = rect("invalidMessage"), button = rect("btn_redeem");
    // Between the field and the buttons there is the message's room and little more.
    EXPECT_LT(field.y - button.yMax(), message.height + 80);
    EXPECT_GE(message.y, button.yMax()) << "the message stays clear of the buttons";
    EXPECT_LE(message.yMax(), field.y);
    gui->GUI_ClosePromoCodes();
    EXPECT_TRUE(Find("SettingsCard")->activeInHierarchy()) << "back to the settings";
}

TEST_F(ShellTest, ATapBesideThePopupsCardDoesNothing) {
    gui->GUI_OpenSettings();
    // Bottom centre of the screen: the play button lies under the dim there.
    TapAt({270, 930});
    EXPECT_TRUE(Shown("Settings_Popup"));
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
    // Checked again after 60 frames, since a run set off by the tap might not begin in the same
    // frame.
    Frames(60);
    EXPECT_EQ(ctx.gameHandler->FlagKindOfGame, GameHandler::GAMETYPE::LOBBY);
}

TEST_F(ShellTest, LinksAndSharingGoThroughThePhoneAndTheFacebookAppWhenPresent) {
    RecordingDevice phone;
    mew::DeviceServices::Install(&phone);
    gui->GUI_OpenLike();
    gui->GUI_OpenTwitter();
    // Called on both sides of adding the package: without the app the handler opens facebookUrl,
    // with it facebookIDUrl. The expected list shows that order.
    gui->GUI_OpenFacebook();
    phone.installed.insert(GUI_Handler::FACEBOOK_PACKAGE);
    gui->GUI_OpenFacebook();
    gui->GUI_ShareApp();
    // The recorder is a local object, so it is taken out before the test ends and leaves a
    // dangling pointer behind.
    mew::DeviceServices::Install(nullptr);
    EXPECT_EQ(phone.links, (std::vector<std::string>{GUI_Handler::APP_URL, gui->twitterUrl, gui->facebookUrl,
                                                     gui->facebookIDUrl}));
    EXPECT_EQ(phone.shared,
              std::vector<std::string>{"Share via|" + LocalizationManager::Instance->getText("SHARE_MSG")});
    EXPECT_FALSE(gui->notice->showing()) << "a phone needs no notice";
}

TEST_F(ShellTest, OnTheDesktopStoreLinksAndSharesTellThePlayerWhatHappened) {
    EXPECT_FALSE(gui->checkPackageAppIsPresent(GUI_Handler::FACEBOOK_PACKAGE));
    gui->GUI_OpenLike(); // market:// has no opener here
    EXPECT_TRUE(gui->notice->showing());
    EXPECT_EQ(gui->notice->text(), LocalizationManager::Instance->getText("NOTICE_STORE_UNAVAILABLE"));
    // Waiting the first notice out also means that the text read after sharing belongs to a new
    // one.
    Frames(200);
    EXPECT_FALSE(gui->notice->showing()) << "the notice goes by itself";
    gui->GUI_ShareApp();
    EXPECT_EQ(mew::Os::GetClipboard(), LocalizationManager::Instance->getText("SHARE_MSG"));
    EXPECT_EQ(gui->notice->text(), LocalizationManager::Instance->getText("NOTICE_SHARE_COPIED"));
}

// Every label that shows in the settings, promo and credits screens fits its box, in both languages
// and both text sizes.
TEST_F(ShellTest, LargeTextIsStoredAppliedAtOnceAndFitsEveryBoxInBothLanguages) {
    gui->GUI_OpenSettings();
    gui->GUI_OpenPromoCodes();
    gui->GUI_ShowInvalidCode();
    for (int size : {0, 1}) {
        for (int lang : {0, 1}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", language " + std::to_string(lang));
            for (mew::Canvas* c : mew::Canvas::All())
                EXPECT_FLOAT_EQ(c->textScale, size ? 1.25f : 1.0f);
            for (const char* root : {"Settings_Popup", "promoCodesUI"})
                for (mew::Label* l : Find(root)->GetComponentsInChildren<mew::Label>()) {
                    // Half a unit of slack absorbs rounding: a box 200 wide accepts a label
                    // needing 200.4 but not 201.
                    const mew::Vector2 need = l->PreferredSize(),
                                       box = l->gameObject().GetComponent<mew::RectTransform>()->size();
                    EXPECT_LE(need.x, box.x + 0.5f) << l->gameObject().name() << " \"" << l->text() << "\"";
                    EXPECT_LE(need.y, box.y + 0.5f) << l->gameObject().name() << " \"" << l->text() << "\"";
                }
            // Two toggles per size bring the language back to where it began, so the second size
            // starts from the same one. The size also toggles twice, which is why 0 is stored at
            // the end.
            gui->GUI_ToggleLanguage();
        }
        gui->GUI_ToggleTextSize();
    }
    // The fallback of -1 proves that the 0 was really written and is not just a missing key.
    EXPECT_EQ(store->GetInt(PlayerPrefsManager::TEXT_SIZE_KEY, -1), 0);
}

// Stores the large size ahead of the shell's start, so the test sees it applied without a toggle.
class LargeTextAtLaunchTest : public ShellTest {
    void Configure() override { PlayerPrefsManager::SetTextSize(1); }
};

TEST_F(LargeTextAtLaunchTest, TheStoredSizeIsAppliedAtStartUp) {
    for (mew::Canvas* c : mew::Canvas::All())
        EXPECT_FLOAT_EQ(c->textScale, 1.25f);
    EXPECT_EQ(Find("lbl_textSize")->GetComponent<mew::Label>()->text(), "Large");
    // There are two sizes, so one toggle from 1 must store 0 and update the caption and the
    // canvases at once, with no frame run between.
    gui->GUI_ToggleTextSize();
    EXPECT_EQ(store->GetInt(PlayerPrefsManager::TEXT_SIZE_KEY, -1), 0);
    EXPECT_EQ(Find("lbl_textSize")->GetComponent<mew::Label>()->text(), "Normal");
    for (mew::Canvas* c : mew::Canvas::All())
        EXPECT_FLOAT_EQ(c->textScale, 1.0f);
}

} // namespace
