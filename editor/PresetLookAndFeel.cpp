#include "editor/PresetLookAndFeel.h"

#include <BinaryData.h>

namespace
{
const juce::Colour menuBackground { 0xff000000 };
const juce::Colour highlightBar { 0xff808080 };
const juce::Colour rowText { 0xffffffff };

// 0.3 of full opacity, rounded half up: the framework's withAlpha (0.3f) would
// round 76.5 to even and give 76.
constexpr juce::uint8 separatorAlpha = 77;

constexpr float boxTextHeight = 14.0f;

/** The embedded font at the default height 14. The typeface is made anew each
    time and lives only as long as the fonts made from it.
*/
juce::Font makeEmbeddedFont()
{
    return juce::Font (juce::Typeface::createSystemTypefaceFor (BinaryData::VogieSemiBoldExpanded_ttf,
                                                                (size_t) BinaryData::VogieSemiBoldExpanded_ttfSize));
}

// The framework's combo box keeps 30 pixels at its right for its arrow.
constexpr int frameworkArrowSpace = 30;

// A narrow box's arrow: a chevron in the rightmost pixels, its text just left of it.
constexpr int compactArrowSpace = 11;
constexpr float compactArrowWidth = 7.0f;
constexpr float compactArrowHeight = 4.0f;
constexpr int compactTextInset = 2;

juce::Rectangle<int> withoutLeftAndRight (juce::Rectangle<int> r, int amount)
{
    return { r.getX() + amount, r.getY(), juce::jmax (0, r.getWidth() - 2 * amount), r.getHeight() };
}
} // namespace

PresetLookAndFeel::PresetLookAndFeel()
{
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00000000));
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff3e4042));
}

PresetLookAndFeel::~PresetLookAndFeel() = default;

void PresetLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (menuBackground);
    fillBox (g, { 0.0f, 0.0f, (float) width, (float) height });
}

void PresetLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                           const juce::String& text, const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour*)
{
    if (isSeparator)
    {
        auto r = withoutLeftAndRight (area, 5);
        r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));

        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (separatorAlpha));
        fillBox (g, r.removeFromTop (1).toFloat());
        return;
    }

    auto r = area.reduced (1);

    // The row's own text colour is ignored, and inactive rows are as white as active ones.
    if (isHighlighted && isActive)
    {
        g.setColour (highlightBar);
        fillBox (g, r.toFloat());
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        g.setColour (rowText);
    }

    r = withoutLeftAndRight (r, juce::jmin (5, area.getWidth() / 20));

    auto font = makeEmbeddedFont();
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;

    if (font.getHeight() > maxFontHeight)
        font.setHeight (maxFontHeight);

    g.setFont (font);

    // The tick column is taken whether or not the row shows a tick or an icon.
    const auto iconArea = r.removeFromLeft (juce::roundToInt (maxFontHeight)).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt (maxFontHeight * 0.5f));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5, 0), true));
    }

    if (hasSubMenu)
    {
        // Sized from the framework's popup-menu font, which also sizes the rows.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();

        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto halfH = (float) r.getCentreY();

        juce::Path path;
        path.startNewSubPath (x, halfH - arrowH * 0.5f);
        path.lineTo (x + arrowH * 0.6f, halfH);
        path.lineTo (x, halfH + arrowH * 0.5f);

        g.strokePath (path, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        auto shortcutFont = font;
        shortcutFont.setHeight (shortcutFont.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);

        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void PresetLookAndFeel::fillBox (juce::Graphics& g, juce::Rectangle<float> box) const
{
    // The framework's rounded rectangle with corners of 0 leaves the last
    // column of a box starting at x 0 a little transparent.
    if (cornerSize > 0.0f)
        g.fillRoundedRectangle (box, cornerSize);
    else
        g.fillRect (box);
}

juce::Font PresetLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return makeEmbeddedFont().withHeight (boxTextHeight);
}

bool PresetLookAndFeel::isCompact (const juce::ComboBox& box)
{
    return (float) (box.getWidth() - frameworkArrowSpace) < boxTextHeight;
}

void PresetLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown,
                                      int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox& box)
{
    if (! isCompact (box))
    {
        juce::LookAndFeel_V4::drawComboBox (g, width, height, isButtonDown, buttonX, buttonY, buttonW, buttonH, box);
        return;
    }

    // The framework's fill and outline (invisible in the editor's colours),
    // then the same chevron as its, smaller, centred in the arrow space.
    const auto boxBounds = juce::Rectangle<int> (0, 0, width, height).toFloat();
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (boxBounds, 3.0f);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRoundedRectangle (boxBounds.reduced (0.5f, 0.5f), 3.0f, 1.0f);

    const auto arrowZone = juce::Rectangle<int> (width - compactArrowSpace, 0, compactArrowSpace, height).toFloat();
    const auto centre = arrowZone.getCentre();

    juce::Path path;
    path.startNewSubPath (centre.x - compactArrowWidth * 0.5f, centre.y - compactArrowHeight * 0.5f);
    path.lineTo (centre.x, centre.y + compactArrowHeight * 0.5f);
    path.lineTo (centre.x + compactArrowWidth * 0.5f, centre.y - compactArrowHeight * 0.5f);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (path, juce::PathStrokeType (2.0f));
}

void PresetLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    if (! isCompact (box))
    {
        juce::LookAndFeel_V4::positionComboBoxText (box, label);
        return;
    }

    // The label keeps the framework's height, which also sets the menu's row height.
    label.setBounds (1, 1, box.getWidth() - 1 - compactArrowSpace, box.getHeight() - 2);
    label.setBorderSize ({ 0, compactTextInset, 0, 0 });
    label.setFont (getComboBoxFont (box));
}
