/*
 * Pairs each label with a text key through the `Bindings` table and writes all the captions in one
 * pass. Enabling only subscribes to the language event; the first captions come from `Start`,
 * later ones from the event.
 */
#include "game/presentation/LabelsHandler.h"

#include "game/presentation/LocalizationManager.h"
#include "platform/core/Refs.h"
#include "platform/ui/Label.h"

void LabelsHandler::CheckWiring() const {
    // One flag per binding, static so that it is kept between calls and shared by all instances.
    static std::array<bool, Bindings.size()> reported{};
    for (size_t i = 0; i < Bindings.size(); ++i)
        if (!(this->*Bindings[i].label))
            mew::detail::ReportEmptyRef(__FILE__, __LINE__, "LabelsHandler", Bindings[i].field,
                                        "shell::BuildLabels", reported[i]);
}

void LabelsHandler::OnEnable() {
    if (m_subscription || !LocalizationManager::Instance) return;
    m_subscribedTo = LocalizationManager::Instance;
    m_subscription = m_subscribedTo->onLanguageChanged.Add([this] { OnLanguageChanged(); });
}

void LabelsHandler::OnDisable() {
    // The service may have gone meanwhile; only the one subscribed to is told.
    if (m_subscription && m_subscribedTo == LocalizationManager::Instance)
        m_subscribedTo->onLanguageChanged.Remove(*m_subscription);
    // Emptying this is what lets the next `OnEnable` subscribe again.
    m_subscription.reset();
    m_subscribedTo = nullptr;
}

void LabelsHandler::Start() {
    OnLanguageChanged();
}

void LabelsHandler::OnLanguageChanged() {
    LocalizationManager* loc = LocalizationManager::Instance;
    if (!loc) return;
    // Each label is used without a null test, so all must be set before this runs.
    for (const Binding& b : Bindings)
        (this->*b.label)->SetText(loc->getText(b.key));
}
