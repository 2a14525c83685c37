// Every file the game writes goes through AtomicFile: a link planted in the folder, at a temporary name
// the writers used to pick or at the file's own name, is never followed, so nothing outside is touched.
#include "platform/core/AtomicFile.h"
#include "game/art/ArtCache.h"
#include "game/art/ArtLibrary.h"
#include "game/screenshot/CardSaver.h"
#include "platform/core/Log.h"
#include "unit/storage/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Follows links, so reading a planted one shows the outside file's bytes. A file that can't be
// opened reads as an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// lstat describes the link itself, where stat would report its target and let a surviving link
// pass as a regular file. A missing path gives 0, which is not a regular file either.
mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_mode : 0;
}

mew::SpriteLibrary OneImage() {
    mew::AtlasBuilder builder({.name = "tiny", .maxPageSize = 32, .padding = 1});
    mew::AtlasImage img;
    img.name = "dot";
    img.width = img.height = 4;
    // 4 x 4 pixels at 4 bytes each make 64 bytes.
    img.rgba.assign(64, 200);
    builder.Add(std::move(img));
    return builder.Build();
}

TEST(AtomicFile, CreatesOnlyNewFilesAndReplacesALinkInsteadOfFollowingIt) {
    storetest::TempDir dir;
    const fs::path outside = dir.path / "outside.txt";
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // link points to it.
    std::ofstream(outside) << "keep me";

    fs::create_symlink(outside, dir.path / "planted");
    // A link already holds the name, so exclusive creation fails with EEXIST even though the
    // link's target could be opened.
    EXPECT_LT(mew::AtomicFile::CreateExclusive(dir.path / "planted"), 0);
    EXPECT_EQ(errno, EEXIST);
    std::ofstream(dir.path / "existing") << "old";
    EXPECT_LT(mew::AtomicFile::CreateExclusive(dir.path / "existing"), 0);
    EXPECT_EQ(Read(dir.path / "existing"), "old");

    const fs::path target = dir.path / "file.bin";
    fs::create_symlink(outside, target);
    std::string error;
    ASSERT_TRUE(mew::AtomicFile::WriteWhole(target, "new bytes", error)) << error;
    EXPECT_EQ(Read(outside), "keep me");
    // The link's name now holds a file of its own, readable and writable by the owner only; the
    // mask drops the type bits from the mode.
    EXPECT_TRUE(S_ISREG(ModeOf(target)));
    EXPECT_EQ(ModeOf(target) & 0777, 0600u);
    EXPECT_EQ(Read(target), "new bytes");

    {
        // Left without being committed: the end of this scope must remove the temporary file and
        // never create never.bin.
        mew::AtomicFile abandoned(dir.path / "never.bin");
        ASSERT_TRUE(abandoned.ok()) << abandoned.error();
        EXPECT_TRUE(abandoned.Write("half"));
        EXPECT_EQ(ModeOf(abandoned.TempPath()) & 0777, 0600u);
    }
    EXPECT_FALSE(fs::exists(dir.path / "never.bin"));
    // A missing parent folder is reported through the error text, not created.
    EXPECT_FALSE(mew::AtomicFile::WriteWhole(dir.path / "no-such-folder" / "x", "x", error));
    EXPECT_FALSE(error.empty());
    // Counts leftovers from both the finished write and the abandoned one.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path))
        files += e.path().filename().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(files, 0) << "no temporary file is left behind";
}

// The writers with links planted where they used to write (their old temporary names) and at the name
// of the file they make.
TEST(AtomicFile, TheArtCacheAndThePhotoCardNeverWriteThroughAPlantedLink) {
    mew::Log::SetQuiet(true);
    storetest::TempDir dir;
    const fs::path outside = dir.path / "outside.txt";
    std::ofstream(outside) << "keep me";
    const fs::path folder = dir.path / "folder";
    fs::create_directories(folder);

    ArtCache cache(folder, "key-planted");
    const std::string pid = std::to_string(::getpid());
    // Covers the temporary name built from this process's id; the next link covers the final name.
    fs::create_symlink(outside, cache.File().string() + ".tmp" + pid);
    fs::create_symlink(outside, cache.File());
    const mew::SpriteLibrary lib = OneImage();
    EXPECT_TRUE(cache.Store(lib));
    // Storing must put a regular file in place of the link, so the cache can later be read back
    // from its own name.
    EXPECT_TRUE(S_ISREG(ModeOf(cache.File())));
    EXPECT_TRUE(cache.Load(nullptr)) << "the cache written is the one read";

    // Plants links at the numbered part names 0 to 2, so several saves' worth of old names are
    // covered.
    for (int n = 0; n < 3; ++n)
        fs::create_symlink(outside, folder / (".card-" + pid + "-" + std::to_string(n) + ".png.part"));
    fs::create_symlink(outside, folder / "Mewstack_card.png");
    std::string error;
    // The callback supplies the image bytes; plain text is enough, since the test only compares
    // what was written with what was handed over.
    auto kept = CardSaver::Save(
        folder, "Mewstack_card",
        [](std::string& png, std::string&) {
            png = "picture";
            return true;
        },
        error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->filename(), "Mewstack_card_2.png") << "the name a link holds is taken, not followed";
    EXPECT_TRUE(S_ISREG(ModeOf(*kept)));
    EXPECT_EQ(Read(*kept), "picture");

    // All six links lead to this one file, so a write through any of them would change its text.
    EXPECT_EQ(Read(outside), "keep me");
    mew::Log::SetQuiet(false);
}

} // namespace
