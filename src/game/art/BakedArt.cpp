/*
 * Keeps sets of drawn art on disk as a JSON table of pages and sprites beside one QOI image per
 * page. Load checks the table's key and its rows straight away but leaves the pixels in their
 * files: each page gets a loadPixels function that reads, checks and decodes its file later, and
 * turns to the caller's redraw if that fails. A bad table therefore refuses the whole set, while a
 * bad page file costs only that page. Write produces the layout Load expects, so the two must
 * change together.
 */
#include "game/art/BakedArt.h"

#include "ArtCodeHash.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/os/Md5.h"
#include "platform/render/QoiImage.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// Pages some library still holds, by file and checksum: a set loaded again while its earlier copy
// is on screen (the loading scene is built while the first scene still shows the same start-up
// page) shares that copy's texture, read and uploaded once.
std::shared_ptr<mew::Texture> SharedPage(const std::string& key,
                                         const std::function<std::shared_ptr<mew::Texture>()>& make) {
    // The map holds weak pointers, so it keeps no page alive by itself; expired entries are
    // dropped on each call. `make` runs under the lock, which stops two threads from making the
    // same page twice, and so it must not call SharedPage again.
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<mew::Texture>> pages;
    std::lock_guard lock(mutex);
    std::erase_if(pages, [](const auto& p) { return p.second.expired(); });
    if (auto it = pages.find(key); it != pages.end())
        if (std::shared_ptr<mew::Texture> live = it->second.lock()) return live;
    std::shared_ptr<mew::Texture> page = make();
    pages[key] = page;
    return page;
}

// A static inside a function is built on first use, whatever order other static objects start in.
// The path is empty until SetFolder is called.
fs::path& BakedFolderSetting() {
    static fs::path folder;
    return folder;
}

// Binary mode keeps the bytes as they are, which the size and checksum tests rely on. An empty
// file counts as read and gives an empty string; if the file cannot be opened, `out` is left
// alone.
bool ReadBakedFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = std::move(text).str();
    return !in.bad();
}

// Always 16 digits, padded with zeros: 255 becomes 00000000000000ff. Checksums are compared as
// text, so writer and reader must both format them here.
std::string BakedHex64(uint64_t v) {
    return fmt::format("{:016x}", v);
}

// A page's file name as the table gives it: a plain name in the folder, nothing that leaves it.
bool BakedPlainFileName(const std::string& name) {
    return !name.empty() && name.size() < 128 && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

// One page row of the table. Size and checksum describe the encoded file, width and height the
// decoded picture.
struct BakedPageEntry {
    std::string file, name;
    int width = 0, height = 0;
    uint64_t bytes = 0;
    std::string checksum;
};

// Checks each field's type before reading it, as get would throw on the wrong one. Negative and
// fractional numbers are refused too, since they are not unsigned.
std::optional<BakedPageEntry> ReadBakedPage(const json& p) {
    if (!p.is_object()) return std::nullopt;
    for (const char* key : {"width", "height", "bytes"})
        if (!p.contains(key) || !p[key].is_number_unsigned()) return std::nullopt;
    for (const char* key : {"file", "name", "checksum"})
        if (!p.contains(key) || !p[key].is_string()) return std::nullopt;
    // Read at 64 bits and narrowed only after the range test; 4294967297 cut to 32 bits would
    // otherwise pass as a width of 1.
    const uint64_t width = p["width"].get<uint64_t>(), height = p["height"].get<uint64_t>();
    BakedPageEntry e;
    e.file = p["file"].get<std::string>();
    e.name = p["name"].get<std::string>();
    e.bytes = p["bytes"].get<uint64_t>();
    e.checksum = p["checksum"].get<std::string>();
    if (!BakedPlainFileName(e.file) || width == 0 || height == 0 || width > mew::QoiImage::kMaxSide ||
        height > mew::QoiImage::kMaxSide || e.bytes == 0 || e.bytes > (uint64_t{1} << 31))
        return std::nullopt;
    e.width = static_cast<int>(width);
    e.height = static_cast<int>(height);
    return e;
}

// The pixels of one page, read and checked on its first draw.
void LoadBakedPage(mew::Texture& t, const fs::path& file, const BakedPageEntry& e,
                   const BakedArt::Redraw& redraw) {
    std::string bytes, why;
    std::error_code ec;
    // The size comes first because it is cheap: a file of the wrong length is refused without
    // being read. It is compared again after reading, in case the file changed in between.
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size != e.bytes) {
        why = fmt::format("{} bytes where its table says {}", size, e.bytes); // not read: it is not the page
    } else if (ec || !ReadBakedFile(file, bytes)) {
        why = "missing or unreadable";
    } else if (bytes.size() != e.bytes) {
        why = fmt::format("{} bytes where its table says {}", bytes.size(), e.bytes);
    } else if (BakedHex64(BakedArt::Checksum(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) !=
               e.checksum) {
        why = "damaged (its checksum differs)";
    } else {
        std::string error;
        if (mew::QoiImage::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), e.width,
                                  e.height, t.rgba, error))
            return;
        why = "not a readable image: it " + error;
    }
    mew::Log::Error(fmt::format("Baked art: page {} is {}; drawing it instead", file.string(), why));
    // Drops whatever a failed decode left behind and its memory, so redraw starts from an empty
    // buffer. Without a redraw function the page stays empty.
    std::vector<uint8_t>().swap(t.rgba);
    if (redraw) redraw(t);
}

// Why a sprite table cannot be used, as said after its file's name; empty when it can.
std::string TableProblem(const json& doc, const std::string& set, const BakedArtKey& key) {
    // Tells two kinds of refusal apart: a table that is damaged, and a sound one drawn by other
    // code or from other data. The format is tested before the key, as another format may lay the
    // rest out differently.
    auto damaged = [](const std::string& what) { return "is damaged (" + what + ")"; };
    if (!doc.is_object()) return damaged("not a JSON object");
    if (doc.value("format", 0) != BakedArt::kFormat) return damaged("an unknown format");
    if (doc.value("set", std::string()) != set) return damaged("it holds another set");
    const json* k = doc.contains("key") && doc["key"].is_object() ? &doc["key"] : nullptr;
    if (!k) return damaged("no key");
    // A missing field reads as an empty string and is then compared like any other value.
    const BakedArtKey baked{k->value("code", std::string()), k->value("data", std::string())};
    if (baked.code != key.code) return "was drawn by other art code";
    if (baked.data != key.data) return "was drawn from other skins.json or faces.json";
    if (!doc.contains("pages") || !doc["pages"].is_array() || !doc.contains("sprites") ||
        !doc["sprites"].is_array())
        return damaged("no pages or sprites");
    return {};
}

// A page whose pixels are read on its first draw (shared with a library that already holds it).
std::shared_ptr<mew::Texture> LazyPage(const fs::path& folder, const BakedPageEntry& e,
                                       const std::shared_ptr<BakedArt::Redraw>& redraw) {
    const fs::path file = folder / e.file;
    // The file's time too: a page rewritten (or damaged) since is read again.
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec).time_since_epoch().count();
    // Everything that identifies the page's content goes into the key. If the file's time cannot
    // be read, 0 stands in, and the missing file is dealt with when the pixels are loaded.
    const std::string shareKey = fmt::format("{}|{}|{}|{}x{}|{}", file.string(), ec ? 0 : written, e.checksum,
                                             e.width, e.height, e.bytes);
    return SharedPage(shareKey, [&] {
        auto made = std::make_shared<mew::Texture>();
        made->name = e.name;
        made->width = e.width;
        made->height = e.height;
        // Path and entry are copied into the function because it runs after this call has
        // returned. A page shared from an earlier load keeps the redraw function it was made with.
        made->loadPixels = [file, entry = e, redraw](mew::Texture& t) {
            LoadBakedPage(t, file, entry, *redraw);
        };
        return made;
    });
}

// One sprite row: [name, page, x, y, width, height, pivot x, pivot y, pixels per unit, borders L B R T].
// Null, with what is wrong, when the row is unreadable or lies outside its page.
std::shared_ptr<mew::Sprite>
ReadBakedSprite(const json& s, const std::vector<std::shared_ptr<mew::Texture>>& pages, std::string& damage) {
    // `damage` is set ahead of each group of tests, so any early return already carries its
    // reason; only success clears it.
    damage = "a sprite entry is unreadable";
    if (!s.is_array() || s.size() != 13 || !s[0].is_string() || !s[1].is_number_unsigned()) return nullptr;
    // The rectangle in whole pixels within the largest page, the rest any number.
    for (size_t i = 2; i < 13; ++i)
        if (i < 6 ? !s[i].is_number_unsigned() || s[i].get<uint64_t>() > mew::QoiImage::kMaxSide
                  : !s[i].is_number())
            return nullptr;
    // An index into the table's pages, in the order Load read them.
    const size_t page = s[1].get<size_t>();
    damage = "a sprite names no page";
    if (page >= pages.size()) return nullptr;
    auto sprite = std::make_shared<mew::Sprite>();
    sprite->name = s[0].get<std::string>();
    sprite->texture = pages[page];
    sprite->rect = {s[2].get<int>(), s[3].get<int>(), s[4].get<int>(), s[5].get<int>()};
    const mew::Texture& t = *pages[page];
    damage = "a sprite lies outside its page";
    // Touching the edge is allowed: on a page 512 wide, x 492 with width 20 ends at 512 and
    // passes, while x 500 ends at 520 and is refused.
    if (sprite->rect.x < 0 || sprite->rect.y < 0 || sprite->rect.width <= 0 || sprite->rect.height <= 0 ||
        sprite->rect.x + sprite->rect.width > t.width || sprite->rect.y + sprite->rect.height > t.height)
        return nullptr;
    sprite->pivot = {s[6].get<float>(), s[7].get<float>()};
    sprite->pixelsPerUnit = s[8].get<float>();
    sprite->borderL = s[9].get<float>();
    sprite->borderB = s[10].get<float>();
    sprite->borderR = s[11].get<float>();
    sprite->borderT = s[12].get<float>();
    damage.clear();
    return sprite;
}

} // namespace

void BakedArt::SetFolder(const fs::path& folder) {
    BakedFolderSetting() = folder;
}

const fs::path& BakedArt::Folder() {
    return BakedFolderSetting();
}

// Detects damage to page files. Any change to the arithmetic makes the checksums in tables already
// written differ, and their pages would be drawn again.
uint64_t BakedArt::Checksum(const uint8_t* data, size_t size) {
    // Eight bytes a step: each word is mixed in with a multiply and a rotation.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        // Copied with memcpy because `data` may not be aligned for a 64-bit read. The word takes
        // the machine's byte order, so the checksum depends on it.
        std::memcpy(&w, data + i, 8);
        h = (h ^ (w * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull;
        h = (h << 31) | (h >> 33);
    }
    // The bytes left over after the last full word: 20 bytes make two words and four single steps.
    for (; i < size; ++i)
        h = (h ^ data[i]) * 0x100000001B3ull;
    return h ^ (h >> 29);
}

// The key changes when either the art code or the catalogues change, and Load then refuses the
// older table.
BakedArtKey BakedArt::KeyFor(const fs::path& dataDir) {
    std::string inputs;
    for (const char* name : {"skins.json", "faces.json"}) {
        std::string text;
        if (!dataDir.empty()) ReadBakedFile(dataDir / name, text);
        // The length before each text marks where it ends, so moving bytes from one file to the
        // other changes the hash. A missing file counts as an empty one, and so do both when
        // `dataDir` is empty.
        inputs += fmt::format("{}:{}:", name, text.size());
        inputs += text;
    }
    return {MEWSTACK_ART_CODE_HASH, mew::Md5::Hex(inputs)};
}

// Returns the whole set or nothing, with the reason in `why`. Damaged page files do not show here,
// since the pixels have not been read yet.
std::optional<mew::SpriteLibrary> BakedArt::Load(const fs::path& folder, const std::string& set,
                                                 const BakedArtKey& key, Redraw redraw, std::string& why) {
    const fs::path tableFile = TableFile(folder, set);
    std::string text;
    if (folder.empty() || !ReadBakedFile(tableFile, text)) {
        why = "there is no " + tableFile.string();
        return std::nullopt;
    }
    // With exceptions off, text that cannot be parsed gives a discarded value, which TableProblem
    // reports as not being a JSON object.
    const json doc = json::parse(text, nullptr, false);
    auto refused = [&](const std::string& problem) -> std::optional<mew::SpriteLibrary> {
        why = tableFile.string() + " " + problem;
        return std::nullopt;
    };
    if (std::string problem = TableProblem(doc, set, key); !problem.empty()) return refused(problem);

    mew::SpriteLibrary lib;
    std::vector<std::shared_ptr<mew::Texture>> pages;
    // One function shared by all pages, so anything it keeps between calls serves each of them,
    // and it lives as long as a page needs it.
    auto sharedRedraw = std::make_shared<Redraw>(std::move(redraw));
    // Pages come before sprites because each sprite row names its page by position in this list.
    for (const json& p : doc["pages"]) {
        std::optional<BakedPageEntry> e = ReadBakedPage(p);
        if (!e) return refused("is damaged (a page entry is unreadable)");
        pages.push_back(LazyPage(folder, *e, sharedRedraw));
        lib.AddPage(pages.back());
    }
    for (const json& s : doc["sprites"]) {
        std::string damage;
        std::shared_ptr<mew::Sprite> sprite = ReadBakedSprite(s, pages, damage);
        if (!sprite) return refused("is damaged (" + damage + ")");
        lib.Add(std::move(sprite));
    }
    return lib;
}

bool BakedArt::Write(const fs::path& folder, const std::string& set, const BakedArtKey& key,
                     const mew::SpriteLibrary& library, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    // The set's old files go first, so a set that now has fewer pages leaves none behind.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Matches by prefix, so a set's name must not be another's followed by a dash: writing
        // "game" would also remove the pages of a set called "game-x".
        if (name.rfind(set + "-", 0) == 0 && entry.path().extension() == ".qoi") fs::remove(entry.path(), ec);
    }

    json pages = json::array();
    std::map<const mew::Texture*, size_t> pageIndex;
    for (const auto& page : library.Pages()) {
        if (!page->EnsurePixels()) {
            error = "page " + page->name + " has no pixels";
            return false;
        }
        const std::vector<uint8_t> qoi = mew::QoiImage::Encode(page->rgba.data(), page->width, page->height);
        // The map's size is the number of pages written so far, so files are numbered from 0:
        // "game-0.qoi", "game-1.qoi".
        const std::string file = fmt::format("{}-{}.qoi", set, pageIndex.size());
        if (!mew::AtomicFile::WriteWhole(
                folder / file, std::string_view(reinterpret_cast<const char*>(qoi.data()), qoi.size()), error,
                0644))
            return false;
        pages.push_back({{"file", file},
                         {"name", page->name},
                         {"width", page->width},
                         {"height", page->height},
                         {"bytes", qoi.size()},
                         {"checksum", BakedHex64(Checksum(qoi.data(), qoi.size()))}});
        // The index equals the row's place in `pages`, which is how ReadBakedSprite finds the page
        // again.
        pageIndex.emplace(page.get(), pageIndex.size());
    }
    json sprites = json::array();
    for (const std::string& name : library.Names()) {
        mew::SpritePtr s = library.Find(name);
        // Found by the texture's address, so a sprite must point at the very page object the
        // library lists, not at an equal copy.
        auto it = pageIndex.find(s->texture.get());
        if (it == pageIndex.end()) {
            error = "sprite " + name + " lies on no page of the set";
            return false;
        }
        // The order and number of these 13 values must match what ReadBakedSprite reads by
        // position.
        sprites.push_back({s->name, it->second, s->rect.x, s->rect.y, s->rect.width, s->rect.height,
                           s->pivot.x, s->pivot.y, s->pixelsPerUnit, s->borderL, s->borderB, s->borderR,
                           s->borderT});
    }
    const json doc = {{"format", kFormat},
                      {"set", set},
                      {"key", {{"code", key.code}, {"data", key.data}}},
                      {"pages", pages},
                      {"sprites", sprites}};
    // The table last: a reader never sees a table whose pages are not written yet.
    return mew::AtomicFile::WriteWhole(TableFile(folder, set), doc.dump() + "\n", error, 0644);
}
