// Rich-text layout with the real UI font (and the fallback metrics where the font does not matter).
#include "platform/ui/RichText.h"
#include "platform/backend/sdl/SdlFont.h"

#include <gtest/gtest.h>

#include <memory>

using namespace mew;

// All the tests share one font, loaded before the first and deleted after the last. The raw
// pointer owns it, taken over from the smart pointer by release().
class RichTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        s_font = LoadUiFont({}, &error).release();
        ASSERT_NE(s_font, nullptr) << error;
    }
    static void TearDownTestSuite() {
        delete s_font;
        s_font = nullptr;
    }
    // Sets only size, box and alignment and leaves the other settings at their defaults. The tests
    // of automatic sizing fill in their own settings instead.
    RichTextLayout Lay(const std::string& text, Vector2 box, float size = 40,
                       TextAlign align = TextAlign::TopLeft) {
        RichTextSettings s;
        s.fontSize = size;
        s.box = box;
        s.alignment = align;
        RichTextLayout out;
        RichText::Layout(text, s, *s_font, out);
        return out;
    }
    static Font* s_font;
};
Font* RichTextTest::s_font = nullptr;

TEST_F(RichTextTest, WrapsAtSpacesInsideTheBoxAndBreaksOnNewlinesAndBr) {
    // Measures one word in a box too wide to wrap it, so that the box widths below follow from the
    // font and not from fixed numbers.
    RichTextLayout one = Lay("kitten", {10000, 1000});
    float word = one.size.x;
    ASSERT_GT(word, 40);
    // Room for two words and a space, not three.
    RichTextLayout l = Lay("kitten kitten kitten kitten", {word * 2.5f, 1000});
    ASSERT_EQ(l.lines.size(), 2u);
    for (const RichTextLine& line : l.lines)
        EXPECT_LE(line.width, word * 2.5f + 0.01f);
    EXPECT_NEAR(l.lines[0].width, l.lines[1].width, 0.01f) << "the breaking space is dropped";
    // A word longer than the box is never split: it runs past the box on a line of its own.
    RichTextLayout longWord = Lay("a kittenkittenkitten b", {word, 1000});
    // The lines are "a", the long word and "b": the long word shares its line with neither
    // neighbour.
    ASSERT_EQ(longWord.lines.size(), 3u);
    EXPECT_GT(longWord.size.x, word);
    EXPECT_EQ(Lay("a\nb<br>c", {10000, 1000}).lines.size(), 3u);
    EXPECT_EQ(Lay("a\n\nb", {10000, 1000}).lines.size(), 3u) << "an empty line keeps its height";
}

TEST_F(RichTextTest, SpriteIconTakesItsPlaceInTheLine) {
    auto coin = std::make_shared<Sprite>();
    coin->rect = {0, 0, 64, 64};
    // The icon table is shared by the whole program, not held by the layout, so the test has to
    // empty it again before it ends.
    RichTextSprites::Register(15, coin);
    RichTextLayout l = Lay("<sprite=15> 250", {10000, 1000});
    ASSERT_EQ(l.icons.size(), 1u);
    EXPECT_EQ(l.icons[0].sprite, coin);
    // The glyphs are 2, 5 and 0. A space moves the next glyph along but adds none of its own.
    ASSERT_EQ(l.glyphs.size(), 3u);
    const Rect& icon = l.icons[0].rect;
    EXPECT_NEAR(icon.height, 40, 0.01f) << "one em tall";
    EXPECT_GT(l.glyphs[0].x, icon.xMax()) << "the number follows the coin and the space";
    // The icon sits on the text: its box spans the baseline.
    EXPECT_LT(icon.y, l.glyphs[0].baseline);
    // Heights grow downwards, so the icon's y is its upper edge, above the baseline, and yMax its
    // lower edge, below it.
    EXPECT_GT(icon.yMax(), l.glyphs[0].baseline);
    // Without the icon the number starts further left by the icon's advance.
    EXPECT_LT(Lay(" 250", {10000, 1000}).glyphs[0].x, l.glyphs[0].x - icon.width);
    // Clearing also makes number 15 unknown, which the next check needs.
    RichTextSprites::Clear();
    EXPECT_EQ(Lay("<sprite=15>", {1000, 1000}).icons[0].sprite, nullptr) << "an unknown icon keeps its space";
}

TEST_F(RichTextTest, ColourAndSizeSpansEndWhereTheyClose) {
    RichTextLayout l =
        Lay("<color=#ff000080>ab</color>c<size=50%>d</size>e<size=20>f</size><b>g</b>", {10000, 1000});
    ASSERT_EQ(l.glyphs.size(), 7u);
    EXPECT_TRUE(l.glyphs[0].tagged && l.glyphs[1].tagged);
    EXPECT_FALSE(l.glyphs[2].tagged);
    EXPECT_EQ(l.glyphs[0].color, Color::FromRGBA8(255, 0, 0, 128));
    // Tagged colours keep the label's alpha; the rest take the label's colour.
    Color label{0, 0, 1, 0.5f};
    // The tag's alpha is multiplied by the label's: 128 / 255 * 0.5 is about 0.25.
    EXPECT_NEAR(GlyphColor(l.glyphs[0], label).a, 128 / 255.0f * 0.5f, 1e-4f);
    EXPECT_EQ(GlyphColor(l.glyphs[2], label), label);
    // One size for each of the glyphs a to g. "50%" is taken from the base size, 40, and gives 20,
    // while a plain "20" is the size itself. The 40 for "e" shows that a closing tag restores the
    // size before it.
    float sizes[] = {40, 40, 40, 20, 40, 20, 40};
    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR(l.glyphs[i].size, sizes[i], 1e-4f) << i;
    EXPECT_TRUE(l.glyphs[6].bold);
    EXPECT_FALSE(l.glyphs[5].bold);
}

TEST_F(RichTextTest, UnknownOrBrokenTagsStayAsText) {
    // A tag that is not understood counts with all its characters: "<color=nope>" is 12 glyphs and
    // the x makes 13. The last case differs: a closing tag that is known but has nothing to close
    // disappears, leaving only the x.
    struct Case {
        const char* text;
        size_t glyphs;
    } cases[] = {{"<3", 2}, {"a<i>b", 5}, {"<color=nope>x", 13}, {"<sprite=x>", 10}, {"</color>x", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(Lay(c.text, {10000, 1000}).glyphs.size(), c.glyphs) << c.text;
    // A line break survives as a newline, while colour tags and icons leave nothing behind. The
    // space after the icon stays.
    EXPECT_EQ(RichText::PlainText("<color=#fff>Hola</color><br><sprite=15> 5"), "Hola\n 5");
}

TEST_F(RichTextTest, AlignmentPlacesLinesAndBlock) {
    Vector2 box{1000, 500};
    struct Case {
        TextAlign align;
        float xShare, yShare; // of the free space
    } cases[] = {{TextAlign::TopLeft, 0, 0},  {TextAlign::Top, 0.5f, 0},     {TextAlign::Center, 0.5f, 0.5f},
                 {TextAlign::Right, 1, 0.5f}, {TextAlign::BottomLeft, 0, 1}, {TextAlign::BottomRight, 1, 1}};
    for (const Case& c : cases) {
        RichTextLayout l = Lay("Miau", box, 40, c.align);
        ASSERT_EQ(l.lines.size(), 1u);
        // Across, the free space is what this line leaves of the box; down, it is what the whole
        // block leaves. Centred text gets half of it on each side.
        EXPECT_NEAR(l.lines[0].x, (box.x - l.lines[0].width) * c.xShare, 0.01f);
        EXPECT_NEAR(l.lines[0].top, (box.y - l.size.y) * c.yShare, 0.01f);
    }
}

TEST_F(RichTextTest, AutoSizeShrinksUntilTheTextFits) {
    RichTextSettings s;
    s.fontSize = 80;
    s.fontSizeMin = 10;
    s.autoSize = true;
    s.box = {300, 120};
    RichTextLayout l;
    RichText::Layout("A very long promo text that cannot fit at eighty", s, *s_font, l);
    EXPECT_LT(l.fontSize, 80);
    EXPECT_GE(l.fontSize, 10);
    EXPECT_LE(l.size.y, 120.01f);
    // Never below the minimum, even when it still overflows.
    s.fontSizeMin = 60;
    // The earlier result is passed in again, so Layout has to replace the old font size and not
    // keep it.
    RichText::Layout("A very long promo text that cannot fit at eighty", s, *s_font, l);
    EXPECT_NEAR(l.fontSize, 60, 0.01f);
}

// A caption in a box one line high shrinks until its longest word fits, then wraps at spaces only:
// the captions that used to read "Acepta / r" and "¡Adoptar / !".
TEST_F(RichTextTest, AutoSizeShrinksAWordUntilItFitsAndNeverSplitsIt) {
    // The last two cases are the same caption: the low box leaves it on one line, while the
    // narrower but taller one lets it wrap at its space.
    struct Case {
        const char* text;
        Vector2 box;
        size_t lines;
    } cases[] = {{"Aceptar", {120, 60}, 1},
                 {"¡Adoptar!", {140, 60}, 1},
                 {"Siguiente nivel", {200, 50}, 1},
                 {"Siguiente nivel", {150, 90}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RichTextSettings s;
        s.fontSize = 48;
        s.fontSizeMin = 12;
        s.autoSize = true;
        s.box = c.box;
        RichTextLayout l;
        RichText::Layout(c.text, s, *s_font, l);
        EXPECT_EQ(l.lines.size(), c.lines);
        // At a fixed size a long word runs past the box, so this is the check that fails if
        // shrinking looks only at the height.
        EXPECT_LE(l.size.x, c.box.x + 0.01f);
        EXPECT_LE(l.size.y, c.box.y + 0.01f);
        EXPECT_LT(l.fontSize, 48);
    }
}

TEST_F(RichTextTest, EverySpanishCharacterHasAGlyph) {
    const std::string spanish = "áéíóúüñÁÉÍÓÚÜÑ¿¡";
    // The loop has no step of its own because DecodeUtf8 moves i past the character it reads.
    // These characters take two bytes each.
    for (size_t i = 0; i < spanish.size();) {
        char32_t c = RichText::DecodeUtf8(spanish, i);
        EXPECT_GT(s_font->Advance(c, false), 0.1f) << static_cast<uint32_t>(c);
        for (bool bold : {false, true}) {
            // Having an advance does not prove that a character can be drawn, so its image is
            // fetched too, in both weights.
            const GlyphImage& g = s_font->Glyph(c, bold, 32);
            EXPECT_NE(g.texture, nullptr) << static_cast<uint32_t>(c);
            EXPECT_GT(g.rect.height, 10) << static_cast<uint32_t>(c);
        }
    }
    size_t i = 0;
    // The byte 0xFF never occurs in valid UTF-8. It decodes to U+FFFD, the standard replacement
    // character.
    EXPECT_EQ(RichText::DecodeUtf8("\xff", i), 0xFFFDu) << "bad bytes do not stop the text";
}
