// The furniture catalog the telephone opens: a card with the coin counter and a close button, two
// rows of tabs (the six collections and the toys) and one page per tab. Each page is a grid of item
// buttons, `FurnitureCatalog_<COLLECTION>/<Item>` (toys: `FurnitureToyCatalog/<Toy>`), each with its
// picture and the label a tap acts on (`FurnitureCatalog_<COLLECTION>/lbl_sofa` …: one per page).
#include "game/presentation/AudioButton.h"
#include "game/presentation/LabelsHandler.h"
#include "game/room/FurnitureCatalog.h"
#include "game/room/FurnitureCatalogTabs.h"
#include "game/room/FurnitureCollection.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/FurnitureToyCatalog.h"
#include "game/room/FurnitureToyCollection.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneWidgets.h"
#include "game/scenes/GameSprites.h"
#include "game/shell/GUI_Handler.h"
#include "game/shell/Popup.h"
#include "game/store/CoinStoreHandler.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace mew;
using FURNITURE_ITEM = FurnitureHandler::FURNITURE_ITEM;
using FURNITURE_TOY = FurnitureHandler::FURNITURE_TOY;

namespace {
using kit::kInk;
using kit::kPink;
constexpr float kCatalogCardW = 1000, kCatalogCardH = 1640;
constexpr float kTabW = 232, kTabH = 104, kTabGap = 8, kTabsTop = -250;
constexpr int kTabsPerRow = 4;
constexpr float kPageTop = -490, kCellW = 300, kCellH = 272, kCellGap = 14;
constexpr int kColumns = 3;
constexpr float kPictureH = 178, kLabelH = 70;

struct TabSpec {
    const char* name;
    const char* key;
    Label* LabelsHandler::*binding; // follows the language
    const char* labelName;          // the binding's field name
};
constexpr TabSpec kTabs[] = {
    {"SECOND_HAND", "FURNITURE_COL_SECOND", &LabelsHandler::Lbl_Furniture_Col_Second,
     "Lbl_Furniture_Col_Second"},
    {"SIMPLE", "FURNITURE_COL_SIMPLE", &LabelsHandler::Lbl_Furniture_Col_Simple, "Lbl_Furniture_Col_Simple"},
    {"MODERN", "FURNITURE_COL_MODERN", &LabelsHandler::Lbl_Furniture_Col_Modern, "Lbl_Furniture_Col_Modern"},
    {"NATURAL", "FURNITURE_COL_NATURE", &LabelsHandler::Lbl_Furniture_Col_Nature, "Lbl_Furniture_Col_Nature"},
    {"ELEGANT", "FURNITURE_COL_ELEGANT", &LabelsHandler::Lbl_Furniture_Col_Elegant,
     "Lbl_Furniture_Col_Elegant"},
    {"XMAS", "FURNITURE_COL_XMAS", &LabelsHandler::Lbl_Furniture_Col_Xmas, "Lbl_Furniture_Col_Xmas"},
    {"TOYS", "FURNITURE_COL_TOYS", &LabelsHandler::Lbl_Furniture_Col_Toys, "Lbl_Furniture_Col_Toys"}};

struct ItemCell {
    FURNITURE_ITEM item;
    const char* name;
    Label* FurnitureCatalog::*label;
    const char* labelName;
};
// In the order the page lists them.
constexpr ItemCell kItemCells[] = {
    {FURNITURE_ITEM::SOFA, "Sofa", &FurnitureCatalog::lbl_sofa, "lbl_sofa"},
    {FURNITURE_ITEM::PLAYGROUND, "Playground", &FurnitureCatalog::lbl_playground, "lbl_playground"},
    {FURNITURE_ITEM::BED, "Bed", &FurnitureCatalog::lbl_bed, "lbl_bed"},
    {FURNITURE_ITEM::POST, "Post", &FurnitureCatalog::lbl_post, "lbl_post"},
    {FURNITURE_ITEM::LIGHT, "Light", &FurnitureCatalog::lbl_light, "lbl_light"},
    {FURNITURE_ITEM::WINDOW, "Window", &FurnitureCatalog::lbl_window, "lbl_window"},
    {FURNITURE_ITEM::WALLPAPER, "Wallpaper", &FurnitureCatalog::lbl_wallpaper, "lbl_wallpaper"},
    {FURNITURE_ITEM::PHONE, "Phone", &FurnitureCatalog::lbl_phone, "lbl_phone"},
    {FURNITURE_ITEM::TABLE, "Table", &FurnitureCatalog::lbl_table, "lbl_table"},
    {FURNITURE_ITEM::FOODBOWLS, "FoodBowls", &FurnitureCatalog::lbl_foodBowls, "lbl_foodBowls"},
};
struct ToyCell {
    FURNITURE_TOY toy;
    const char* name;
    Label* FurnitureToyCatalog::*label;
    const char* labelName;
};
constexpr ToyCell kToyCells[] = {
    {FURNITURE_TOY::MOUSE, "Mouse", &FurnitureToyCatalog::lbl_mouse, "lbl_mouse"},
    {FURNITURE_TOY::FISH, "Fish", &FurnitureToyCatalog::lbl_fish, "lbl_fish"},
    {FURNITURE_TOY::OLI, "Oli", &FurnitureToyCatalog::lbl_oli, "lbl_oli"}};

Label* AddCatalogLabel(Scene& s, const std::string& name, SceneObject* parent, float ax, float ay, float x,
                       float y, float w, float h, const std::string& text, float size, Color color) {
    auto* l = gameui::Rect(s, name, parent, ax, ay, x, y, w, h)->AddComponent<Label>();
    l->SetText(text);
    l->fontSize = size;
    l->color = color;
    l->bold = true;
    l->autoSize = true;
    return l;
}

Image* AddCatalogImage(Scene& s, const std::string& name, SceneObject* parent, float ax, float ay, float x,
                       float y, float w, float h, SpritePtr sprite, bool sliced = false) {
    auto* img = gameui::Rect(s, name, parent, ax, ay, x, y, w, h)->AddComponent<Image>();
    img->sprite = std::move(sprite);
    if (sliced) img->type = Image::Type::Sliced;
    return img;
}

// One item button of a page: slot, picture, label. Returns the label.
Label* AddCell(Scene& s, GameSprites& art, SceneObject* page, int index, const std::string& name,
               SpritePtr picture, const std::string& labelName, std::function<void()> onTap) {
    const int column = index % kColumns, row = index / kColumns;
    const float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * (kCellW + kCellGap);
    const float y = -static_cast<float>(row) * (kCellH + kCellGap);
    Image* slot = AddCatalogImage(s, name, page, 0.5f, 1, x, y, kCellW, kCellH, art.Get("ui/slot"), true);
    SceneObject* cell = &slot->gameObject();
    const bool forSale = picture != nullptr;
    Image* pic = AddCatalogImage(s, name + "/Picture", cell, 0.5f, 1, 0, -14, kCellW - 40, kPictureH,
                                 std::move(picture));
    pic->preserveAspect = true;
    pic->raycastTarget = false;
    Label* label = AddCatalogLabel(s, labelName, cell, 0.5f, 0, 0, 12, kCellW - 24, kLabelH, "", 46, kInk);
    auto* button = cell->AddComponent<Button>();
    button->AddOnClick(std::move(onTap));
    button->interactable = forSale;
    return label;
}

SceneObject* AddPage(Scene& s, SceneObject* card, const std::string& name) {
    return gameui::Rect(s, name, card, 0.5f, 1, 0, kPageTop, kCatalogCardW, kCatalogCardH + kPageTop);
}

void BuildFurniturePage(Scene& s, GameSceneContext& ctx, SceneObject* card, int pageIndex,
                        std::vector<SceneObject*>& pages) {
    GameSprites& art = *ctx.sprites;
    FurnitureHandler* fh = ctx.furnitureHandler;
    const FurnitureCollection* col = fh->collections[static_cast<size_t>(pageIndex) + 1];
    const std::string pageName = std::string("FurnitureCatalog_") + kTabs[pageIndex].name;
    SceneObject* page = AddPage(s, card, pageName);
    auto* catalog = page->AddComponent<FurnitureCatalog>();
    catalog->collection = col;
    catalog->coinStoreHandler = ctx.coinStoreHandler;
    for (int i = 0; i < static_cast<int>(std::size(kItemCells)); ++i) {
        const ItemCell& c = kItemCells[i];
        catalog->*(c.label) =
            AddCell(s, art, page, i, pageName + "/" + c.name, col->Sprite(c.item),
                    pageName + "/" + c.labelName, [catalog, item = c.item] { catalog->OnTapped(item); });
    }
    fh->catalogs.push_back(catalog);
    pages.push_back(page);
}

void BuildToyPage(Scene& s, GameSceneContext& ctx, SceneObject* card, std::vector<SceneObject*>& pages) {
    GameSprites& art = *ctx.sprites;
    FurnitureHandler* fh = ctx.furnitureHandler;
    SceneObject* page = AddPage(s, card, "FurnitureToyCatalog");
    auto* catalog = page->AddComponent<FurnitureToyCatalog>();
    catalog->collection = fh->toyCollection;
    catalog->coinStoreHandler = ctx.coinStoreHandler;
    for (int i = 0; i < static_cast<int>(std::size(kToyCells)); ++i) {
        const ToyCell& c = kToyCells[i];
        catalog->*(c.label) = AddCell(s, art, page, i, std::string("FurnitureToyCatalog/") + c.name,
                                      fh->toyCollection->Sprite(c.toy), c.labelName,
                                      [catalog, toy = c.toy] { catalog->OnTapped(toy); });
    }
    fh->toyCatalog = catalog;
    pages.push_back(page);
}

void BuildTabs(Scene& s, GameSprites& art, SceneObject* card, FurnitureCatalogTabs* tabs,
               LabelsHandler* labels) {
    for (int i = 0; i < static_cast<int>(std::size(kTabs)); ++i) {
        // Second row: Elegant, Toys, then Christmas at the end, so its absence leaves no hole.
        const int slot = i < kTabsPerRow ? i : (i == 5 ? 6 : (i == 6 ? 5 : i));
        const int row = slot / kTabsPerRow, col = slot % kTabsPerRow;
        const float x = (col - (kTabsPerRow - 1) / 2.0f) * (kTabW + kTabGap);
        const float y = kTabsTop - row * (kTabH + kTabGap);
        const std::string name = std::string("FurnitureTab_") + kTabs[i].name;
        Image* tab = AddCatalogImage(s, name, card, 0.5f, 1, x, y, kTabW, kTabH, art.Get("ui/tab"), true);
        Image* mark = AddCatalogImage(s, name + "/Active", &tab->gameObject(), 0.5f, 0.5f, 0, 0, kTabW, kTabH,
                                      art.Get("ui/tab_active"), true);
        mark->raycastTarget = false;
        Label* l = AddCatalogLabel(s, kTabs[i].labelName, &tab->gameObject(), 0.5f, 0.5f, 0, 2, kTabW - 24,
                                   kTabH - 20, gameui::Text(kTabs[i].key), 40, kInk);
        l->wordWrap = false;
        if (labels) labels->*(kTabs[i].binding) = l;
        tab->gameObject().AddComponent<AudioButton>()->AddOnClick([tabs, i] { tabs->GUI_ShowPage(i); });
        tabs->tabs.push_back(&tab->gameObject());
        tabs->activeMarks.push_back(&mark->gameObject());
    }
}
} // namespace

void GameScene::BuildFurnitureCatalog(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    GUI_Handler* gui = ctx.guiHandler;

    SceneObject* popup = gameui::Stretch(s, "FurnitureGallery_Popup", ctx.canvas);
    auto* dim = popup->AddComponent<Image>();
    dim->sprite = art.Get("ui/white");
    dim->color = Color::FromHex(0x3A2A4A, 0.55f);
    gui->FurnitureGallery_Popup = popup;

    SceneObject* card = &AddCatalogImage(s, "FurnitureCatalogCard", popup, 0.5f, 0.5f, 0, -20, kCatalogCardW,
                                         kCatalogCardH, art.Get("ui/panel"), true)
                             ->gameObject();
    Label* title = AddCatalogLabel(s, "Lbl_Phone_Title", card, 0.5f, 1, -90, -50, 600, 120,
                                   gameui::Text("PHONE_TITLE"), 80, kPink);
    if (ctx.labelsHandler) ctx.labelsHandler->Lbl_Phone_Title = title;
    Image* pill =
        AddCatalogImage(s, "FurnitureCoins", card, 0, 1, 40, -160, 300, 84, art.Get("ui/panel_lilac"), true);
    Label* coins = AddCatalogLabel(s, "lbl_furnitureCoins", &pill->gameObject(), 0.5f, 0.5f, 0, 0, 270, 70,
                                   CoinStoreHandler::CoinsText(0), 50, kInk);
    ctx.coinStoreHandler->lbl_furnitureCoins = coins;
    Image* close = AddCatalogImage(s, "FurnitureCatalogClose", card, 1, 1, -30, -30, 140, 140,
                                   art.Get("ui/button_round_orange"));
    AddCatalogImage(s, "FurnitureCatalogCloseIcon", &close->gameObject(), 0.5f, 0.5f, 0, 4, 80, 80,
                    art.Get("icon/close"));
    auto* closeButton = close->gameObject().AddComponent<AudioButton>();
    closeButton->AddOnClick([gui] { gui->GUI_CloseFurnitureGallery(); });
    popup->AddComponent<Popup>()->closeButton = closeButton;

    auto* tabs = popup->AddComponent<FurnitureCatalogTabs>();
    BuildTabs(s, art, card, tabs, ctx.labelsHandler);
    for (int page = 0; page < 6; ++page)
        BuildFurniturePage(s, ctx, card, page, tabs->pages);
    BuildToyPage(s, ctx, card, tabs->pages);
    ctx.furnitureHandler->catalogTabs = tabs;
    popup->SetActive(false);
}
