/*
 * Redeems promo codes through the real panel against servers on this machine, and checks what the
 * player gains, what the panel shows and which codes are marked as used. The promo handler has to
 * be in the scene before the game's own objects. A test then starts a server, points the handler
 * at it with Use, and calls Redeem, which presses the button and runs frames until the reply has
 * been dealt with. Snapshots taken before and after show the change in the stored progress.
 * Smaller tests call the reply parser and the digest directly, and a second fixture opens the coin
 * store once an internet probe has succeeded.
 */
#include "ShellFixture.h"

#include "app/server/CodeStore.h"
#include "game/store/CoinStoreHandler.h"
#include "game/store/PromoCodesHandler.h"
#include "game/store/PromoReply.h"
#include "game/time/InternetChecker.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "support/LocalServers.h"

#include <atomic>
#include <climits>
#include <mutex>
#include <thread>

namespace {

// The defaulted comparison covers all six numbers, so one EXPECT_EQ on two snapshots proves that
// nothing was granted.
struct Progress {
    int coins, treats, toys, premiumToys, skins, faces;
    bool operator==(const Progress&) const = default;
};
// Reads the stored values afresh at each call. Toy type 0 fills toys and type 1 fills premiumToys,
// and the order must match the fields of Progress.
Progress Now() {
    return {PlayerPrefsManager::getPlayerCoins(),         PlayerPrefsManager::GetTreatsStock(),
            PlayerPrefsManager::GetToyStockForToyType(0), PlayerPrefsManager::GetToyStockForToyType(1),
            PlayerPrefsManager::getSkinsUnlockedCount(),  PlayerPrefsManager::getFacesUnlockedCount()};
}

class PromoClientTest : public ShellTest {
protected:
    // Runs inside LoadGame, before SetUp has assigned gui, so only the handler can be prepared
    // here. The servers get their digest from the same test secret.
    void BeforeScene(mew::Scene& scene) override {
        promo = scene.CreateObject("PromoCodesHandler")->AddComponent<PromoCodesHandler>();
        promo->secretKey = mewtest::kTestSecret;
    }
    // Points the client at a server (its certificate trusted) or at an address.
    void Use(const std::string& urlTemplate, const std::string& caFile) {
        // The fixture owns the client and the handler gets a bare pointer to it. Assigning a new
        // client destroys the old one, so the pointer has to be set again straight after.
        client = std::make_unique<mew::HttpClient>(mewtest::TestOptions(caFile));
        promo->httpClient = client.get();
        promo->coderUrl = urlTemplate;
    }
    // Types the code into the panel and presses redeem; waits for the reply in real time.
    void Redeem(const std::string& code) {
        gui->GUI_OpenPromoCodes();
        gui->codeField->SetText(code);
        gui->GUI_TryPromoCode();
        // Each turn sleeps 5 ms and runs one frame, so a reply that never comes fails the test
        // after 10 seconds or a little more instead of hanging it.
        for (int i = 0; i < 2000 && promo->busy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            engine->RunFrame();
        }
        // A fatal assertion in a helper leaves only the helper; the calling test goes on to its
        // own checks.
        ASSERT_FALSE(promo->busy()) << "no answer for " << code;
    }
    // Counts the slots' own active flags, so the result does not depend on whether the panel
    // around them is showing.
    int ShownSlots() const {
        int n = 0;
        for (auto* o : promo->gobRedeemables)
            n += o->activeSelf();
        return n;
    }
    // The panel is ready for another code: no waiting sign, redeem usable and fully opaque, cancel
    // usable.
    bool EntryState() const {
        return !Shown("waiter") && gui->btn_redeem->interactable && gui->btn_redeem->alpha == 1.0f &&
               gui->btn_cancel->interactable;
    }

    PromoCodesHandler* promo = nullptr;
    std::unique_ptr<mew::HttpClient> client;
};

TEST_F(PromoClientTest, EachDemoCodeGrantsItsRewardsOnceAndTheServersNoGrantsNothing) {
    mewtest::RefServer server;
    {
        // The codes are written into the server's own folder, and the store goes out of scope at
        // the end of this block, before the first request.
        std::string error;
        auto codes = mew::server::CodeStore::Open(server.dir.path(), &error);
        ASSERT_TRUE(codes) << error;
        // Entries are joined by @. "c:250@t:2@n:1" is 250 coins, 2 treats and 1 toy; s and f take
        // lists of skin and face ids instead of an amount.
        for (auto [code, rewards] : {std::pair{"MEWSTACK100", "c:100"},
                                     {"WELCOME", "c:250@t:2@n:1"},
                                     {"KITTENPACK", "s:12,27,40@f:5,9"},
                                     {"TOYBOX", "n:3@p:1"},
                                     {"TREATS5", "t:5"}})
            ASSERT_TRUE(codes->Add(code, rewards, &error)) << error;
    }
    Use(server.Url("/mewstack/pcoder.php?code={0}&hash={1}"), server.CaFile());

    struct Case {
        const char* typed;
        Progress gain;
        // An amount takes one slot whatever its size, while each id takes its own: KITTENPACK has
        // three skins and two faces, so five slots.
        int slots;
    } cases[] = {
        {"mewstack100", {100, 0, 0, 0, 0, 0}, 1}, {"Welcome", {250, 2, 1, 0, 0, 0}, 3},
        {"KITTENPACK", {0, 0, 0, 0, 3, 2}, 5},    {"toybox", {0, 0, 3, 1, 0, 0}, 2},
        {"treats5", {0, 5, 0, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Progress carries over from case to case, so the gain is measured from a fresh snapshot
        // each time.
        const Progress before = Now();
        Redeem(c.typed);
        const Progress after = Now();
        EXPECT_EQ(after.coins - before.coins, c.gain.coins);
        EXPECT_EQ(after.treats - before.treats, c.gain.treats);
        EXPECT_EQ(after.toys - before.toys, c.gain.toys);
        EXPECT_EQ(after.premiumToys - before.premiumToys, c.gain.premiumToys);
        EXPECT_EQ(after.skins - before.skins, c.gain.skins);
        EXPECT_EQ(after.faces - before.faces, c.gain.faces);
        EXPECT_EQ(ShownSlots(), c.slots);
        EXPECT_TRUE(Shown("rewardsContainer"));
        EXPECT_EQ(gui->codeField->text(), "");
        // Looked up as typed, so "toybox" must be found even though the code was added as
        // "TOYBOX".
        EXPECT_TRUE(PlayerPrefsManager::WasCodeAlreadyRedeemed(c.typed));
        gui->GUI_ClosePromoCodeRewards();

        // Again, in lower case: refused at once, no request, nothing more granted.
        std::string lower = c.typed;
        // The cast matters because tolower is undefined for a negative char.
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Pressed by hand rather than through Redeem, so that busy can be checked before any frame
        // has run.
        gui->codeField->SetText(lower);
        gui->GUI_TryPromoCode();
        EXPECT_FALSE(promo->busy());
        EXPECT_TRUE(Shown("invalidMessage"));
        EXPECT_EQ(Now(), after);
    }
    // The counts above would also match with the wrong ids, so one skin and one face from
    // KITTENPACK are checked by number.
    EXPECT_TRUE(PlayerPrefsManager::isSkinUnlocked(27));
    EXPECT_TRUE(PlayerPrefsManager::isFaceUnlocked(9));

    const Progress before = Now();
    Redeem("NOSUCHCODE");
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(Shown("invalidMessage"));
    EXPECT_TRUE(EntryState());
    EXPECT_FALSE(PlayerPrefsManager::WasCodeAlreadyRedeemed("NOSUCHCODE"))
        << "a refused code may be tried again";
}

// A code pasted with spaces around it is still the code; a blank one is refused without a request.
TEST_F(PromoClientTest, SpacesAroundACodeAreNotPartOfItAndABlankCodeIsNotSent) {
    mewtest::RefServer server;
    {
        std::string error;
        auto codes = mew::server::CodeStore::Open(server.dir.path(), &error);
        ASSERT_TRUE(codes) << error;
        ASSERT_TRUE(codes->Add("TREATS5", "t:5", &error)) << error;
    }
    Use(server.Url("/mewstack/pcoder.php?code={0}&hash={1}"), server.CaFile());
    for (const char* blank : {"", "   ", "\t \n"}) {
        // Prints the blank text quoted and escaped, so a failure shows which one it was.
        SCOPED_TRACE(testing::PrintToString(blank));
        gui->GUI_OpenPromoCodes();
        gui->codeField->SetText(blank);
        gui->GUI_TryPromoCode();
        EXPECT_FALSE(promo->busy()) << "nothing to send";
        EXPECT_TRUE(Shown("invalidMessage"));
        EXPECT_TRUE(EntryState());
    }
    const Progress before = Now();
    // Trimmed and raised to upper case, this is TREATS5, the form in which it was added and is
    // looked up below.
    Redeem("  treats5 \t");
    EXPECT_EQ(Now().treats - before.treats, 5);
    EXPECT_TRUE(Shown("rewardsContainer"));
    EXPECT_TRUE(PlayerPrefsManager::WasCodeAlreadyRedeemed("TREATS5"));
}

TEST_F(PromoClientTest, ANetworkErrorGrantsNothingAndThePanelRecovers) {
    // Started only to get a port that nothing will listen on afterwards. The port and the
    // certificate file must be read before the reset destroys the server.
    std::optional<mewtest::RefServer> server;
    server.emplace();
    const std::string ca = server->CaFile();
    const int port = server->Port();
    server.reset(); // stopped
    Use("https://127.0.0.1:" + std::to_string(port) + "/mewstack/pcoder.php?code={0}&hash={1}", ca);
    const Progress before = Now();
    Redeem("WELCOME");
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(PlayerPrefsManager::WasCodeAlreadyRedeemed("WELCOME"));
    EXPECT_TRUE(EntryState());
    EXPECT_TRUE(Shown("invalidMessage"));
    // The same label serves refusals and network errors, so its text is what tells them apart.
    EXPECT_EQ(gui->lbl_invalidMessage->text(), LocalizationManager::Instance->getText("PROMO_NETWORK_ERROR"));
    EXPECT_EQ(gui->codeField->text(), "WELCOME") << "the code stays for another try";
}

TEST_F(PromoClientTest, HostileCodesAreEncodedAndAnsweredAndHarmNothing) {
    // The handler runs on a server thread while the test runs on this one.
    std::mutex m;
    std::vector<std::pair<std::string, std::string>> seen; // code, hash as the server decoded them
    mewtest::ScriptedServer server([&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(m);
        seen.emplace_back(req.get_param_value("code"), req.get_param_value("hash"));
        // A bare 0 is the server's refusal, so the codes below must end in the invalid message.
        res.set_content("0", "text/plain");
    });
    Use(server.Url("/mewstack/pcoder.php?code={0}&hash={1}"), server.CaFile());
    // Unencoded, these would change the request: & would start a second hash parameter, # would
    // cut off the rest, % would begin an escape and + would be read as a space. The last one is
    // far longer than the field allows.
    const std::string typed[] = {
        "A\"B'C", "X&hash=evil", "AB#CD", "100%", "ÑANDÚ-ßüé", "a+b c/d?e=f", std::string(10 * 1024, 'q')};
    const Progress before = Now();
    for (const std::string& code : typed) {
        SCOPED_TRACE(code.substr(0, 20));
        Redeem(code);
        EXPECT_TRUE(Shown("invalidMessage"));
        EXPECT_TRUE(EntryState());
    }
    // Must be fatal: the loop below indexes typed by the size of seen, so an extra request would
    // read past its end.
    ASSERT_EQ(seen.size(), std::size(typed));
    for (size_t i = 0; i < seen.size(); ++i) {
        std::string want = typed[i].size() > 64 ? std::string(64, 'Q') : typed[i]; // the field keeps 64
        // Only ASCII letters are raised. The bytes of ß, ü and é lie outside a to z and must
        // arrive unchanged.
        for (char& ch : want)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        EXPECT_EQ(seen[i].first, want);
        EXPECT_EQ(seen[i].second, PromoCodesHandler::Md5Sum(mewtest::kTestSecret))
            << "the same digest every time";
    }
    EXPECT_EQ(Now(), before);
}

TEST_F(PromoClientTest, HostileRepliesHarmNothing) {
    std::mutex m;
    std::string reply;
    mewtest::ScriptedServer server([&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m);
        res.set_content(reply, "text/plain");
    });
    Use(server.Url("/p?code={0}&hash={1}"), server.CaFile());
    PlayerPrefsManager::setPlayerCoins(1000);

    // Grows by 4 bytes at a time and stops at 1,048,568 bytes, which is 262,142 entries of one
    // coin each.
    std::string big;
    while (big.size() < (1 << 20) - 8)
        big += "c:1@";
    struct Case {
        const char* name;
        std::string body;
        // Coins are not reset between cases. Once the huge count has brought them to INT_MAX,
        // later cases must neither wrap them round nor take any away.
        int coinsAfter; // from 1000
    } cases[] = {
        {"no separator", "hello there", 1000},
        {"huge count", "c:99999999999999999999", INT_MAX},
        {"past the top", "c:2000000000@c:2000000000", INT_MAX},
        {"negative count", "c:-5000@t:-3@n:-1", INT_MAX},
        {"ids out of range", "s:81,-1,100000@f:43,-7", INT_MAX},
        {"empty entries", "@@@s@c@", INT_MAX},
        {"a mebibyte", big, INT_MAX},
    };
    int code = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The lock is dropped before Redeem; held any longer, it would block the handler and
            // no reply could come.
            std::lock_guard lock(m);
            reply = c.body;
        }
        // A new code each time, since one already redeemed would be refused without a request and
        // its reply never read.
        Redeem("HOSTILE" + std::to_string(code++));
        EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), c.coinsAfter);
        EXPECT_GE(PlayerPrefsManager::GetTreatsStock(), 0);
        EXPECT_GE(PlayerPrefsManager::GetToyStockForToyType(0), 0);
        EXPECT_EQ(PlayerPrefsManager::getSkinsUnlockedCount(), 1) << "nothing outside the catalogue unlocks";
        // The mebibyte reply has far more entries than there are slots, so the display has to stop
        // at the last slot.
        EXPECT_LE(ShownSlots(), static_cast<int>(promo->gobRedeemables.size()));
        EXPECT_TRUE(EntryState());
        gui->GUI_ClosePromoCodeRewards();
    }
}

// A 200 answer that is not a reward list (an empty body, a proxy's or a login page) redeemed nothing:
// it is shown as a network error, grants nothing, and the code can be sent again.
TEST_F(PromoClientTest, AReplyNotInTheServersFormIsANetworkErrorAndTheCodeStaysUsable) {
    std::mutex m;
    std::string reply;
    mewtest::ScriptedServer server([&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard lock(m);
        res.set_content(reply, "text/html");
    });
    Use(server.Url("/p?code={0}&hash={1}"), server.CaFile());
    // Several of these hold a piece that would grant something alone: split at @,
    // "<html>@c:500@</html>" has c:500 in the middle. The whole reply must be judged before any of
    // it is granted.
    const char* notRewards[] = {
        "",
        "\n",
        "<!DOCTYPE html><html><body>Sign in to the Wi-Fi to get c:100</body></html>",
        "<html>@c:500@</html>",
        "hello there",
        " c:100",
        "c:100@@t:1",
        "c:100\x01",
        "c:1\xc3\xa9",
    };
    for (const char* body : notRewards) {
        SCOPED_TRACE(body);
        {
            std::lock_guard lock(m);
            reply = body;
        }
        const Progress before = Now();
        // The same code goes out in every turn, which works only while no failed turn marks it as
        // used.
        Redeem("GIFT");
        EXPECT_EQ(Now(), before);
        EXPECT_FALSE(PlayerPrefsManager::WasCodeAlreadyRedeemed("GIFT"));
        EXPECT_EQ(gui->lbl_invalidMessage->text(),
                  LocalizationManager::Instance->getText("PROMO_NETWORK_ERROR"));
        EXPECT_FALSE(Shown("rewardsContainer"));
        EXPECT_TRUE(EntryState());
    }
    {
        std::lock_guard lock(m);
        reply = "c:100@t:1\r\n"; // the list, then a line end: the server's form
    }
    const Progress before = Now();
    Redeem("GIFT");
    EXPECT_EQ(Now().coins, before.coins + 100);
    EXPECT_EQ(Now().treats, before.treats + 1);
    EXPECT_TRUE(PlayerPrefsManager::WasCodeAlreadyRedeemed("GIFT"));
}

// A server that accepts anything, sent codes that are the keys of settings: the rewards are granted
// and the marks kept apart, so the coins are not set to 1 nor the player made under age.
TEST_F(PromoClientTest, ACodeNamedAfterASettingLeavesTheSettingAlone) {
    mewtest::ScriptedServer server(
        [](const httplib::Request&, httplib::Response& res) { res.set_content("c:5", "text/plain"); });
    Use(server.Url("/p?code={0}&hash={1}"), server.CaFile());
    PlayerPrefsManager::setPlayerCoins(1000);
    store->SetInt("UNDERAGE_KEY", 0);
    // The second is in lower case because codes are raised to upper case, which would turn it into
    // the setting's exact key.
    for (const char* code : {"PLAYER_COINS_KEY", "underage_key", "TUTORIAL_COMPLETE_KEY"}) {
        SCOPED_TRACE(code);
        Redeem(code);
        EXPECT_TRUE(PlayerPrefsManager::WasCodeAlreadyRedeemed(code));
        gui->GUI_ClosePromoCodeRewards();
    }
    // 1000 plus three grants of 5. A mark written under the coins' own key would have replaced the
    // total.
    EXPECT_EQ(PlayerPrefsManager::getPlayerCoins(), 1015);
    EXPECT_EQ(store->GetInt("UNDERAGE_KEY", -1), 0);
    EXPECT_EQ(store->GetInt("TUTORIAL_COMPLETE_KEY", -1), 1) << "as the fixture set it";
}

TEST(PromoReply, KindsPayloadsAndNumbers) {
    // Five entries, of which z is dropped, so s, c, t and p end up at indexes 0 to 3. Spaces
    // around a number are allowed, but 1e3 is not a whole number and reads as 0, not 1 or 1000.
    const PromoReply r = PromoReply::Parse("s:1,x,3@z:9@c:007@t: 5 @p:1e3");
    ASSERT_EQ(r.entries.size(), 4u) << "the unknown kind z is skipped";
    EXPECT_EQ(r.entries[0].ids, (std::vector<int>{1, 0, 3})) << "a bad id reads as 0";
    EXPECT_EQ(r.entries[1].count, 7);
    EXPECT_EQ(r.entries[1].payload, "007") << "the payload text is what the slot shows";
    EXPECT_EQ(r.entries[2].count, 5);
    EXPECT_EQ(r.entries[3].count, 0);
    EXPECT_TRUE(r.wellFormed) << "an unknown kind is skipped, not a fault";
    EXPECT_TRUE(PromoReply::Parse("0").refused);
    // Only a reply that is 0 and nothing more is a refusal; with an entry after it, it is neither
    // a refusal nor a valid list.
    EXPECT_FALSE(PromoReply::Parse("0@c:1").refused);
    EXPECT_FALSE(PromoReply::Parse("0@c:1").wellFormed) << "an entry begins with its kind letter";
    // An unknown kind is tolerated beside known ones, but a list of nothing else is not well
    // formed.
    EXPECT_FALSE(PromoReply::Parse("z:9").wellFormed) << "nothing the game grants";
}

TEST(PromoCodes, TheDigestIsTheLowerCaseMd5OfTheSecret) {
    // The comparison is of exact text, so upper-case hex digits would fail it.
    EXPECT_EQ(PromoCodesHandler::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(PromoCodesHandler::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

} // namespace

namespace {

// The coin store opened online: no notice, and its shines turn until it closes.
class OnlineCoinStoreTest : public ShellTest {
protected:
    // The server is a member, so it is already running here and its address and certificate are
    // known before the scene loads.
    void BeforeScene(mew::Scene& scene) override {
        client = std::make_unique<mew::HttpClient>(mewtest::TestOptions(server.CaFile()));
        checker = scene.CreateObject("InternetChecker")->AddComponent<InternetChecker>();
        checker->probeUrl = server.Url("/probe");
        checker->httpClient = client.get();
    }
    // Declared before the client, so it is destroyed after it.
    mewtest::RefServer server;
    std::unique_ptr<mew::HttpClient> client;
    InternetChecker* checker = nullptr;
};

TEST_F(OnlineCoinStoreTest, OpenedOnlineTheShinesTurnAndTheNoticeStaysHidden) {
    // The store must be opened only once the probe has succeeded, or the notice could rightly
    // appear. The wait gives up after about 10 seconds.
    for (int i = 0; i < 2000 && !checker->hasInternetConnection(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine->RunFrame();
    }
    ASSERT_TRUE(checker->hasInternetConnection());
    CoinStoreHandler* cs = ctx.coinStoreHandler;
    gui->coinStoreObj->SetActive(true);
    cs->OnCoinStoreOpen();
    EXPECT_FALSE(Shown("connectionError"));
    const float before = cs->shineTransforms[0]->eulerZ();
    Frames(10);
    EXPECT_NE(cs->shineTransforms[0]->eulerZ(), before);
    gui->GUI_CloseCoinStore();
    EXPECT_FALSE(Shown("coinStoreObj"));
    // Read after closing, so any turning up to that moment does not count.
    const float closed = cs->shineTransforms[0]->eulerZ();
    Frames(10);
    EXPECT_FLOAT_EQ(cs->shineTransforms[0]->eulerZ(), closed) << "closing stops the shines";
}

} // namespace
