/*
 * Checks the short counter form against a table built around its edges: 999 stays whole while 1000
 * becomes 1K, and 999999 is cut to 999K instead of reaching 1M.
 */
#include "game/presentation/CounterText.h"

#include <gtest/gtest.h>

TEST(CounterTextTest, ShortFormsKeepOneDecimalBelowAHundredAndCutRatherThanRoundUp) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},        {1000, "1K"},          {1250, "1.2K"},
        {12345, "12.3K"},  {99999, "99.9K"},    {123456, "123K"},      {999999, "999K"},
        {1234567, "1.2M"}, {999999999, "999M"}, {2147483647, "2.1B"},  {-1500, "-1.5K"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CounterText::Abbreviate(value), text) << value;
}
