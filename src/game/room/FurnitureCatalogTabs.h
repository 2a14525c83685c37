#pragma once
// The furniture catalog's tabs: one page shows at a time, chosen by its tab. A page that is not offered
// (the Christmas page after the offer) loses its tab; if it was open, the first page opens instead.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"

#include <vector>

// One of each per page, in the pages' order.
struct FurnitureCatalogTabsRefs {
    std::vector<mew::SceneObject*> tabs;        // the tab buttons
    std::vector<mew::SceneObject*> activeMarks; // the highlight over the open page's tab
    std::vector<mew::SceneObject*> pages;
    MEW_REFS("GameScene::BuildFurnitureCatalog", tabs, activeMarks, pages)
};

class FurnitureCatalogTabs : public mew::Component, public FurnitureCatalogTabsRefs {
public:
    void CheckWiring() const override { mew::CheckRefs(*this, "FurnitureCatalogTabs"); }
    void Start() override;
    void GUI_ShowPage(int page);
    void SetPageOffered(int page, bool offered);
    bool IsOffered(int page) const;
    int currentPage() const { return m_current; }

private:
    std::vector<bool> m_offered;
    int m_current = 0;
};
