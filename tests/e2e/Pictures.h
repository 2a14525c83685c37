#pragma once
// Checks on the screenshots the e2e tests take, and the stored form of the unlock lists they seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace e2e {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A PNG with real content: its signature, and more bytes than a flat-colour frame compresses to.
inline void ExpectPicture(const std::filesystem::path& path, size_t atLeast = 30000) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 8u) << path;
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << path;
    EXPECT_GT(bytes.size(), atLeast) << path << " looks blank";
}

// The same, and of the given size in pixels (read from the PNG's header).
inline void ExpectPicture(const std::filesystem::path& path, int width, int height) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 24u) << path;
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << path;
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(be32(16), width) << path;
    EXPECT_EQ(be32(20), height) << path;
    EXPECT_GT(bytes.size(), 30000u) << path << " looks blank";
}

// An unlock list as the game stores it: "%"-joined 0/1 flags, index 0 always unlocked.
inline std::string UnlockList(int length, std::initializer_list<int> unlocked) {
    std::vector<int> flags(static_cast<size_t>(length), 0);
    flags[0] = 1;
    for (int id : unlocked)
        flags[static_cast<size_t>(id)] = 1;
    std::string text;
    for (int i = 0; i < length; ++i)
        text += (i ? "%" : "") + std::to_string(flags[static_cast<size_t>(i)]);
    return text;
}

} // namespace e2e
