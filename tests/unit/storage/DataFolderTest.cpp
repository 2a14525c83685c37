/*
 * Checks that data files are read unchanged and only from inside the root folder. The root is
 * shared by the whole process, so the fixture points it at a temporary folder for each test and
 * puts the old one back afterwards.
 */
#include "platform/storage/DataFolder.h"
#include "platform/core/Log.h"
#include "unit/storage/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using mew::DataFolder;
using mew::LogCapture;
using mew::LogLevel;

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = DataFolder::Root();
        std::filesystem::create_directories(dir.path / "root" / "sub");
        // Binary mode keeps the \r\n and the UTF-8 bytes exactly as written, which the
        // byte-for-byte comparison needs.
        std::ofstream(dir.path / "root" / "Localization_EN.json", std::ios::binary)
            << "{\"a\":\"\xC3\xB1\"}\r\n";
        std::ofstream(dir.path / "root" / "sub" / "stage.json") << "[]";
        // Sits beside the root, so the "../" names lead to a file that really exists and are
        // refused for leaving the root, not for being missing.
        std::ofstream(dir.path / "secret.txt") << "outside";
        DataFolder::SetRoot(dir.path / "root");
    }
    void TearDown() override { DataFolder::SetRoot(previous); }
    storetest::TempDir dir;
    std::filesystem::path previous;
};

TEST_F(DataFolderTest, ReadsWholeFilesByteForByte) {
    EXPECT_EQ(DataFolder::ReadText("Localization_EN.json"), "{\"a\":\"\xC3\xB1\"}\r\n");
    EXPECT_EQ(DataFolder::ReadText("sub/stage.json"), "[]");
    EXPECT_TRUE(DataFolder::Exists("sub/stage.json"));
}

TEST_F(DataFolderTest, MissingOrEscapingNamesGiveNothingAndAnError) {
    for (const char* name :
         {"Missing.json", "sub", "../secret.txt", "sub/../../secret.txt", "/etc/hostname", ""}) {
        // A fresh capture for each name, so the count of one error belongs to that name alone.
        LogCapture log;
        EXPECT_EQ(DataFolder::ReadText(name), std::nullopt) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << name;
        EXPECT_FALSE(DataFolder::Exists(name)) << name;
    }
}
