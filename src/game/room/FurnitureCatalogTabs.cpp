/*
 * Keeps a single catalog page visible with its tab's mark lit. Page changes pass through
 * GUI_ShowPage, which ignores a page that is out of range or not offered.
 */
#include "game/room/FurnitureCatalogTabs.h"

#include "platform/core/SceneObject.h"

void FurnitureCatalogTabs::Start() {
    GUI_ShowPage(m_current);
}

bool FurnitureCatalogTabs::IsOffered(int page) const {
    if (page < 0 || page >= static_cast<int>(pages.size())) return false;
    // An index past the end of m_offered counts as offered, so pages can open before
    // SetPageOffered has sized the list.
    return page >= static_cast<int>(m_offered.size()) || m_offered[static_cast<size_t>(page)];
}

void FurnitureCatalogTabs::GUI_ShowPage(int page) {
    if (!IsOffered(page)) return;
    m_current = page;
    for (size_t i = 0; i < pages.size(); ++i) {
        bool open = static_cast<int>(i) == page;
        pages[i]->SetActive(open);
        if (i < activeMarks.size()) activeMarks[i]->SetActive(open);
    }
}

void FurnitureCatalogTabs::SetPageOffered(int page, bool offered) {
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    if (m_offered.size() < pages.size()) m_offered.resize(pages.size(), true);
    m_offered[static_cast<size_t>(page)] = offered;
    if (static_cast<size_t>(page) < tabs.size()) tabs[static_cast<size_t>(page)]->SetActive(offered);
    if (!offered && m_current == page) GUI_ShowPage(0);
}
