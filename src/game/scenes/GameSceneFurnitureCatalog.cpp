// The furniture catalog the telephone opens: a card with the coin counter and a close button, two
// rows of tabs (the six collections and the toys) and one page per tab. Each page is a grid of item
// buttons, `FurnitureCatalog_<COLLECTION>/<Item>` (toys: `FurnitureToyCatalog/<Toy>`), each with its
// picture and the label a tap acts on (`FurnitureCatalog_<COLLECTION>/lbl_sofa` …: one per page).
#include "game/presentation/LabelsHandler.h"
#include "game/room/FurnitureCatalog.h"
#include "game/room/FurnitureCatalogTabs.h"
#include "game/room/FurnitureCollection.h"
#include "game/room/FurnitureHandler.h"
#include "game/room/FurnitureToyCatalog.h"
#include "game/room/FurnitureToyCollection.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/SceneKit.h"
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

// The unity build batches this file with others: its names keep to a namespace of their own.
namespace {
namespace furniture_catalog {
// A Place reads as anchor x and y (fractions of the parent), offset x and y, then width and
// height. The offsets below are negative where something hangs down from the card's top edge, so
// the bands must be kept apart by hand: the coin pill ends at -160 - 84 = -244, just above the
// tabs at -250.
constexpr float kCatalogCardW = 1000, kCatalogCardH = 1640;
constexpr kit::Place kCard{0.5f, 0.5f, 0, -20, kCatalogCardW, kCatalogCardH};
constexpr kit::Place kTitle{0.5f, 1, -90, -50, 600, 120};
constexpr kit::Place kCoinPill{0, 1, 40, -160, 300, 84};
constexpr kit::Place kCoins{0.5f, 0.5f, 0, 0, 270, 70};
constexpr kit::Place kClose{1, 1, -30, -30, 140, 140};
constexpr kit::Place kCloseIcon{0.5f, 0.5f, 0, 4, 80, 80};
// Tabs in rows of four from the top, centred; the active mark covers its tab.
constexpr float kTabW = 232, kTabH = 104, kTabGap = 8, kTabsTop = -250;
// Four tabs take 4 * 232 + 3 * 8 = 952 of the card's 1000 units, so a fifth in the row would not
// fit. Two rows end at -250 - 216 = -466, which leaves 24 units above the page at -490; a third
// row would run into the page.
constexpr int kTabsPerRow = 4;
constexpr kit::Place kTab{0.5f, 1, 0, kTabsTop, kTabW, kTabH};
constexpr kit::Place kTabMark{0.5f, 0.5f, 0, 0, kTabW, kTabH};
constexpr kit::Place kTabCaption{0.5f, 0.5f, 0, 2, kTabW - 24, kTabH - 20};
// A page fills the card under the tabs; its cells stand in rows of three from its top, centred.
constexpr float kPageTop = -490, kCellW = 300, kCellH = 272, kCellGap = 14;
// Three cells take 3 * 300 + 2 * 14 = 928 units across. The ten furniture items need four rows, 4
// * 272 + 3 * 14 = 1130 units, and the page is 1640 - 490 = 1150 high. Two more items would fill
// the last row, but a thirteenth would start a fifth row below the card.
constexpr int kColumns = 3;
constexpr kit::Place kPage{0.5f, 1, 0, kPageTop, kCatalogCardW, kCatalogCardH + kPageTop};
constexpr kit::Place kCell{0.5f, 1, 0, 0, kCellW, kCellH};
constexpr kit::Place kCellPicture{0.5f, 1, 0, -14, kCellW - 40, 178};
constexpr kit::Place kCellCaption{0.5f, 0, 0, 12, kCellW - 24, 70};

// Takes the template by value and changes just the offset, so the anchor and size of kTab or kCell
// carry over to each copy. The old offset is replaced, not added to: callers pass the full
// distance from the anchor, which is why the tabs' y includes kTabsTop.
constexpr kit::Place MovedTo(kit::Place p, float x, float y) {
    p.x = x;
    p.y = y;
    return p;
}

// One tab's data. The member pointer lets a single loop store each caption in a different field of
// LabelsHandler.
struct TabSpec {
    const char* name;
    const char* key;
    Label* LabelsHandler::*binding; // follows the language
    const char* labelName;          // the binding's field name
};
// The position in this table is the page number used everywhere else: the tab passes it to
// GUI_ShowPage, BuildFurniturePage derives the collection from it, and the pages are pushed in the
// same order. The toys must stay last, after the six collections, and BuildTabs names the indices
// 5 and 6 outright, so reordering entries means changing those places too.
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

// Ties an item to its button name and to the FurnitureCatalog field that receives its label. All
// six collections share the table, so each page has the same ten cells even where a collection
// lacks a piece.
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
// Three toys fill exactly one row of the grid; a fourth would start the second.
constexpr ToyCell kToyCells[] = {
    {FURNITURE_TOY::MOUSE, "Mouse", &FurnitureToyCatalog::lbl_mouse, "lbl_mouse"},
    {FURNITURE_TOY::FISH, "Fish", &FurnitureToyCatalog::lbl_fish, "lbl_fish"},
    {FURNITURE_TOY::OLI, "Oli", &FurnitureToyCatalog::lbl_oli, "lbl_oli"}};

// One item button of a page: slot, picture, label. Returns the label. An empty slot (no picture: the
// collection has no such piece) does not answer taps.
Label* AddCell(Scene& s, GameSprites& art, SceneObject* page, int index, const std::string& name,
               SpritePtr picture, const std::string& labelName, std::function<void()> onTap) {
    // Cells fill left to right, then down. Subtracting half of (kColumns - 1) centres the row on
    // the page: index 5 gives column 2, row 1, so x = (2 - 1) * 314 = 314 and y = -286.
    const int column = index % kColumns, row = index / kColumns;
    const float x = (static_cast<float>(column) - (kColumns - 1) / 2.0f) * (kCellW + kCellGap);
    const float y = -static_cast<float>(row) * (kCellH + kCellGap);
    Image* slot = kit::Spawn(s, kit::ImageDef{.name = name,
                                              .parent = page,
                                              .place = MovedTo(kCell, x, y),
                                              .sprite = art.Get("ui/slot"),
                                              .sliced = true});
    SceneObject* cell = &slot->gameObject();
    // Tested here because the next step moves the picture away, after which the pointer can no
    // longer tell whether there was one.
    const bool forSale = picture != nullptr;
    // The picture covers part of the slot, so it lets taps through to the button on the slot
    // beneath it. It is spawned even without a sprite, which keeps the cell's structure the same
    // for each item.
    kit::Spawn(s, kit::ImageDef{.name = name + "/Picture",
                                .parent = cell,
                                .place = kCellPicture,
                                .sprite = std::move(picture),
                                .catchTaps = false,
                                .preserveAspect = true});
    Label* label = kit::Spawn(
        s, kit::LabelDef{.name = labelName, .parent = cell, .place = kCellCaption, .size = 46, .bold = true});
    // A plain button, without the click: a purchase plays its own sound.
    auto* button = cell->AddComponent<Button>();
    // The action is attached even to an empty slot; the interactable flag alone keeps that slot
    // from answering.
    button->AddOnClick(std::move(onTap));
    button->interactable = forSale;
    return label;
}

// Builds one collection's page and registers it twice: the catalog component with the furniture
// handler, the page object with the tabs. Call it in ascending pageIndex, since both lists are
// filled by appending and the tabs rely on that order.
void BuildFurniturePage(Scene& s, GameSceneContext& ctx, SceneObject* card, int pageIndex,
                        std::vector<SceneObject*>& pages) {
    GameSprites& art = *ctx.sprites;
    FurnitureHandler* fh = ctx.furnitureHandler;
    // Shifted by one: page 0 shows collections[1] and page 5 shows collections[6], while entry 0
    // gets no page. The entry must exist and not be null, as its sprites are read below.
    const FurnitureCollection* col = fh->collections[static_cast<size_t>(pageIndex) + 1];
    const std::string pageName = std::string("FurnitureCatalog_") + kTabs[pageIndex].name;
    SceneObject* page = kit::Holder(s, pageName, card, kPage);
    auto* catalog = page->AddComponent<FurnitureCatalog>();
    catalog->collection = col;
    catalog->coinStoreHandler = ctx.coinStoreHandler;
    for (int i = 0; i < static_cast<int>(std::size(kItemCells)); ++i) {
        const ItemCell& c = kItemCells[i];
        // Stores the label in the field the table names. The page name prefixes the label's name
        // because the same ten labels occur on each of the six pages. The tap handler keeps a copy
        // of the item and a plain pointer to the catalog, which lives on the page that holds the
        // button.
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
    SceneObject* page = kit::Holder(s, "FurnitureToyCatalog", card, kPage);
    auto* catalog = page->AddComponent<FurnitureToyCatalog>();
    catalog->collection = fh->toyCollection;
    catalog->coinStoreHandler = ctx.coinStoreHandler;
    for (int i = 0; i < static_cast<int>(std::size(kToyCells)); ++i) {
        const ToyCell& c = kToyCells[i];
        // The label name goes in without a page prefix, unlike on the furniture pages: there is
        // one toy page, so the names do not repeat.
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
        // The slot decides just where a tab stands; i remains its page number. Christmas (i = 5)
        // goes to slot 6 and the toys (i = 6) to slot 5, so the toys land in row 1, column 1, at x
        // = (1 - 1.5) * 240 = -120 and y = -250 - 112 = -362.
        const int row = slot / kTabsPerRow, col = slot % kTabsPerRow;
        const float x = (col - (kTabsPerRow - 1) / 2.0f) * (kTabW + kTabGap);
        const float y = kTabsTop - row * (kTabH + kTabGap);
        const std::string name = std::string("FurnitureTab_") + kTabs[i].name;
        Button* tab = kit::Spawn(s, kit::ButtonDef{.name = name,
                                                   .parent = card,
                                                   .place = MovedTo(kTab, x, y),
                                                   .sprite = art.Get("ui/tab"),
                                                   .sliced = true,
                                                   .onClick = [tabs, i] { tabs->GUI_ShowPage(i); }});
        SceneObject* tabObject = &tab->gameObject();
        Image* mark = kit::Spawn(s, kit::ImageDef{.name = name + "/Active",
                                                  .parent = tabObject,
                                                  .place = kTabMark,
                                                  .sprite = art.Get("ui/tab_active"),
                                                  .sliced = true,
                                                  .catchTaps = false});
        Label* l = kit::Spawn(s, kit::LabelDef{.name = kTabs[i].labelName,
                                               .parent = tabObject,
                                               .place = kTabCaption,
                                               .text = gameui::Text(kTabs[i].key),
                                               .size = 40,
                                               .bold = true});
        l->wordWrap = false;
        // The labels handler is optional: without it the caption keeps the text it was spawned
        // with.
        if (labels) labels->*(kTabs[i].binding) = l;
        // Appended in table order, not slot order, so tabs, activeMarks and pages all share one
        // index.
        tabs->tabs.push_back(tabObject);
        tabs->activeMarks.push_back(&mark->gameObject());
    }
}

// The card's head: the title, the coin counter and the close button.
void BuildHead(Scene& s, GameSceneContext& ctx, SceneObject* popup, SceneObject* card) {
    GameSprites& art = *ctx.sprites;
    // Copied to a local so that the close handler captures the pointer itself and does not depend
    // on ctx after the build.
    GUI_Handler* gui = ctx.guiHandler;
    Label* title = kit::Spawn(s, kit::LabelDef{.name = "Lbl_Phone_Title",
                                               .parent = card,
                                               .place = kTitle,
                                               .text = gameui::Text("PHONE_TITLE"),
                                               .size = 80,
                                               .color = kit::kPink,
                                               .bold = true});
    if (ctx.labelsHandler) ctx.labelsHandler->Lbl_Phone_Title = title;
    Image* pill = kit::Spawn(s, kit::ImageDef{.name = "FurnitureCoins",
                                              .parent = card,
                                              .place = kCoinPill,
                                              .sprite = art.Get("ui/panel_lilac"),
                                              .sliced = true});
    // The store handler must be set, as it is used without a test. The counter starts with the
    // text for zero coins and is handed over here so that the store can update it.
    ctx.coinStoreHandler->lbl_furnitureCoins =
        kit::Spawn(s, kit::LabelDef{.name = "lbl_furnitureCoins",
                                    .parent = &pill->gameObject(),
                                    .place = kCoins,
                                    .text = CoinStoreHandler::CoinsText(0),
                                    .size = 50,
                                    .bold = true});
    Button* close = kit::Spawn(s, kit::ButtonDef{.name = "FurnitureCatalogClose",
                                                 .parent = card,
                                                 .place = kClose,
                                                 .sprite = art.Get("ui/button_round_orange"),
                                                 .onClick = [gui] { gui->GUI_CloseFurnitureGallery(); }});
    kit::Spawn(s, kit::ImageDef{.name = "FurnitureCatalogCloseIcon",
                                .parent = &close->gameObject(),
                                .place = kCloseIcon,
                                .sprite = art.Get("icon/close")});
    // The popup gets the same button as its closeButton, so it has to be attached after the button
    // is spawned.
    popup->AddComponent<Popup>()->closeButton = close;
}

// Builds the whole popup once, from the outside in: backdrop, card, head, tabs, then the seven
// pages, which all occupy the same area. The finished parts are handed to the handlers in ctx,
// which must already be set, apart from labelsHandler. No tab is selected here.
void Build(GameSceneContext& ctx) {
    Scene& s = *ctx.scene;
    GameSprites& art = *ctx.sprites;
    SceneObject* popup = kit::Backdrop(s, "FurnitureGallery_Popup", ctx.canvas, art);
    ctx.guiHandler->FurnitureGallery_Popup = popup;
    SceneObject* card = kit::Card(s, "FurnitureCatalogCard", popup, art, kCard);
    BuildHead(s, ctx, popup, card);

    // Created before the tabs and pages because each tab's click handler captures it and the
    // builders fill its lists.
    auto* tabs = popup->AddComponent<FurnitureCatalogTabs>();
    BuildTabs(s, art, card, tabs, ctx.labelsHandler);
    // Six is the number of collections in kTabs before the toys. The count and the table must
    // change together, or the tabs and pages fall out of step.
    for (int page = 0; page < 6; ++page)
        BuildFurniturePage(s, ctx, card, page, tabs->pages);
    // Must follow the loop: the toy page then becomes pages[6], the index its tab passes.
    BuildToyPage(s, ctx, card, tabs->pages);
    ctx.furnitureHandler->catalogTabs = tabs;
    // Hidden last, once everything is in place, so the catalog starts closed.
    popup->SetActive(false);
}
} // namespace furniture_catalog
} // namespace

void GameScene::BuildFurnitureCatalog(GameSceneContext& ctx) {
    furniture_catalog::Build(ctx);
}
