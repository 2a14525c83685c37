/*
 * Feeds JSON text straight into a LocalizationTable and checks what it holds afterwards, without
 * an engine or files on disk. A load ends in one of three ways here: everything is stored, a
 * repeated key keeps the items before it, or malformed text leaves nothing at all. Lookups never
 * fail; an unknown key returns a marker text instead.
 */
#include "game/presentation/LocalizationTable.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using mew::LogCapture;
using mew::LogLevel;
using Result = LocalizationTable::LoadResult;

TEST(LocalizationTable, MissingKeyYieldsThePrefixAndTheKeyWithoutLogging) {
    LocalizationTable table;
    LogCapture log;
    ASSERT_EQ(table.LoadText(R"({"items":[{"key":"HELLO","value":"Hi <sprite=15>"}]})", "t.json"),
              Result::Loaded);
    EXPECT_EQ(table.getText("HELLO"), "Hi <sprite=15>");
    EXPECT_EQ(table.getText("hello"), "Missing string: hello"); // keys are case-sensitive
    EXPECT_EQ(table.getText("NOPE"), "Missing string: NOPE");
    EXPECT_EQ(table.getText(""), "Missing string: ");
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(LocalizationTable, UnknownMembersAreIgnored) {
    LocalizationTable table;
    // One extra member sits beside the items and another inside an item; neither affects the
    // result.
    ASSERT_EQ(table.LoadText(R"({"version":3,"items":[{"key":"A","value":"a","note":"x"}]})", "t.json"),
              Result::Loaded);
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.getText("A"), "a");
}

TEST(LocalizationTable, DuplicateKeyStopsTheLoadAtThatItem) {
    LocalizationTable table;
    LogCapture log;
    const auto result = table.LoadText(R"({"items":[{"key":"A","value":"1"},{"key":"B","value":"2"},
        {"key":"A","value":"3"},{"key":"C","value":"4"}]})",
                                       "Localization_EN.json");
    EXPECT_EQ(result, Result::DuplicateKey);
    // The third item repeats A, so the load ends there: A keeps "1", B is stored, and neither "3"
    // nor C gets in.
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(table.getText("A"), "1"); // the first value stays
    EXPECT_EQ(table.getText("C"), "Missing string: C");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"A\" twice"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization_EN.json"));
}

TEST(LocalizationTable, MalformedTextLeavesTheTableEmptyAndIsLogged) {
    // Several cases begin with a valid item A, so that the lookup of A below shows that nothing
    // read before the error is kept.
    const char* cases[] = {
        "",
        "{\"items\":[{\"key\":\"A\",\"value\":\"a\"}",         // cut short
        "[{\"key\":\"A\",\"value\":\"a\"}]",                   // no root object
        "{\"entries\":[]}",                                    // no items
        "{\"items\":{\"key\":\"A\",\"value\":\"a\"}}",         // items not an array
        "{\"items\":[{\"key\":\"A\",\"value\":\"a\"},\"B\"]}", // an item that is no object
        "{\"items\":[{\"key\":\"A\",\"value\":\"a\"},{\"key\":7,\"value\":\"b\"}]}",
        "{\"items\":[{\"key\":\"A\",\"value\":\"a\"},{\"key\":\"B\"}]}",
        "{\"items\":[{\"key\":\"A\",\"value\":null}]}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        LocalizationTable table;
        ASSERT_EQ(table.LoadText(R"({"items":[{"key":"OLD","value":"old"}]})", "old.json"), Result::Loaded);
        // Capturing starts after the good load, so the error found below comes from the malformed
        // text.
        LogCapture log;
        EXPECT_EQ(table.LoadText(text, "Localization_ES.json"), Result::Malformed);
        EXPECT_TRUE(table.empty()); // the earlier table is gone too
        EXPECT_EQ(table.getText("A"), "Missing string: A");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Localization_ES.json is malformed"));
    }
}
