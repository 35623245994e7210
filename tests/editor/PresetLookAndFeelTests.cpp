/*
 * Checks PresetLookAndFeel by painting into transparent images and reading the pixels back, so a
 * pixel with any alpha counts as painted. The menu row tests describe a row in a Row, paint it
 * with renderRow, then measure it with inkBounds or compare it through sameImage with a reference
 * drawn by the test itself. The later tests go through real combo boxes, one of them with its menu
 * open on the desktop, which needs keyboard focus and a running message loop. A component does not
 * own its look-and-feel, so the look-and-feel is declared before the box that uses it and is
 * detached once the checks are done.
 */
#include "WidgetTestSupport.h"

#include "editor/PresetLookAndFeel.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

using namespace WidgetTestSupport;

namespace
{
// The arguments of drawPopupMenuItem, with defaults for an ordinary active row, so a test sets
// only what it is about. The icon and colour are plain pointers that are not owned; what they
// point to must live until renderRow returns.
struct Row
{
    // The fixed numbers in the tests below follow from this size. Less 1 all round and 5 on each
    // side, the content runs from x 6 to 194, 188 wide, and is 22 high.
    juce::Rectangle<int> area { 0, 0, 200, 24 };
    bool isSeparator = false;
    bool isActive = true;
    bool isHighlighted = false;
    bool isTicked = false;
    bool hasSubMenu = false;
    juce::String text;
    juce::String shortcut;
    const juce::Drawable* icon = nullptr;
    const juce::Colour* textColour = nullptr;
};

/** Paints one menu row into a transparent image just large enough for its area. */
juce::Image renderRow (PresetLookAndFeel& lookAndFeel, const Row& row)
{
    // The 4 spare pixels on the right and below let inkBounds see paint that strays out of the
    // row; a default row gives a 204 x 28 image. The last argument clears the image, which the
    // alpha checks depend on.
    juce::Image image (juce::Image::ARGB, row.area.getRight() + 4, row.area.getBottom() + 4, true);
    juce::Graphics g (image);
    lookAndFeel.drawPopupMenuItem (g, row.area, row.isSeparator, row.isActive, row.isHighlighted, row.isTicked,
                                   row.hasSubMenu, row.text, row.shortcut, row.icon, row.textColour);
    return image;
}

// Builds the font from the embedded bytes and not through the look-and-feel, so a reference image
// does not inherit a wrong font from the code being tested.
juce::Font vogie (float height)
{
    juce::Font font (juce::Typeface::createSystemTypefaceFor (BinaryData::VogieSemiBoldExpanded_ttf,
                                                              (size_t) BinaryData::VogieSemiBoldExpanded_ttfSize));
    font.setHeight (height);
    return font;
}

/** The embedded font's family as this platform reports it: "Vogie" on Linux;
    Windows reports the full name ("Vogie Semi Bold Expanded") as the family.
*/
bool isEmbeddedFont (const juce::Font& font)
{
#if JUCE_WINDOWS
    return font.getTypefaceName().startsWith ("Vogie");
#else
    return font.getTypefaceName() == "Vogie";
#endif
}

/** White text in a font of known height, drawn as a menu row draws its text. */
juce::Image referenceText (juce::Rectangle<int> imageBounds, juce::Rectangle<int> textArea, const juce::String& text, float height)
{
    // Has the size of the image it will be compared with and starts transparent, so antialiased
    // glyph edges carry the same partial alpha in both.
    juce::Image image (juce::Image::ARGB, imageBounds.getWidth(), imageBounds.getHeight(), true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.setFont (vogie (height));
    // With a single line allowed, text that is too wide is squashed and then shortened, so a
    // reference matches only if its text area has the right width as well as the right position.
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);
    return image;
}

// Compares exact colours, with no tolerance for antialiasing. An empty area matches trivially, and
// two blank images are equal, so a test that relies on a match should also check somewhere that
// there is ink.
bool sameImage (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

bool sameImage (const juce::Image& a, const juce::Image& b)
{
    // The sizes are compared first, because pixels outside an image read as transparent black and
    // a larger image with a blank margin could otherwise pass as equal.
    return a.getBounds() == b.getBounds() && sameImage (a, b, a.getBounds());
}

/** The smallest rectangle holding every painted pixel of the area. */
juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> area)
{
    juce::Rectangle<int> ink;
    bool any = false;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                // The first painted pixel starts the rectangle and later ones extend it: pixels at
                // (5, 24) and (194, 24) give { 5, 24, 190, 1 }. With nothing painted the result
                // stays the empty rectangle, which the separator cases compare with {}.
                ink = any ? ink.getUnion (pixel) : pixel;
                any = true;
            }

    return ink;
}

juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    return inkBounds (image, image.getBounds());
}
} // namespace

//==============================================================================
TEST (PresetLookAndFeel, makesTheBoxInvisibleAndKeepsTheDarkSchemesMenuColours)
{
    PresetLookAndFeel lookAndFeel;

    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::outlineColourId), juce::Colour (0x00000000));
    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::backgroundColourId), juce::Colour (0x00000000));
    // This colour is only looked up here. The menu window is painted black whatever it says, as
    // the next test shows, and the open menu is later checked to contain none of it.
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff3e4042));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::textColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId), juce::Colour (0xffffffff));
    EXPECT_EQ (lookAndFeel.findColour (juce::ComboBox::textColourId), juce::Colour (0xffffffff));
    // This height is for measuring and for the sub-menu chevron. The row text itself is drawn at
    // 14 or less, which the RowText cases pin down.
    EXPECT_EQ (lookAndFeel.getPopupMenuFont().getHeight(), 17.0f) << "rows are measured with the framework's font";
}

TEST (PresetLookAndFeel, paintsTheWholeMenuWindowBlackWithSquareCorners)
{
    PresetLookAndFeel lookAndFeel;
    juce::Image image (juce::Image::ARGB, 120, 80, true);
    {
        juce::Graphics g (image);
        // Starting from opaque red makes a missed pixel or a rounded, antialiased corner show up
        // as something other than pure black.
        g.fillAll (juce::Colours::red);
        lookAndFeel.drawPopupMenuBackground (g, 120, 80);
    }

    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ (image.getPixelAt (x, y), juce::Colour (0xff000000)) << x << "," << y;
}

//==============================================================================
struct SeparatorCase
{
    juce::Rectangle<int> area;
    juce::Rectangle<int> line; // empty: nothing drawn
};

class SeparatorRow : public ::testing::TestWithParam<SeparatorCase>
{
};

TEST_P (SeparatorRow, drawsOneFaintWhiteLineAboveTheMiddle)
{
    PresetLookAndFeel lookAndFeel;
    Row row;
    row.area = GetParam().area;
    row.isSeparator = true;
    // Text is set so that a separator row which also drew its text would have larger ink bounds
    // than the expected line.
    row.text = "never drawn";

    const auto image = renderRow (lookAndFeel, row);
    const auto line = GetParam().line;

    // Equal bounds rule out paint anywhere else in the image. For the cases with an empty line
    // this is the whole check, as the loop below then has nothing to visit.
    EXPECT_EQ (inkBounds (image), line);

    for (int y = line.getY(); y < line.getBottom(); ++y)
        for (int x = line.getX(); x < line.getRight(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y), juce::Colour (0x4dffffff)) << x << "," << y;
}

// The line loses 5 at each end and sits (height - 1) / 2, rounded down, below the top: 20 + 4 = 24
// for height 10, 7 + 0 for height 1 and 0 + 5 for height 11. The two empty cases have no height,
// or a width of 8 that is used up by the 10 taken off the ends.
INSTANTIATE_TEST_SUITE_P (PresetLookAndFeel, SeparatorRow,
                          ::testing::Values (SeparatorCase { { 0, 20, 200, 10 }, { 5, 24, 190, 1 } }, // x 5 … 194 at y + 4
                                             SeparatorCase { { 10, 7, 100, 1 }, { 15, 7, 90, 1 } },
                                             SeparatorCase { { 0, 7, 100, 0 }, {} },
                                             SeparatorCase { { 0, 3, 8, 10 }, {} },
                                             SeparatorCase { { 0, 0, 60, 11 }, { 5, 5, 50, 1 } }));

//==============================================================================
TEST (PresetLookAndFeel, highlightsAnActiveRowWithAGreyBarInsetByOne)
{
    PresetLookAndFeel lookAndFeel;
    Row row;
    row.isHighlighted = true;
    row.text = "Default";

    const auto image = renderRow (lookAndFeel, row);
    const auto bar = row.area.reduced (1);

    // The bar is { 1, 1, 198, 22 }. Ink bounds equal to it mean that the outermost pixel on each
    // side of the row stays unpainted and that the text does not leave the bar.
    EXPECT_EQ (inkBounds (image), bar);
    // getBottomRight is one past the last pixel, so 1 is taken off both ways to get (198, 22). The
    // points at x 3 and x 190 lie clear of the short text, where the grey must be unbroken.
    for (const auto p : { bar.getTopLeft(), bar.getBottomRight() - juce::Point { 1, 1 }, juce::Point { 3, 12 }, juce::Point { 190, 12 } })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), juce::Colour (0xff808080)) << p.toString();

    // One pixel wholly covered by a glyph is enough. Edge pixels blend white with the grey bar and
    // do not count.
    bool whiteText = false;
    for (int x = bar.getX(); x < bar.getRight(); ++x)
        for (int y = bar.getY(); y < bar.getBottom(); ++y)
            whiteText = whiteText || image.getPixelAt (x, y) == juce::Colour (0xffffffff);
    EXPECT_TRUE (whiteText);
}

TEST (PresetLookAndFeel, drawsEveryOtherRowInPlainWhiteWhateverItsStateOrOwnColour)
{
    PresetLookAndFeel lookAndFeel;
    Row plain;
    plain.text = "(no presets)";
    // The unmodified row is the standard for the three variants, so an inactive row must show
    // neither dimmed text nor a bar, even when highlighted, and a row's own text colour must have
    // no effect.
    const auto expected = renderRow (lookAndFeel, plain);

    const juce::Colour red (0xffff0000);
    Row inactive = plain, inactiveHighlighted = plain, ownColour = plain;
    inactive.isActive = false;
    inactiveHighlighted.isActive = false;
    inactiveHighlighted.isHighlighted = true;
    ownColour.textColour = &red;

    for (const auto* row : { &inactive, &inactiveHighlighted, &ownColour })
        EXPECT_TRUE (sameImage (renderRow (lookAndFeel, *row), expected));

    // The comparisons above would also hold if all four rows were blank, so the shared result is
    // checked for ink and for its colour.
    const auto ink = inkBounds (expected);
    EXPECT_FALSE (ink.isEmpty());
    bool onlyWhite = true;
    for (int y = ink.getY(); y < ink.getBottom(); ++y)
        for (int x = ink.getX(); x < ink.getRight(); ++x)
        {
            const auto pixel = expected.getPixelAt (x, y);
            // Antialiased edges of white text keep full red, green and blue and differ only in
            // alpha. Pixels with no alpha are let through because they carry no colour.
            onlyWhite = onlyWhite && (pixel.getAlpha() == 0 || (pixel.getRed() == 255 && pixel.getGreen() == 255 && pixel.getBlue() == 255));
        }
    EXPECT_TRUE (onlyWhite);
}

//==============================================================================
struct TextHeightCase
{
    // Height of the whole row area, before 1 is taken off at the top and the bottom.
    int rowHeight;
    // The smaller of 14 and (rowHeight - 2) / 1.3.
    float fontHeight;
    float otherHeight; // what a wrong rule would give
};

// Carries the row heights on both sides of the point where the font stops growing.
class RowText : public ::testing::TestWithParam<TextHeightCase>
{
};

TEST_P (RowText, isInTheEmbeddedFontAt14OrAtTheRowsHeightLessTwoOver13TenthsAfterTheTickColumn)
{
    const auto [rowHeight, fontHeight, otherHeight] = GetParam();
    PresetLookAndFeel lookAndFeel;
    Row row;
    row.area = { 0, 0, 200, rowHeight };
    row.text = "Hello World";

    const auto image = renderRow (lookAndFeel, row);

    // The row loses 1 all round and 5 each side, then the tick column of
    // roundToInt ((height - 2) / 1.3), and 3 on the right.
    const auto tickColumn = juce::roundToInt ((float) (rowHeight - 2) / 1.3f);
    // For a 30-high row the tick column is roundToInt (28 / 1.3) = 22, so the text area is { 28,
    // 1, 163, 28 } and ends at x 191, 3 short of the content's right edge at 194.
    const juce::Rectangle<int> textArea (6 + tickColumn, 1, 188 - tickColumn - 3, rowHeight - 2);

    EXPECT_TRUE (sameImage (image, referenceText (image.getBounds(), textArea, row.text, fontHeight)));
    // The two negative checks show that the match above is sharp enough to mean something: the
    // wrong font height, even 14 in place of 13.85, or a shift of one pixel must change the image.
    EXPECT_FALSE (sameImage (image, referenceText (image.getBounds(), textArea, row.text, otherHeight)));
    EXPECT_FALSE (sameImage (image, referenceText (image.getBounds(), textArea.translated (1, 0), row.text, fontHeight)));
}

// The switch lies where the height less 2 passes 14 x 1.3 = 18.2. A 21-high row has 19 and keeps
// 14, while a 20-high row has 18 and drops to about 13.85, so these two cases fix the boundary.
INSTANTIATE_TEST_SUITE_P (PresetLookAndFeel, RowText,
                          ::testing::Values (TextHeightCase { 30, 14.0f, 28.0f / 1.3f },
                                             TextHeightCase { 21, 14.0f, 19.0f / 1.3f },
                                             TextHeightCase { 20, 18.0f / 1.3f, 14.0f },
                                             TextHeightCase { 19, 17.0f / 1.3f, 14.0f }, // about 13.08
                                             TextHeightCase { 12, 10.0f / 1.3f, 14.0f }));

TEST (PresetLookAndFeel, showsTheFrameworksTickInTheTickColumnOfATickedRow)
{
    PresetLookAndFeel lookAndFeel;
    Row row;
    row.text = "4x";
    const auto unticked = renderRow (lookAndFeel, row);
    row.isTicked = true;
    const auto ticked = renderRow (lookAndFeel, row);

    // 24 high: the column is x 6 … 22 (roundToInt (22 / 1.3) = 17), the tick is
    // fitted into it less a fifth of its width on each side.
    const juce::Rectangle<int> column (6, 1, 17, 22);
    // With the column known to be empty in the unticked row, whatever ink the ticked row has there
    // must be the tick.
    EXPECT_TRUE (inkBounds (unticked, column).isEmpty());

    const auto tick = inkBounds (ticked, column);
    EXPECT_FALSE (tick.isEmpty());
    // A fifth of 17 is 3.4, so the tick may span x 9.4 to 19.6. It can therefore touch pixel 9 at
    // the earliest, and the limit of 21 on the right leaves a little slack.
    EXPECT_GE (tick.getX(), 6 + 3);
    EXPECT_LE (tick.getRight(), 23 - 2);
    EXPECT_TRUE (sameImage (ticked, unticked, { 23, 0, 181, 28 })) << "the text does not move";

    juce::Image expectedTick (juce::Image::ARGB, ticked.getWidth(), ticked.getHeight(), true);
    {
        juce::Graphics g (expectedTick);
        g.setColour (juce::Colours::white);
        // The shape comes from a plain LookAndFeel_V4, so a tick of PresetLookAndFeel's own would
        // fail the comparison. The height passed in does not matter, as the path is scaled to fit
        // the area with its proportions kept.
        const auto shape = juce::LookAndFeel_V4().getTickShape (1.0f);
        const auto area = column.toFloat().reduced (17.0f / 5.0f, 0.0f);
        g.fillPath (shape, shape.getTransformToScaleToFit (area, true));
    }
    EXPECT_TRUE (sameImage (ticked, expectedTick, column));
}

TEST (PresetLookAndFeel, showsAnIconInsteadOfATickAndMovesTheTextOnByHalfTheColumn)
{
    PresetLookAndFeel lookAndFeel;
    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 8.0f, 8.0f)));
    icon.setFill (juce::Colours::blue);

    Row row;
    row.text = "Sub";
    // The row is ticked as well, so the test shows that the icon takes the tick's place and is not
    // merely drawn where there is none.
    row.isTicked = true;
    row.icon = &icon;
    const auto image = renderRow (lookAndFeel, row);

    // Column x 6 … 22 for a 24-high row; the 8 x 8 icon is centred in it (x 10.5), not enlarged.
    EXPECT_EQ (inkBounds (image, { 6, 1, 17, 22 }), juce::Rectangle<int> (10, 8, 9, 8));
    // A pixel well inside the icon, where the blue is not blended with the transparent background.
    EXPECT_EQ (image.getPixelAt (14, 12), juce::Colour (0xff0000ff));

    const juce::Rectangle<int> textArea (23 + 8, 1, 188 - 17 - 8 - 3, 22); // roundToInt (16.92 / 2) = 8
    // Only the part from x 23 on is compared, because the reference holds no icon. The text area
    // is { 31, 1, 160, 22 } and still ends at x 191, so the icon narrows the text and does not
    // push it out on the right.
    EXPECT_TRUE (sameImage (image, referenceText (image.getBounds(), textArea, row.text, 14.0f), { 23, 0, 181, 28 }));
}

TEST (PresetLookAndFeel, endsASubMenuRowWithAChevronSizedFromTheFrameworksMenuFont)
{
    PresetLookAndFeel lookAndFeel;
    Row row;
    row.text = "Factory";
    const auto plain = renderRow (lookAndFeel, row);
    row.hasSubMenu = true;
    const auto withArrow = renderRow (lookAndFeel, row);

    // Taken from the framework's menu font and not from the font the row text is drawn in, because
    // the two give chevrons of different sizes.
    const auto arrowH = 0.6f * juce::LookAndFeel_V4().getPopupMenuFont().getAscent();
    // 194 is the right edge of the row's content. The cast drops the fraction of the arrow's
    // height, so the arrow starts on a whole pixel.
    const auto x = 194 - (int) arrowH;
    const auto halfH = 1 + 22 / 2;

    // The chevron: from (x, halfH - arrowH / 2) to (x + 0.6 arrowH, halfH) and back, 2 thick.
    const auto chevron = inkBounds (withArrow, { x - 3, 0, 200 - (x - 3), 28 });
    EXPECT_NEAR (chevron.getX(), x - 1, 1);
    EXPECT_NEAR (chevron.getRight(), x + 0.6f * arrowH + 1.0f, 1.5f);
    EXPECT_NEAR (chevron.getY(), halfH - 0.5f * arrowH - 1.0f, 1.5f);
    EXPECT_NEAR (chevron.getBottom(), halfH + 0.5f * arrowH + 1.0f, 1.5f);
    EXPECT_GT (chevron.getHeight(), 8) << "the embedded font at 14 would give a smaller one";

    EXPECT_TRUE (inkBounds (plain, { x - 3, 0, 200 - (x - 3), 28 }).isEmpty());
    EXPECT_TRUE (sameImage (withArrow, plain, { 0, 0, x - 3, 28 })) << "short text stays where it was";

    // Text this long must be cut short, which shows where the text area ends when there is an
    // arrow.
    row.text = "A folder name far too long to fit into one menu row";
    const auto longText = renderRow (lookAndFeel, row);
    // A single pixel column between the end of the text at x - 3 and the chevron's stroke, which
    // begins at about x - 1. Ink here would mean that the text runs on under the arrow.
    EXPECT_TRUE (inkBounds (longText, { x - 2, 0, 1, 28 }).isEmpty()) << "the text area ends 3 before the chevron";
    // Confirms that the long text was drawn at all, as an empty row would pass the check above.
    EXPECT_FALSE (inkBounds (longText, { 30, 0, x - 30 - 4, 28 }).isEmpty());
}

TEST (PresetLookAndFeel, drawsTheShortcutSmallerAtTheRightEnd)
{
    PresetLookAndFeel lookAndFeel;
    Row row;
    row.text = "Save";
    const auto plain = renderRow (lookAndFeel, row);
    row.shortcut = "Ctrl+S";
    const auto withShortcut = renderRow (lookAndFeel, row);

    // From x 120 to the image's edge at 204. The short row text ends before that, as the plain row
    // confirms below, so ink here belongs to the shortcut.
    const auto shortcut = inkBounds (withShortcut, { 120, 0, 84, 28 });
    EXPECT_FALSE (shortcut.isEmpty());
    // The text area ends at 191; the extra 1 allows for an antialiased edge.
    EXPECT_LE (shortcut.getRight(), 200 - 1 - 5 - 3 + 1);
    EXPECT_TRUE (inkBounds (plain, { 120, 0, 84, 28 }).isEmpty());

    juce::Image expected (juce::Image::ARGB, withShortcut.getWidth(), withShortcut.getHeight(), true);
    {
        juce::Graphics g (expected);
        g.setColour (juce::Colours::white);
        // The shortcut is three quarters of the row's 14, so 10.5 high, and slightly narrowed. It
        // is aligned right in the same area as the row text, { 23, 1, 168, 22 }.
        g.setFont (vogie (14.0f * 0.75f).withHorizontalScale (0.95f));
        g.drawText (row.shortcut, juce::Rectangle<int> (23, 1, 188 - 17 - 3, 22), juce::Justification::centredRight, true);
    }
    EXPECT_TRUE (sameImage (withShortcut, expected, { 120, 0, 84, 28 }));
}

//==============================================================================
TEST (PresetLookAndFeel, givesBoxesTheEmbeddedFontAt14WhateverTheirHeight)
{
    PresetLookAndFeel lookAndFeel;

    // The heights lie on both sides of the point where a menu row's font would shrink. By the row
    // rule a height of 12 would give about 7.7, so this shows that boxes do not follow it.
    for (const auto height : { 30, 21, 12, 60 })
    {
        juce::ComboBox box;
        box.setSize (150, height);
        const auto font = lookAndFeel.getComboBoxFont (box);
        EXPECT_EQ (font.getHeight(), 14.0f) << "box height " << height;
        EXPECT_TRUE (isEmbeddedFont (font)) << font.getTypefaceName();
        EXPECT_EQ (font.getHorizontalScale(), 1.0f);
    }
}

TEST (PresetLookAndFeel, boxShowsItsTextAndArrowWithoutOutlineOrFill)
{
    PresetLookAndFeel lookAndFeel;

    for (const auto height : { 30, 21 })
    {
        juce::ComboBox box;
        box.setLookAndFeel (&lookAndFeel);
        // Ids count from 1 because a combo box keeps 0 for no selection, so selecting id 2 shows
        // "2x".
        box.addItemList ({ "off", "2x", "4x", "8x" }, 1);
        box.setSelectedId (2, juce::dontSendNotification);
        box.setSize (120, height);

        juce::Label* label = nullptr;
        // The box creates its text label itself, so it has to be found among the children by type.
        for (auto* child : box.getChildren())
            if (auto* l = dynamic_cast<juce::Label*> (child))
                label = l;

        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getFont().getHeight(), 14.0f) << "box height " << height;
        EXPECT_TRUE (isEmbeddedFont (label->getFont())) << label->getFont().getTypefaceName();

        const auto image = render (box);
        // Four strips one pixel wide along the edges. An outline would show in them, and so would
        // a background fill, since the image is otherwise transparent.
        EXPECT_TRUE (isBlank (image, { 0, 0, 120, 1 })) << "no outline";
        EXPECT_TRUE (isBlank (image, { 0, height - 1, 120, 1 }));
        EXPECT_TRUE (isBlank (image, { 0, 0, 1, height }));
        EXPECT_TRUE (isBlank (image, { 119, 0, 1, height }));
        EXPECT_FALSE (isBlank (image, { 0, 0, 60, height })) << "the text";
        EXPECT_FALSE (isBlank (image, { 90, 0, 30, height })) << "the arrow";

        box.setLookAndFeel (nullptr);
    }
}

//==============================================================================
namespace
{
// Takes the first showing desktop component other than the given window to be the menu, so no
// further window may be open while it is used. The result is null when there is none. The pointer
// is not owned and dangles once the menu closes, so a caller that keeps it needs a SafePointer.
juce::Component* openMenuWindow (const juce::Component& besides)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* c = desktop.getComponent (i); c != &besides && c->isShowing())
            return c;

    return nullptr;
}

/** The rows and columns that hold highlight-bar grey. */
juce::Rectangle<int> greyBar (const juce::Image& image)
{
    juce::Image mask (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y) == juce::Colour (0xff808080))
                mask.setPixelAt (x, y, juce::Colours::white);

    return inkBounds (mask);
}

// Counts exact matches only, so the blended edge pixels of text are left out.
int countPixels (const juce::Image& image, juce::Colour colour)
{
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y) == colour ? 1 : 0;

    return count;
}
} // namespace

TEST (PresetLookAndFeel, opensABoxMenuInWhiteOnBlackWithAGreyBarOnTheHighlightedRow)
{
    // Declared first, so the box is destroyed before both the look-and-feel it uses and the window
    // that holds it.
    DesktopWindow window (300, 200);
    PresetLookAndFeel lookAndFeel;
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.addItemList ({ "off", "2x", "4x", "8x" }, 1);
    box.setSelectedId (2, juce::dontSendNotification);
    box.setBounds (20, 20, 120, 21);
    window.addAndMakeVisible (box);

    // A menu closes itself when no window of the process has the keyboard focus.
    window.setWantsKeyboardFocus (true);
    window.toFront (true);
    ASSERT_TRUE (pumpUntil ([&]
                            { return window.getPeer()->isFocused(); },
                            2000));

    box.showPopup();
    // Turns null if the menu deletes itself, so the checks further down can detect a closed menu
    // without touching a dead pointer.
    juce::Component::SafePointer<juce::Component> menu;
    // The condition also stores the window it finds, so menu is set as soon as the wait succeeds.
    ASSERT_TRUE (pumpUntil ([&]
                            { return (menu = openMenuWindow (window)) != nullptr; },
                            2000));
    // Gives a menu that is going to close itself the time to do so before the pointer is checked
    // again.
    pump (100);
    ASSERT_NE (menu, nullptr) << "the menu stays open";

    // A scale of 1 keeps one image pixel per unit of layout, which the row heights of 19 below
    // rely on.
    auto snapshot = menu->createComponentSnapshot (menu->getLocalBounds(), true, 1.0f);
    const auto w = snapshot.getWidth(), h = snapshot.getHeight();
    // One row of 19 for each of the four items; the menu may add a border of its own.
    EXPECT_GE (h, 4 * 19) << "the box's label (19 high in a 21-high box) sets the row height";

    for (const auto p : { juce::Point { 0, 0 }, juce::Point { w - 1, 0 }, juce::Point { 0, h - 1 }, juce::Point { w - 1, h - 1 } })
        EXPECT_EQ (snapshot.getPixelAt (p.x, p.y), juce::Colour (0xff000000)) << "square black corner " << p.toString();

    int colouredPixels = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto pixel = snapshot.getPixelAt (x, y);
            colouredPixels += (pixel.getRed() != pixel.getGreen() || pixel.getGreen() != pixel.getBlue()) ? 1 : 0;
        }
    EXPECT_EQ (colouredPixels, 0) << "only black, white and greys";
    EXPECT_GT (countPixels (snapshot, juce::Colour (0xffffffff)), 20) << "white text and tick";
    EXPECT_EQ (countPixels (snapshot, juce::Colour (0xff3e4042)), 0);

    // The selected item ("2x", the second row) starts highlighted; two steps down the bar is on the last row.
    const auto bar = greyBar (snapshot);
    // A 19-high row less the 1 that the bar is inset by at the top and the bottom. With four rows,
    // the centre of the second lies between a quarter and a half of the height.
    EXPECT_EQ (bar.getHeight(), 19 - 2);
    EXPECT_GT (bar.getCentreY(), h / 4);
    EXPECT_LT (bar.getCentreY(), h / 2);

    // The keys go straight to the menu component, so no real keyboard input is needed. Two steps
    // from the second of four rows reach the last.
    for (int i = 0; i < 2; ++i)
        menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    pump (50);
    ASSERT_NE (menu, nullptr);
    snapshot = menu->createComponentSnapshot (menu->getLocalBounds(), true, 1.0f);
    const auto lastRowBar = greyBar (snapshot);
    EXPECT_EQ (lastRowBar.getHeight(), 19 - 2);
    EXPECT_EQ (lastRowBar.getWidth(), bar.getWidth());
    EXPECT_GT (lastRowBar.getCentreY(), 3 * h / 4);

    juce::PopupMenu::dismissAllActiveMenus();
    // Keeps the message loop running so that the menu can close before the look-and-feel and the
    // box go away.
    pumpUntil ([&]
               { return openMenuWindow (window) == nullptr; },
               2000);
    Mouse::moveToWindowCorner (window);
    box.setLookAndFeel (nullptr);
}

//==============================================================================
namespace
{
/** The framework's own box drawing and text placement, as the look-and-feel
    had them before narrow boxes got their own layout.
*/
class FrameworkBoxLayout : public PresetLookAndFeel
{
public:
    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box) override
    {
        // The qualified call goes straight to the framework's version, past any override in
        // PresetLookAndFeel.
        juce::LookAndFeel_V4::drawComboBox (g, width, height, isButtonDown, buttonX, buttonY, buttonW, buttonH, box);
    }

    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override
    {
        juce::LookAndFeel_V4::positionComboBoxText (box, label);
    }
};

const juce::StringArray oversamplingItems { "off", "2x", "4x", "8x" };

/** A box of the given design size showing item, painted at scale (the window width / 1100) as the editor shows it. */
juce::Image renderBox (juce::LookAndFeel& lookAndFeel, juce::Rectangle<int> bounds, const juce::StringArray& items,
                       int selectedIndex, float scale = 1.0f)
{
    juce::ComboBox box;
    box.setLookAndFeel (&lookAndFeel);
    box.addItemList (items, 1);
    box.setSelectedItemIndex (selectedIndex, juce::dontSendNotification);
    // Only the size affects the picture, because a component paints in its own coordinates. The
    // position just documents where the box sits in the design.
    box.setBounds (bounds);

    // The size is rounded to whole pixels: a 40 x 21 box at 0.75 gives 30 x 16, where the exact
    // height is 15.75.
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) bounds.getWidth() * scale),
                       juce::roundToInt ((float) bounds.getHeight() * scale), true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        // Paints the box together with its children, so the label's text is included and no window
        // is needed.
        box.paintEntireComponent (g, true);
    }
    box.setLookAndFeel (nullptr);
    return image;
}
} // namespace

TEST (PresetLookAndFeel, oversamplingBoxShowsEachFactorWholeInItsDesignBoundsBesideItsArrow)
{
    PresetLookAndFeel lookAndFeel;
    const juce::Rectangle<int> bounds { 995, 515, 40, 21 };

    for (int item = 0; item < oversamplingItems.size(); ++item)
    {
        SCOPED_TRACE (oversamplingItems[item].toStdString());
        const auto image = renderBox (lookAndFeel, bounds, oversamplingItems, item);

        // The whole text, unsquashed, 14 high and two pixels in; the arrow in the last 11 pixels.
        const juce::Rectangle<int> textColumns { 0, 0, 29, 21 };
        const auto reference = referenceText (image.getBounds(), { 3, 1, 26, 19 }, oversamplingItems[item], 14.0f);
        juce::Image unsquashed (juce::Image::ARGB, 40, 21, true);
        {
            juce::Graphics g (unsquashed);
            g.setColour (juce::Colours::white);
            g.setFont (vogie (14.0f));
            // Drawn without squashing and without an ellipsis. If drawFittedText had to alter the
            // text to fit the 26 pixels, the reference would differ from this image.
            g.drawText (oversamplingItems[item], juce::Rectangle<int> { 3, 1, 26, 19 }, juce::Justification::centredLeft, false);
        }
        EXPECT_TRUE (sameImage (image, reference, textColumns)) << "the text as the label draws it";
        EXPECT_TRUE (sameImage (reference, unsquashed)) << "fits without squashing or an ellipsis";

        const auto textInk = inkBounds (image, textColumns);
        EXPECT_GE (textInk.getWidth(), 12);
        EXPECT_GE (textInk.getHeight(), 9);

        const auto arrowInk = inkBounds (image, { 29, 0, 11, 21 });
        EXPECT_FALSE (arrowInk.isEmpty()) << "the arrow";
        // getRight is one past the last inked column, so this demands at least one blank column
        // between text and arrow.
        EXPECT_GE (arrowInk.getX(), textInk.getRight() + 1) << "the arrow keeps clear of the text";
        EXPECT_LE (arrowInk.getRight(), 40);
        EXPECT_GE (arrowInk.getWidth(), 6);
    }
}

TEST (PresetLookAndFeel, oversamplingBoxTellsEveryFactorApartAtEveryWindowWidth)
{
    PresetLookAndFeel lookAndFeel;

    // These widths give scales from 0.5 to 1.5. At 550 the box is only 20 pixels wide, which is
    // where the factors are hardest to tell apart.
    for (const auto windowWidth : { 550, 660, 825, 1100, 1375, 1650 })
    {
        const auto scale = (float) windowWidth / 1100.0f;
        SCOPED_TRACE ("window width " + std::to_string (windowWidth));

        std::vector<juce::Image> shown;
        for (int item = 0; item < oversamplingItems.size(); ++item)
        {
            shown.push_back (renderBox (lookAndFeel, { 995, 515, 40, 21 }, oversamplingItems, item, scale));
            // The text ends at 29 in design units, and the cast rounds down: 14 pixels at half
            // size. The arrow is looked for from 31, so a blended text edge at the border is not
            // mistaken for it.
            const auto textInk = inkBounds (shown.back(), { 0, 0, (int) (29.0f * scale), shown.back().getHeight() });
            EXPECT_GE ((float) textInk.getHeight(), 8.0f * scale) << oversamplingItems[item];
            EXPECT_GE ((float) textInk.getWidth(), 11.0f * scale) << oversamplingItems[item];
            EXPECT_FALSE (isBlank (shown.back(), { (int) (31.0f * scale), 0, shown.back().getWidth() - (int) (31.0f * scale), shown.back().getHeight() })) << "the arrow";
        }

        // Compares each pair once, 6 for the four items. All of the images have the same size at a
        // given scale, so a difference has to lie in the pixels.
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE (sameImage (shown[a], shown[b])) << oversamplingItems[(int) a] << " and " << oversamplingItems[(int) b];
    }
}

TEST (PresetLookAndFeel, presetBoxPaintsAsTheFrameworkLaysItOutToThePixel)
{
    PresetLookAndFeel lookAndFeel;
    FrameworkBoxLayout framework;
    // Includes a name that fits easily and one far wider than the box, so the way the text is
    // squashed and cut off has to agree as well as its position.
    const juce::StringArray names { "Default", "Warm Tape *", "A preset name far too long to fit in the preset box at all", "" };

    for (const auto windowWidth : { 550, 825, 1100, 1650 })
        for (int item = 0; item < names.size(); ++item)
        {
            const auto scale = (float) windowWidth / 1100.0f;
            // At 245 wide this box must keep the framework's layout, unlike the 40-wide
            // oversampling box above. A change to the narrow layout that reaches boxes of this
            // width fails here.
            const juce::Rectangle<int> bounds { 405, 509, 245, 30 };
            EXPECT_TRUE (sameImage (renderBox (lookAndFeel, bounds, names, item, scale),
                                    renderBox (framework, bounds, names, item, scale)))
                << names[item] << " at window width " << windowWidth;
        }
}
