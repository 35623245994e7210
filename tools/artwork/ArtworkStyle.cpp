/*
 * Supplies the lettering, shading and frame stacking that the control artwork draws with. A
 * successful loadFont fills one shared typeface, which font reads for both text printers, so it
 * has to run before text is drawn or a bold fallback is used. Coordinates grow downward and angles
 * run clockwise from the top.
 */
#include "ArtworkStyle.h"

namespace ArtworkStyle
{
namespace
{
// Holds the shared face as a function-local static, so it is built on first use and stays null
// until loadFont stores a face.
juce::Typeface::Ptr& typeface()
{
    static juce::Typeface::Ptr face;
    return face;
}
} // namespace

float knobAngle (float proportion)
{
    // Half the travel points straight up; 0.25 gives 300 * -0.25 = -75 degrees, returned in
    // radians.
    return juce::degreesToRadians (knobSweepDegrees * (proportion - 0.5f));
}

juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
{
    // The cosine is subtracted because y grows downward: angle 0 lands above the centre, pi / 2 to
    // its right.
    return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
}

void loadFont (const juce::File& fontFile)
{
    juce::MemoryBlock data;
    // A file that can't be read leaves the previous face, or the fallback, in force.
    if (fontFile.loadFileAsData (data))
        typeface() = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Font font (float height)
{
    if (typeface() != nullptr)
        return juce::Font (typeface()).withHeight (height);

    return juce::Font (height, juce::Font::bold);
}

void printText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                float height, juce::Colour colour, juce::Justification justification, float kerning)
{
    auto f = font (height);
    f.setExtraKerningFactor (kerning);
    g.setFont (f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawText (text, area.translated (0.0f, 1.0f), justification, false);
    g.setColour (colour);
    g.drawText (text, area, justification, false);
}

void printScaleText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     float height, juce::Colour colour, juce::Justification justification, float weight)
{
    juce::GlyphArrangement glyphs;
    // Laid out at the origin first; justifyGlyphs then moves the line into area.
    glyphs.addLineOfText (font (height), text, 0.0f, 0.0f);
    glyphs.justifyGlyphs (0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), justification);

    juce::Path outline;
    glyphs.createPath (outline);

    const juce::PathStrokeType thicken (weight, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // Strokes straddle the outline, so the extra 1.6 shows as 0.8 pixels of dark edge on each
    // side.
    const juce::PathStrokeType edge (weight + 1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.strokePath (outline, edge, juce::AffineTransform::translation (0.0f, 0.5f));
    g.fillPath (outline, juce::AffineTransform::translation (0.0f, 0.5f));

    g.setColour (colour);
    g.fillPath (outline);
    g.strokePath (outline, thicken);
}

juce::Image makeStrip (int frameWidth, int frameHeight, int numFrames,
                       const std::function<void (juce::Graphics&, int)>& drawFrame)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * numFrames, true);
    juce::Graphics g (strip);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        // Restores origin and clip after each frame; otherwise the offsets would add up and the
        // clips would shrink to nothing.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (0, frame * frameHeight);
        g.reduceClipRegion (0, 0, frameWidth, frameHeight);
        drawFrame (g, frame);
    }

    return strip;
}

void dropShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float alpha)
{
    const auto outer = radius + spread;
    juce::ColourGradient shade (juce::Colours::black.withAlpha (alpha), centre,
                                juce::Colours::transparentBlack, centre.translated (outer, 0.0f), true);
    // Holds the shadow at 80 percent strength at the object's rim, then fades it over spread.
    // Radius 17 and spread 3 put this stop at 17 / 20 = 0.85.
    shade.addColour (radius / outer, juce::Colours::black.withAlpha (alpha * 0.8f));
    g.setGradientFill (shade);
    g.fillEllipse (juce::Rectangle<float> (outer * 2.0f, outer * 2.0f).withCentre (centre));
}

void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle)
{
    dropShadow (g, centre.translated (0.0f, 1.0f), radius, 2.5f, 0.6f);
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setGradientFill (juce::ColourGradient (chromeLight, head.getTopLeft(), chromeDark, head.getBottomRight(), false));
    g.fillEllipse (head);
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.drawEllipse (head, 0.8f);

    for (auto angle : { slotAngle, slotAngle + juce::MathConstants<float>::halfPi })
    {
        const auto a = polar (centre, radius * 0.72f, angle);
        const auto b = polar (centre, radius * 0.72f, angle + juce::MathConstants<float>::pi);
        g.setColour (juce::Colours::white.withAlpha (0.35f));
        // The light line sits 0.7 pixels lower and shows below the dark one, so the slot looks
        // engraved.
        g.drawLine ({ a.translated (0.0f, 0.7f), b.translated (0.0f, 0.7f) }, 1.2f);
        g.setColour (juce::Colour (0xff202326));
        g.drawLine ({ a, b }, 1.3f);
    }
}
} // namespace ArtworkStyle
