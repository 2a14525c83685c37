/*
 * Keeps the drawn art in one file so that later runs can read it instead of drawing it again.
 * KeyFor hashes what the art depends on, and the key both names the file and stands in its head.
 * The layout is head, table of pages and sprites, then the pixels of each page back to back; Store
 * writes it and Load reads it, so a change to one side needs the same change in the other. Load
 * checks the head and table at once but leaves each page's pixels to its loadPixels callback.
 * Damage leads to the file being removed and the art being drawn again.
 */
#include "game/art/ArtCache.h"

#include "ArtCodeHash.h"
#include "game/art/BakedArt.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/os/Md5.h"

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Exactly eight bytes with no closing zero, so it is compared and written by its size, never as a
// C string.
constexpr char kMagic[8] = {'M', 'E', 'W', 'A', 'R', 'T', '\x01', '\n'};

fs::path& FolderSetting() {
    static fs::path folder;
    return folder;
}

// Little helpers for the table: fixed-size values in the machine's byte order (the file never
// leaves the machine), strings with their length first.
struct Writer {
    std::string out;
    // Copies the value's raw bytes, so T must be a plain number; the type named at each call fixes
    // the width in the file.
    template <class T> void Put(T v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void Str(const std::string& s) {
        Put<uint32_t>(static_cast<uint32_t>(s.size()));
        out += s;
    }
};

// Reads from a view, so the string behind it must outlive the reader. A short read clears ok and
// returns zero or an empty string; ok is never set again, so a caller may read a whole row and
// check once at the end.
struct Reader {
    std::string_view in;
    bool ok = true;
    template <class T> T Get() {
        T v{};
        if (in.size() < sizeof v) {
            ok = false;
            return v;
        }
        // Copied rather than cast, since a value after a string can start at any address.
        std::memcpy(&v, in.data(), sizeof v);
        in.remove_prefix(sizeof v);
        return v;
    }
    std::string Str() {
        uint32_t n = Get<uint32_t>();
        if (!ok || in.size() < n) {
            ok = false;
            return {};
        }
        std::string s(in.substr(0, n));
        in.remove_prefix(n);
        return s;
    }
};

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

void ArtCache::SetFolder(const fs::path& folder) {
    FolderSetting() = folder;
}

const fs::path& ArtCache::Folder() {
    return FolderSetting();
}

fs::path ArtCache::DefaultFolder() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // Only an absolute path is taken; a relative one would make the folder depend on the working
    // directory. With neither variable usable the result is empty.
    if (xdg && *xdg == '/') return fs::path(xdg) / "mewstack";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return fs::path(home) / ".cache" / "mewstack";
    return {};
}

std::string ArtCache::KeyFor(const std::string& dataDir, int maxPageSize) {
    // Each input that changes gives another key, and so another file name: the drawing code, the
    // Cairo release, the page size and the contents of both JSON files. The labels between them
    // keep one input from running into the next.
    std::string inputs = std::string(MEWSTACK_ART_CODE_HASH) + "|cairo " + cairo_version_string() + "|page " +
                         std::to_string(maxPageSize);
    for (const char* name : {"skins.json", "faces.json"}) {
        inputs += std::string("|") + name + ":";
        if (!dataDir.empty()) inputs += ReadWhole(fs::path(dataDir) / name);
    }
    return mew::Md5::Hex(inputs);
}

uint64_t ArtCache::Checksum(const uint8_t* data, size_t size) {
    // The same sum the baked pages carry (the baked reader is also in the browser build, the cache is not).
    return BakedArt::Checksum(data, size);
}

ArtCache::ArtCache(fs::path folder, std::string key) : m_folder(std::move(folder)), m_key(std::move(key)) {
    // Uses m_key because the key parameter has already been moved from. Only 16 characters go into
    // the name; the full key is compared in ReadCacheTable, so two keys that share those
    // characters are still told apart.
    m_file = m_folder / ("art-" + m_key.substr(0, 16) + ".bin");
}

namespace {
using RebuildPage = std::function<void(mew::Texture&)>;

// The file's head (magic, key) and its table, checked; what is wrong with them, else null.
const char* ReadCacheTable(std::ifstream& in, const std::string& wantedKey, uintmax_t fileSize,
                           std::string& table, uint64_t& tableStart) {
    std::string head(sizeof kMagic + 4, '\0');
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size())) ||
        std::memcmp(head.data(), kMagic, sizeof kMagic) != 0)
        return "is not an art cache";
    uint32_t keyLen;
    std::memcpy(&keyLen, head.data() + sizeof kMagic, 4);
    // Compared before the key is read, so a damaged length never decides how much memory is taken.
    if (keyLen != wantedKey.size()) return "was made for other inputs";
    std::string key(keyLen, '\0');
    uint64_t sizes[2]; // table bytes, table checksum
    if (!in.read(key.data(), keyLen) || !in.read(reinterpret_cast<char*>(sizes), sizeof sizes))
        return "is truncated";
    if (key != wantedKey) return "was made for other inputs";
    // With a 32-character key the table starts at 8 + 4 + 32 + 16 = 60, the same sum Store begins
    // its offsets with.
    tableStart = sizeof kMagic + 4 + keyLen + sizeof sizes;
    // The table cannot be longer than what follows the head. Taking the smaller value first keeps
    // the unsigned subtraction from wrapping when the file is shorter than tableStart.
    if (sizes[0] > fileSize - std::min<uintmax_t>(fileSize, tableStart)) return "is truncated";
    table.assign(sizes[0], '\0');
    if (!in.read(table.data(), static_cast<std::streamsize>(table.size())) ||
        ArtCache::Checksum(reinterpret_cast<const uint8_t*>(table.data()), table.size()) != sizes[1])
        return "has a damaged table";
    return nullptr;
}

// A page's pixels, read and checked on its first draw; a damaged or missing page is drawn again.
void LoadCachedPage(mew::Texture& t, const fs::path& file, uint64_t offset, uint64_t bytes, uint64_t checksum,
                    const RebuildPage& rebuildPage) {
    // Opens the file afresh, as this runs on a page's first draw, long after Load may have closed
    // its own stream.
    std::ifstream pixels(file, std::ios::binary);
    t.rgba.resize(bytes);
    pixels.seekg(static_cast<std::streamoff>(offset));
    if (pixels.read(reinterpret_cast<char*>(t.rgba.data()), static_cast<std::streamsize>(bytes)) &&
        ArtCache::Checksum(t.rgba.data(), t.rgba.size()) == checksum)
        return;
    mew::Log::Warning(fmt::format("Art cache {}: page {} is {}; drawing it again", file.string(), t.name,
                                  pixels.is_open() ? "damaged" : "gone"));
    std::error_code ignored;
    // The whole file goes, not just this page, so the next start finds no cache. Pages of this run
    // that are not loaded yet will find it gone and be drawn again too.
    fs::remove(file, ignored);
    // Drops the partly read or wrong pixels before the page is rebuilt; without a rebuildPage it
    // stays empty.
    t.rgba.clear();
    if (rebuildPage) rebuildPage(t);
}

// The table's pages, their pixels one after the other from `end` (the table's end) on; `end`
// becomes where the last one ends.
std::vector<std::shared_ptr<mew::Texture>> ReadCachedPages(Reader& r, const fs::path& file, uint64_t& end,
                                                           const RebuildPage& rebuildPage,
                                                           mew::SpriteLibrary& lib) {
    // A page's row takes at least 32 bytes of the table (an empty name, two sizes, offset, checksum):
    // a count the table cannot hold is damage, refused before anything is sized by it.
    constexpr size_t kMinPageRow = 4 + 2 * 4 + 2 * 8;
    const uint32_t count = r.Get<uint32_t>();
    // A row takes at least 4 + 8 + 16 = 28 bytes, so 280 bytes left in the table allow at most 10
    // pages.
    if (count > r.in.size() / kMinPageRow) r.ok = false;
    std::vector<std::shared_ptr<mew::Texture>> pages(r.ok ? count : 0);
    for (auto& page : pages) {
        if (!r.ok) break;
        page = std::make_shared<mew::Texture>();
        page->name = r.Str();
        page->width = r.Get<int32_t>();
        page->height = r.Get<int32_t>();
        const uint64_t offset = r.Get<uint64_t>(), checksum = r.Get<uint64_t>();
        // Negative sizes count as zero and the product is taken in 64 bits, so a damaged row
        // cannot overflow an int; 4 is the bytes per pixel.
        const uint64_t bytes =
            static_cast<uint64_t>(std::max(page->width, 0)) * std::max(page->height, 0) * 4;
        // Pages must follow each other without gap or overlap, so each offset has to equal the end
        // of the page before it.
        if (offset != end || page->width <= 0 || page->height <= 0) r.ok = false;
        end = offset + bytes;
        // Captures copies, because the callback outlives this call and its references.
        page->loadPixels = [file, offset, bytes, checksum, rebuildPage](mew::Texture& t) {
            LoadCachedPage(t, file, offset, bytes, checksum, rebuildPage);
        };
        lib.AddPage(page);
    }
    return pages;
}

// One sprite row; null (and the reader not ok) when the table ends early or the row names no page.
std::shared_ptr<mew::Sprite> ReadCachedSprite(Reader& r,
                                              const std::vector<std::shared_ptr<mew::Texture>>& pages) {
    auto s = std::make_shared<mew::Sprite>();
    s->name = r.Str();
    const uint32_t page = r.Get<uint32_t>();
    // Braces evaluate from left to right, so the four reads follow the order in which Store writes
    // x, y, width and height. As function arguments their order would not be fixed.
    s->rect = {r.Get<int32_t>(), r.Get<int32_t>(), r.Get<int32_t>(), r.Get<int32_t>()};
    s->pivot.x = r.Get<float>();
    s->pivot.y = r.Get<float>();
    s->pixelsPerUnit = r.Get<float>();
    s->borderL = r.Get<float>();
    s->borderB = r.Get<float>();
    s->borderR = r.Get<float>();
    s->borderT = r.Get<float>();
    // Checked before the index is used below; a short read shows up in the same test of ok.
    if (page >= pages.size()) r.ok = false;
    if (!r.ok) return nullptr;
    s->texture = pages[page];
    return s;
}
} // namespace

std::optional<mew::SpriteLibrary> ArtCache::Load(const RebuildPage& rebuildPage) const {
    std::error_code ec;
    const uintmax_t fileSize = fs::file_size(m_file, ec);
    if (ec) return std::nullopt; // no cache yet
    auto reject = [&](const char* why) -> std::optional<mew::SpriteLibrary> {
        mew::Log::Warning(fmt::format("Art cache {} {}; drawing the art again", m_file.string(), why));
        std::error_code ignored;
        fs::remove(m_file, ignored);
        return std::nullopt;
    };

    std::ifstream in(m_file, std::ios::binary);
    std::string table;
    uint64_t tableStart = 0;
    if (const char* why = ReadCacheTable(in, m_key, fileSize, table, tableStart)) return reject(why);

    Reader r{table};
    mew::SpriteLibrary lib;
    // Starts where the pixels begin; ReadCachedPages moves it on to the end of the last page.
    uint64_t end = tableStart + table.size();
    const std::vector<std::shared_ptr<mew::Texture>> pages =
        ReadCachedPages(r, m_file, end, rebuildPage, lib);
    const uint32_t spriteCount = r.Get<uint32_t>();
    // A damaged count needs no limit of its own: the first row the table cannot fill clears ok and
    // ends the loop.
    for (uint32_t i = 0; i < spriteCount && r.ok; ++i)
        if (std::shared_ptr<mew::Sprite> s = ReadCachedSprite(r, pages)) lib.Add(std::move(s));
    // Bytes left over are damage as much as bytes missing.
    if (!r.ok || !r.in.empty()) return reject("has a damaged table");
    // Finds a cut or extended pixel part by size alone, without reading the pixels; wrong bytes
    // inside a page are caught by its checksum on first draw.
    if (end != fileSize) return reject("has the wrong size");
    return lib;
}

bool ArtCache::Store(const mew::SpriteLibrary& library) const {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    std::map<const mew::Texture*, uint32_t> pageIndex;
    const auto& pages = library.Pages();
    for (const auto& page : pages) {
        // A page may not have loaded its pixels yet, and all are needed for the checksums and the
        // write. Failing here leaves the existing file untouched.
        if (!page->EnsurePixels()) return false;
        pageIndex.emplace(page.get(), static_cast<uint32_t>(pageIndex.size()));
    }

    Writer t;
    t.Put<uint32_t>(static_cast<uint32_t>(pages.size()));
    uint64_t offset = sizeof kMagic + 4 + m_key.size() + 16; // the table's length is added below
    std::vector<uint64_t> offsets;
    Writer pageTable; // page entries are written once the table's own size is known
    const std::vector<std::string> names = library.Names();
    Writer sprites;
    sprites.Put<uint32_t>(static_cast<uint32_t>(names.size()));
    for (const std::string& name : names) {
        mew::SpritePtr s = library.Find(name);
        auto it = pageIndex.find(s->texture.get());
        // A sprite on a texture outside the library's pages has no index to store, so nothing is
        // written.
        if (it == pageIndex.end()) return false;
        sprites.Str(s->name);
        sprites.Put<uint32_t>(it->second);
        for (int v : {s->rect.x, s->rect.y, s->rect.width, s->rect.height})
            sprites.Put<int32_t>(v);
        for (float v :
             {s->pivot.x, s->pivot.y, s->pixelsPerUnit, s->borderL, s->borderB, s->borderR, s->borderT})
            sprites.Put<float>(v);
    }
    size_t pageEntries = 0;
    // The size of one page row: name length, name, two 32-bit sizes, then offset and checksum. It
    // must match the Puts below, because the rows hold offsets that depend on the table's full
    // length.
    for (const auto& page : pages)
        pageEntries += 4 + page->name.size() + 8 + 16;
    // A 60-byte head and a 500-byte table put the first page at 560; if it is 64 by 64 pixels, the
    // next starts at 560 + 16384 = 16944.
    offset += t.out.size() + pageEntries + sprites.out.size();
    for (const auto& page : pages) {
        t.Str(page->name);
        t.Put<int32_t>(page->width);
        t.Put<int32_t>(page->height);
        t.Put<uint64_t>(offset);
        t.Put<uint64_t>(Checksum(page->rgba.data(), page->rgba.size()));
        offset += page->rgba.size();
    }
    // Sprites come after the pages because the reader needs the pages to resolve each sprite's
    // page number.
    t.out += sprites.out;

    mew::AtomicFile out(m_file);
    Writer head;
    head.out.append(kMagic, sizeof kMagic);
    head.Str(m_key);
    head.Put<uint64_t>(t.out.size());
    head.Put<uint64_t>(Checksum(reinterpret_cast<const uint8_t*>(t.out.data()), t.out.size()));
    // The first write that fails stops all the later ones, here and in the loop.
    bool written = out.Write(head.out) && out.Write(t.out);
    for (const auto& page : pages)
        written = written && out.Write(page->rgba.data(), page->rgba.size());
    if (!written) {
        mew::Log::Warning("Cannot write the art cache: " + out.error());
        return false;
    }
    // Files of other inputs are stale: drop them so the folder does not grow with every version.
    for (const auto& entry : fs::directory_iterator(m_folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Leaves alone the current file, names with .tmp in them and whatever does not start with
        // "art-", as the folder may hold other things. It runs only once every write has
        // succeeded.
        if (name.rfind("art-", 0) == 0 && entry.path() != m_file && name.find(".tmp") == std::string::npos)
            fs::remove(entry.path(), ec);
    }
    return out.Commit();
}
