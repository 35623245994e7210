#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

/** Colours, lettering and geometry shared by the panel and the control artwork. */
namespace ArtworkStyle
{
// Warm legends on a dark, slightly green-grey painted steel panel.
const juce::Colour panelLight { 0xff353c3f };
const juce::Colour panelDark { 0xff1f2426 };
const juce::Colour recess { 0xff181c1e };
const juce::Colour legend { 0xffeadfc4 }; // cream screen print
const juce::Colour title { 0xfff0a848 };  // amber section titles
const juce::Colour lampAmber { 0xffffb347 };
const juce::Colour lampOrange { 0xffff7a1a };
const juce::Colour chromeLight { 0xffe4e7ea };
const juce::Colour chromeDark { 0xff5d6368 };

/** Every knob turns 300 degrees: from 7 o'clock at proportion 0 to 5 o'clock at 1. */
constexpr float knobSweepDegrees = 300.0f;
float knobAngle (float proportion);

/** The point at radius and angle (radians clockwise from 12 o'clock) around centre. */
juce::Point<float> polar (juce::Point<float> centre, float radius, float angle);

/** Uses the embedded menu font for all lettering. */
void loadFont (const juce::File& fontFile);
juce::Font font (float height);

/** Screen-printed text: a dark shadow one pixel below, the colour on top. */
void printText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                float height, juce::Colour colour, juce::Justification justification,
                float kerning = 0.0f);

/** Screen-printed scale lettering that stays readable at half size: the glyph
    outlines thickened by weight pixels, on a dark edge that parts them from
    the panel and the marks, in place of the soft shadow.
*/
void printScaleText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                     float height, juce::Colour colour, juce::Justification justification,
                     float weight);

/** Renders a vertical strip of frames, each drawn by drawFrame (g, frameIndex) in frame coordinates. */
juce::Image makeStrip (int frameWidth, int frameHeight, int numFrames,
                       const std::function<void (juce::Graphics&, int)>& drawFrame);

/** A soft round shadow under an object of the given radius. */
void dropShadow (juce::Graphics& g, juce::Point<float> centre, float radius, float spread, float alpha);

/** A small chrome cross-head screw. */
void drawScrew (juce::Graphics& g, juce::Point<float> centre, float radius, float slotAngle);
} // namespace ArtworkStyle
