#include "game/store/PromoCodesHandler.h"

#include "game/collection/SkinHandler.h"
#include "game/core/PlayerPrefsManager.h"
#include "game/core/UtilsTamvex.h"
#include "game/shell/GUI_Handler.h"
#include "game/store/Redeemable.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/core/SceneObject.h"
#include "platform/net/HttpClient.h"
#include "platform/os/Md5.h"
#include "platform/routine/Yielders.h"
#include "platform/storage/PreferenceStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace {
using Types = Redeemable::Types;

// Adds without wrapping past the 32-bit range; negative grants are ignored, so a hostile reply can
// never take anything away.
int Plus(int have, long long add) {
    if (add <= 0) return have;
    // The sum is made in 64 bits and then capped: 2147483640 plus 100 gives 2147483647 instead of
    // a negative stock.
    return static_cast<int>(std::min<long long>(static_cast<long long>(have) + add, INT_MAX));
}

// Replaces each occurrence in one pass over the input. Inserted text is not scanned again, so a
// value that contains the placeholder cannot make the loop run on.
std::string Replace(const std::string& t, std::string_view what, const std::string& with) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, what.size(), what) == 0) {
            out += with;
            // One less than the length, because the loop's own ++i adds the last step.
            i += what.size() - 1;
        } else {
            out += t[i];
        }
    }
    return out;
}
} // namespace

void PromoCodesHandler::Awake() {
    Instance = this;
}

void PromoCodesHandler::OnDestroy() {
    // If a newer handler has already taken over Instance, destroying the old one must not clear
    // it.
    if (Instance == this) Instance = nullptr;
}

std::string PromoCodesHandler::Md5Sum(const std::string& strToEncrypt) {
    return mew::Md5::Hex(strToEncrypt);
}

std::string PromoCodesHandler::RequestUrl(const std::string& code) const {
    if (coderUrl.empty()) return {};
    // The code goes in first and the result is searched for "{1}". Percent-encoding the code
    // beforehand keeps braces typed by a player from being taken for that placeholder.
    return Replace(Replace(coderUrl, "{0}", mew::HttpClient::EscapeQueryValue(code)), "{1}",
                   mew::HttpClient::EscapeQueryValue(Md5Sum(secretKey)));
}

void PromoCodesHandler::PushCodeToDB(const std::string& code) {
    if (busy()) return; // the panel's locked buttons normally keep a second request from starting
    m_request = StartRoutine(PostCode(code));
}

mew::Routine PromoCodesHandler::PostCode(std::string code) {
    mew::HttpClient& client = httpClient ? *httpClient : mew::HttpClient::Default();
    mew::HttpRequestPtr request = client.Get(RequestUrl(code));
    while (!request->done())
        co_await mew::Yielders::EndOfFrame();

    if (request->failed()) {
        // The address carries the secret's digest: only the error text goes to the log.
        mew::Log::Warning("Error: " + mew::LogText::Safe(request->error()));
        if (GUI_Handler::Instance) GUI_Handler::Instance->GUI_ShowPromoNetworkError();
        co_return;
    }
    AcceptReply(code, request->body());
}

void PromoCodesHandler::AcceptReply(const std::string& code, const std::string& body) {
    const PromoReply reply = PromoReply::Parse(body);
    if (reply.refused) {
        if (GUI_Handler::Instance) GUI_Handler::Instance->GUI_ShowInvalidCode();
        return;
    }
    if (!reply.wellFormed) {
        // An empty answer or a proxy's page: nothing was redeemed, so the code stays usable.
        mew::Log::Warning(
            fmt::format("Error: the promo server's reply is not a reward list ({} bytes)", body.size()));
        if (GUI_Handler::Instance) GUI_Handler::Instance->GUI_ShowPromoNetworkError();
        return;
    }
    // The rewards and the code's mark commit together: a kill in between must not leave a granted
    // code that can be redeemed again.
    mew::PreferenceStore::Batch batch(PlayerPrefsManager::Store());
    HandleResponse(body);
    PlayerPrefsManager::RecordPromoCode(code);
}

void PromoCodesHandler::FillSlot(int type, mew::SpritePtr sprite, const std::string& quantity) {
    const auto index = static_cast<size_t>(currentRedeemable);
    if (index < gobRedeemables.size() && index < redeemables.size()) {
        gobRedeemables[index]->SetActive(true);
        redeemables[index]->Setup(static_cast<Types>(type), std::move(sprite), quantity);
    }
    // Counted past the last slot too: the rewards are granted whether or not they all show.
    ++currentRedeemable;
}

void PromoCodesHandler::HandleResponse(const std::string& response) {
    currentRedeemable = 0;
    for (mew::SceneObject* o : gobRedeemables)
        o->SetActive(false);

    const PromoReply reply = PromoReply::Parse(response);
    // Counts are summed per kind and stored once, so a reply of many small entries costs one write each.
    long long toys = 0, premiumToys = 0, coins = 0, treats = 0;
    bool treatsGranted = false;
    for (const PromoReply::Entry& e : reply.entries) {
        switch (e.type) {
        case Types::SKIN:
        case Types::FACE: {
            const bool skin = e.type == Types::SKIN;
            const int limit = skin ? UtilsTamvex::SKINS : UtilsTamvex::FACES;
            for (int id : e.ids) {
                if (id < 0 || id >= limit) {
                    mew::Log::Warning(fmt::format("Promo reward {} {} is not in the catalogue; ignored",
                                                  skin ? "skin" : "face", id));
                    continue;
                }
                if (skin && !PlayerPrefsManager::isSkinUnlocked(id)) PlayerPrefsManager::unlockSkin(id, 1);
                if (!skin && !PlayerPrefsManager::isFaceUnlocked(id)) PlayerPrefsManager::unlockFace(id, 1);
                FillSlot(static_cast<int>(e.type),
                         skin ? skinHandler->GetSkinSprite(id) : skinHandler->GetFaceSprite(id), "");
            }
            break;
        }
        case Types::TOY:
            toys += std::max(0LL, e.count);
            FillSlot(static_cast<int>(e.type), toySprite, e.payload);
            break;
        case Types::PREMIUM_TOY:
            premiumToys += std::max(0LL, e.count);
            FillSlot(static_cast<int>(e.type), premiumToySprite, e.payload);
            break;
        case Types::COINS:
            coins += std::max(0LL, e.count);
            FillSlot(static_cast<int>(e.type), coinSprite, e.payload);
            break;
        case Types::TREAT:
            treats += std::max(0LL, e.count);
            treatsGranted = true;
            FillSlot(static_cast<int>(e.type), treatSprite, e.payload);
            break;
        default:
            break;
        }
        // Keeps the sums far from overflowing whatever the reply holds.
        toys = std::min<long long>(toys, INT_MAX);
        premiumToys = std::min<long long>(premiumToys, INT_MAX);
        coins = std::min<long long>(coins, INT_MAX);
        treats = std::min<long long>(treats, INT_MAX);
    }
    if (toys > 0)
        PlayerPrefsManager::SetToyStockForToyType(0,
                                                  Plus(PlayerPrefsManager::GetToyStockForToyType(0), toys));
    if (premiumToys > 0)
        PlayerPrefsManager::SetToyStockForToyType(
            1, Plus(PlayerPrefsManager::GetToyStockForToyType(1), premiumToys));
    if (coins > 0) PlayerPrefsManager::setPlayerCoins(Plus(PlayerPrefsManager::getPlayerCoins(), coins));
    if (treats > 0) PlayerPrefsManager::SetTreatsStock(Plus(PlayerPrefsManager::GetTreatsStock(), treats));
    if (treatsGranted && treatsHandler_SetTreatsStock) treatsHandler_SetTreatsStock();

    if (GUI_Handler::Instance) {
        GUI_Handler::Instance->GUI_OpenPromoCodeRewards();
        GUI_Handler::Instance->GUI_ClearPromoCode();
    }
}
