/*
 * Builds a centred row of page dots by copying a template and moves the white one as pages turn.
 * Start and both mode setters rebuild the row through SetupPagination, which also returns to page
 * 0; NextPage and PreviousPage only repaint two dots. The page number here is the row's own count,
 * so the arrows and tabs must reach this component as well as the album.
 */
#include "game/album/PaginationHandler.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

using namespace mew;

void PaginationHandler::Start() {
    m_transform = &transform();
    mode = Mode::SKINS;
    SetupPagination();
}

void PaginationHandler::GUI_SetSkinsMode() {
    mode = Mode::SKINS;
    SetupPagination();
}

void PaginationHandler::GUI_SetFacesMode() {
    mode = Mode::FACES;
    SetupPagination();
}

void PaginationHandler::SetupPagination() {
    // A mode setter may run before Start has filled this in.
    if (!m_transform) m_transform = &transform();
    pages = mode == Mode::FACES ? kFacePages : kSkinPages;
    // Copy first: destroying detaches the children as the list is walked.
    std::vector<Transform*> old = m_transform->children();
    for (Transform* child : old)
        if (&child->gameObject() != pipTemplate) Destroy(&child->gameObject());
    // These pointers belong to the dots just destroyed; the new ones are added in page order, so
    // the index is the page.
    pipImages.clear();
    const RectTransform& templateRect = *pipTemplate->GetComponent<RectTransform>();
    const SpritePtr dotSprite = pipTemplate->GetComponent<Image>()->sprite;
    Scene* scene = gameObject().scene();
    for (int i = 0; i < pages && scene; ++i) {
        SceneObject* dot = scene->CreateObject("PaginationDot_" + std::to_string(i), &gameObject());
        RectTransform* rt = EnsureRect(dot);
        rt->anchorMin = templateRect.anchorMin;
        rt->anchorMax = templateRect.anchorMax;
        rt->pivot = templateRect.pivot;
        rt->sizeDelta = templateRect.sizeDelta;
        // Laid out in a centred row, 1.6 dot widths apart, closer when that would pass the row's width.
        float w = rt->sizeDelta.x * 1.6f;
        // The last dot must still fit: with dots 20 wide, 11 pages and a row of 270, 1.6 widths
        // would be 32, but (270 - 20) / 10 allows only 25.
        if (auto* row = gameObject().GetComponent<RectTransform>(); row && pages > 1)
            w = std::min(w, (row->size().x - rt->sizeDelta.x) / static_cast<float>(pages - 1));
        // Six dots 32 apart run from -80 to 80 around the centre.
        rt->anchoredPosition = {(static_cast<float>(i) - (pages - 1) * 0.5f) * w, 0};
        auto* img = dot->AddComponent<Image>();
        img->sprite = dotSprite;
        img->raycastTarget = false;
        img->color = i == 0 ? Color::White() : disabledColor;
        pipImages.push_back(img);
    }
    currentPage = 0;
}

void PaginationHandler::Paint(int page, Color c) {
    // Does nothing for a page without a dot, as when no scene was there to build them in.
    if (page >= 0 && page < static_cast<int>(pipImages.size()))
        pipImages[static_cast<size_t>(page)]->color = c;
}

void PaginationHandler::NextPage() {
    if (pages <= 0) return;
    Paint(currentPage, disabledColor);
    currentPage = (currentPage + 1) % pages;
    Paint(currentPage, Color::White());
}

void PaginationHandler::PreviousPage() {
    if (pages <= 0) return;
    Paint(currentPage, disabledColor);
    // Adding pages first keeps the remainder from going negative: page 0 of 11 becomes 10 % 11 =
    // 10.
    currentPage = (currentPage + pages - 1) % pages;
    Paint(currentPage, Color::White());
}
