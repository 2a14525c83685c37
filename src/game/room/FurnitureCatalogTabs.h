#pragma once
// The furniture catalog's tabs: one page shows at a time, chosen by its tab. A page that is not offered
// (the Christmas page after the offer) loses its tab; if it was open, the first page opens instead.
#include "platform/core/Component.h"

#include <vector>

class FurnitureCatalogTabs : public mew::Component {
public:
    std::vector<mew::SceneObject*> tabs;        // the tab buttons, one per page
    std::vector<mew::SceneObject*> activeMarks; // the highlight over the open page's tab
    std::vector<mew::SceneObject*> pages;

    void Start() override;
    void GUI_ShowPage(int page);
    void SetPageOffered(int page, bool offered);
    bool IsOffered(int page) const;
    int currentPage() const { return m_current; }

private:
    std::vector<bool> m_offered;
    int m_current = 0;
};
