#pragma once
// Redeems promo codes against the promo server: one GET with the code and the digest of the shared
// secret, then the rewards of the reply granted, shown in the panel's reward slots, and the code
// marked so it cannot be used again. Lives with the game scene, whose reward slots it fills; the
// address template and the secret come from the settings file, never from the code. Main thread only.
#include "game/store/PromoReply.h"
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/render/Sprite.h"

#include <functional>
#include <string>
#include <vector>

namespace mew {
class HttpClient;
}
class SkinHandler;
class Redeemable;

// The promo panel's reward slots and the skins' pictures: shell::BuildPromoPanel hands them over.
struct PromoCodesHandlerRefs {
    std::vector<mew::SceneObject*> gobRedeemables;
    std::vector<Redeemable*> redeemables;
    SkinHandler* skinHandler = nullptr;
    MEW_REFS("shell::BuildPromoPanel", gobRedeemables, redeemables, skinHandler)
};

class PromoCodesHandler : public mew::Component, public PromoCodesHandlerRefs {
public:
    static inline PromoCodesHandler* Instance = nullptr;

    // Refreshes the treat counter of the treat store after treats are granted (set by its screen).
    std::function<void()> treatsHandler_SetTreatsStock;
    mew::SpritePtr toySprite, premiumToySprite, treatSprite, coinSprite;
    int currentRedeemable = 0;
    std::string secretKey; // from the settings: promo_secret
    std::string coderUrl;  // from the settings: promo_url_template, {0} the code, {1} the digest
    mew::HttpClient* httpClient = nullptr; // the shared client unless a test sets one

    void CheckWiring() const override { mew::CheckRefs(*this, "PromoCodesHandler"); }
    void Awake() override;
    void OnDestroy() override;

    // Starts the request routine for `code` (already upper-cased by the panel).
    void PushCodeToDB(const std::string& code);
    mew::Routine PostCode(std::string code);
    bool busy() const { return IsRoutineRunning(m_request); }

    // What a completed request's `body` means for `code`: "0" the invalid-code message; a reward list
    // its rewards and the code's mark, committed together; anything else a network error.
    void AcceptReply(const std::string& code, const std::string& body);
    // Grants what the reply lists and fills the slots; then opens the rewards page and clears the field.
    void HandleResponse(const std::string& response);

    static std::string Md5Sum(const std::string& strToEncrypt);
    // The request address for `code`: the template with the code percent-encoded and the digest.
    std::string RequestUrl(const std::string& code) const;

private:
    void FillSlot(int type, mew::SpritePtr sprite, const std::string& quantity);
    mew::RoutineHandle m_request;
};
