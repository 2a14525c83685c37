/*
 * Keeps two tables, names and descriptions by skin id, filled from the file of the stored language
 * and read by the two getters. Awake claims the singleton and does the first load; OnEnable then
 * listens to the localization service, whose event runs the same load again. A load replaces both
 * tables, so texts of two languages never mix.
 */
#include "game/collection/CatDataManager.h"

#include "game/collection/CatData.h"
#include "game/core/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/DataFolder.h"

#include <fmt/format.h>

CatDataManager* CatDataManager::Instance = nullptr;

void CatDataManager::Awake() {
    // A second component leaves here, before it loads texts or makes its object outlive the scene.
    if (!ClaimInstance(Instance, this)) {
        mew::Log::Info("An instance of CatDataManager already exists");
        return;
    }
    InitializeTexts();
    mew::DontDestroyOnLoad(&gameObject());
}

// The m_subscription test keeps a repeated enable from adding a second listener.
void CatDataManager::OnEnable() {
    // A duplicate is enabled once before its destruction takes effect; it must not listen.
    if (Instance != this || m_subscription || !LocalizationManager::Instance) return;
    m_subscribedTo = LocalizationManager::Instance;
    m_subscription = m_subscribedTo->onLanguageChanged.Add([this] { OnLanguageChanged(); });
}

void CatDataManager::OnDisable() {
    // The service may have been replaced meanwhile; only the one subscribed to is told.
    if (m_subscription && m_subscribedTo && m_subscribedTo == LocalizationManager::Instance)
        m_subscribedTo->onLanguageChanged.Remove(*m_subscription);
    // Reset even when nothing was removed, so that the next OnEnable can subscribe afresh.
    m_subscription.reset();
    m_subscribedTo = nullptr;
}

void CatDataManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live instance.
    if (Instance == this) Instance = nullptr;
}

std::string CatDataManager::GetCatName(int id) const {
    const auto it = m_localizedNames.find(id);
    return it == m_localizedNames.end() ? std::string() : it->second;
}

std::string CatDataManager::GetCatDescription(int id) const {
    const auto it = m_localizedDescriptions.find(id);
    return it == m_localizedDescriptions.end() ? std::string() : it->second;
}

const char* CatDataManager::FileNameFor(LocalizationManager::LANGUAGES lang) {
    switch (lang) {
    case LocalizationManager::LANGUAGES::EN:
        return "CatsData_EN.json";
    case LocalizationManager::LANGUAGES::ES:
        return "CatsData_ES.json";
    }
    return nullptr;
}

void CatDataManager::InitializeTexts() {
    // The language comes from storage, not from the event, so a switch has to be stored before the
    // event fires; otherwise the old texts would be loaded again.
    m_currentLang = LocalizationManager::StoredLanguage();
    LoadCatInformation(); // starts from empty tables
}

void CatDataManager::LoadCatInformation() {
    // Emptied before the file is read, so the early returns below leave no names of the previous
    // language.
    m_localizedNames.clear();
    m_localizedDescriptions.clear();
    m_catDataFileName = FileNameFor(m_currentLang);
    const auto text = mew::DataFolder::ReadText(m_catDataFileName);
    if (!text) {
        mew::Log::Error(
            fmt::format("Cat texts file {} could not be read; rescued cats show no name", m_catDataFileName));
        return;
    }
    CatData data;
    std::string error;
    if (!CatData::FromJson(*text, data, error)) {
        mew::Log::Error(fmt::format("Cat texts file {} is malformed ({}); no names were loaded",
                                    m_catDataFileName, error));
        return;
    }
    for (size_t i = 0; i < data.items.size(); ++i) {
        auto& item = data.items[i];
        // With the ids 0, 1, 1, 2 the first two items stay, the third is logged, and id 2 is never
        // reached.
        if (m_localizedNames.count(item.ID) != 0) {
            mew::Log::Error(
                fmt::format("Cat texts file {} holds the id {} twice (item {}); the items from there "
                            "on were not loaded",
                            m_catDataFileName, item.ID, i));
            return;
        }
        m_localizedNames.emplace(item.ID, std::move(item.Name));
        m_localizedDescriptions.emplace(item.ID, std::move(item.Desc));
    }
}
