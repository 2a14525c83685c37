/*
 * Writes the text of a key into a label, through Refresh, whether the key was set, the object was
 * enabled or the language changed. The language event holds a handler of this object only between
 * OnEnable and OnDisable.
 */
#include "game/presentation/LocalizedText.h"

#include "game/presentation/LocalizationManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Label.h"

void LocalizedText::SetKey(std::string newKey) {
    key = std::move(newKey);
    Refresh();
}

void LocalizedText::Refresh() {
    if (!label) label = gameObject().GetComponent<mew::Label>();
    if (!label || key.empty() || !LocalizationManager::Instance) return;
    label->SetText(LocalizationManager::Instance->getText(std::string_view(key)));
}

void LocalizedText::OnEnable() {
    Refresh();
    // A subscription already held is kept, so enabling twice does not add a second handler.
    if (m_subscription || !LocalizationManager::Instance) return;
    m_subscribedTo = LocalizationManager::Instance;
    m_subscription = m_subscribedTo->onLanguageChanged.Add([this] { Refresh(); });
}

void LocalizedText::OnDisable() {
    // The stored pointer is compared before it is used: if that manager is no longer the running
    // one, only the local record is dropped.
    if (m_subscription && m_subscribedTo == LocalizationManager::Instance)
        m_subscribedTo->onLanguageChanged.Remove(*m_subscription);
    m_subscription.reset();
    m_subscribedTo = nullptr;
}
