#pragma once
// The album's row of page dots: one dot per page of the current mode, the current one white and the
// others in disabledColor. Rebuilt from the template whenever a mode tab is pressed (even the tab of
// the mode already shown, which puts the dots back on the first page); the arrows move the white dot.
#include "platform/core/Component.h"
#include "platform/core/Refs.h"
#include "platform/render/Color.h"

#include <vector>

namespace mew {
class Image;
}

struct PaginationHandlerRefs {
    mew::SceneObject* pipTemplate = nullptr; // a hidden dot with an image, copied for each page
    MEW_REFS("GameSceneAlbum::Build", pipTemplate)
};

class PaginationHandler : public mew::Component, public PaginationHandlerRefs {
public:
    enum class Mode : int { SKINS = 0, FACES = 1 };
    static constexpr int elementsPerPage = 8;
    static constexpr int kSkinPages = 11;
    static constexpr int kFacePages = 6;

    mew::Color disabledColor = mew::Color::FromHex(0xD9C6E6);
    Mode mode = Mode::SKINS;
    int pages = 0;
    int currentPage = 0;
    std::vector<mew::Image*> pipImages;
    mew::Transform* m_transform = nullptr;

    void CheckWiring() const override { mew::CheckRefs(*this, "PaginationHandler"); }
    void Start() override;
    void GUI_SetSkinsMode();
    void GUI_SetFacesMode();
    void NextPage();
    void PreviousPage();

private:
    void SetupPagination();
    void Paint(int page, mew::Color c);
};
