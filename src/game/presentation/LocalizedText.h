#pragma once
// One caption in the player's language that no binder table holds (the settings rows, the promo
// panel's hints): it writes the text of `key` into its label when enabled and on every language
// change while enabled, so a caption hidden during a switch catches up when it shows again.
#include "platform/core/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mew {
class Label;
}
class LocalizationManager;

class LocalizedText : public mew::Component {
public:
    std::string key;
    mew::Label* label = nullptr; // defaults to the Label on the same object

    // Changes the key and writes its text at once.
    void SetKey(std::string newKey);
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    LocalizationManager* m_subscribedTo = nullptr;
    std::optional<uint64_t> m_subscription;
};
