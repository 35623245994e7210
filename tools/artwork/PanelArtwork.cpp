/*
 * Paints the static 1100 x 550 panel behind the controls, layer by layer into one image.
 * background() runs the painters from the metal base up through recesses, bezel and scales to the
 * titles, and since they share nothing but the Graphics context, their order alone decides what
 * covers what. Most positions derive from the boxes in DesignLayout, so print follows a moved
 * control, but a number of coordinates are fixed and need moving by hand. Knob scales are
 * described as data and drawn by one routine, while the low-cut scale takes its positions from
 * ControlArtwork so that marks and handle agree.
 */
#include "PanelArtwork.h"
#include "ArtworkStyle.h"
#include "ControlArtwork.h"
#include "DesignLayout.h"

#include <vector>

using namespace ArtworkStyle;

namespace PanelArtwork
{
namespace
{
// The frame that DesignLayout's boxes are laid out in; the fixed coordinates below assume it too.
constexpr int width = 1100, height = 550;

// Extra stroke of the scale lettering, so that it keeps its shape at half size.
constexpr float scaleWeight = 0.7f;

// One major mark of a scale. An empty text still marks its tick as major, but turns it into the
// highlighted centre mark without a numeral.
struct Label
{
    // In the scale's own unit. It should fall on a step of the scale, or no tick is drawn as major
    // for it.
    double value;
    juce::String text;
    juce::Point<float> nudge {}; // off its place on the ring, clear of a neighbouring control
};

/** A knob's printed scale. The frames follow the value linearly, so ticks sit at linear positions. */
struct KnobScale
{
    // Only the centre of this box is used; the radii below are pixels measured from it.
    DesignLayout::Box bounds;
    // The range should be a whole number of steps, and end must differ from start because
    // positions are divided by their difference.
    double start, end, step;
    float tickInner, tickOuter, labelRadius, textHeight;
    std::vector<Label> labels;
};

// Converts to float before halving, so odd sizes keep their half pixel: a 59-pixel box at x = 427
// is centred on 456.5.
juce::Point<float> centreOf (DesignLayout::Box box)
{
    return box.toFloat().getCentre();
}

void paintPanelBase (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (panelLight, 0.0f, 0.0f, panelDark, 0.0f, (float) height, false));
    g.fillAll();

    // Fine horizontal brushing and grain, deterministic so the file only changes with the design.
    juce::Random random (0x5eed);
    // The brushing and the grain draw from the same seeded generator, so an added, removed or
    // reordered random call changes all the texture that follows it.
    for (int y = 0; y < height; ++y)
    {
        g.setColour (juce::Colours::white.withAlpha (random.nextFloat() * 0.025f));
        g.fillRect (0, y, width, 1);
    }
    for (int i = 0; i < 9000; ++i)
    {
        const auto x = random.nextFloat() * (float) width;
        const auto y = random.nextFloat() * (float) height;
        g.setColour ((random.nextBool() ? juce::Colours::white : juce::Colours::black).withAlpha (0.05f));
        // Specks are one pixel high and between one and seven long, which makes the grain run
        // along with the brushing.
        g.fillRect (juce::Rectangle<float> (x, y, 1.0f + random.nextFloat() * 6.0f, 1.0f));
    }

    // Vignette and a bevelled edge.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, (float) width * 0.5f, (float) height * 0.45f,
                                   juce::Colours::black.withAlpha (0.4f), 0.0f, 0.0f, true);
    // The radial gradient is clear at (550, 247.5) and reaches its full 0.4 at the top corners,
    // about 603 pixels away. The bottom corners lie a little further out and stay at that value.
    g.setGradientFill (vignette);
    g.fillAll();

    // Light on the top and left edges and dark on the bottom and right makes the plate look raised
    // and lit from the top left.
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.fillRect (0, 0, width, 2);
    g.fillRect (0, 0, 2, height);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillRect (0, height - 2, width, 2);
    g.fillRect (width - 2, 0, 2, height);
}

// Fills its area opaquely, so anything printed inside a recess has to be painted after it.
void paintRecess (juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    g.setColour (juce::Colours::white.withAlpha (0.09f));
    // Drawn first and one pixel lower, so that only a thin light lip remains visible below the
    // recess and at its sides once the fill covers the rest.
    g.fillRoundedRectangle (area.translated (0.0f, 1.0f).expanded (0.5f), corner);
    g.setGradientFill (juce::ColourGradient (recess, area.getTopLeft(), recess.brighter (0.12f), area.getBottomLeft(), false));
    g.fillRoundedRectangle (area, corner);

    // Inner shadow along the top edge.
    juce::Graphics::ScopedSaveState state (g);
    // The shadow is filled as a plain rectangle; without this clip its square corners would show
    // outside the rounded ones.
    juce::Path clip;
    clip.addRoundedRectangle (area, corner);
    g.reduceClipRegion (clip);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.6f), area.getTopLeft(),
                                             juce::Colours::transparentBlack, area.getTopLeft().translated (0.0f, 7.0f), false));
    // The 7 pixels match the length of the gradient, which has faded to nothing at the lower edge
    // of this strip.
    g.fillRect (area.withHeight (7.0f));
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    g.drawRoundedRectangle (area, corner, 1.0f);
}

void paintEngravedLine (juce::Graphics& g, juce::Line<float> line)
{
    // The highlight runs one pixel to the right of a vertical line and one pixel below any other,
    // which makes the dark line read as a groove.
    const juce::Point<float> offset (line.isVertical() ? 1.0f : 0.0f, line.isVertical() ? 0.0f : 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.drawLine (line, 1.0f);
    g.setColour (juce::Colours::white.withAlpha (0.08f));
    g.drawLine ({ line.getStart() + offset, line.getEnd() + offset }, 1.0f);
}

// Works in two passes: ticks are generated from the range and step, with labels only deciding
// their style, then the numerals are printed from the label list.
void paintKnobScale (juce::Graphics& g, const KnobScale& scale)
{
    const auto c = centreOf (scale.bounds);
    // Maps a value to 0 at start and 1 at end, the input knobAngle gets for ticks and numerals
    // alike. On the 100 to 820 scale, 300 gives 200 / 720 = 0.278.
    const auto proportion = [&] (double value)
    { return (float) ((value - scale.start) / (scale.end - scale.start)); };
    // Compares with a tolerance of a hundredth of a step, because values such as 0.2 + 0.1 * 8
    // need not equal 1.0 exactly in floating point. Returns null for a minor tick; otherwise the
    // pointer refers into scale.labels.
    const auto labelAt = [&] (double value) -> const Label*
    {
        for (auto& label : scale.labels)
            if (std::abs (label.value - value) < scale.step * 0.01)
                return &label;
        return nullptr;
    };

    // Rounded, since a division like (2.0 - 0.2) / 0.1 can land just below 18 and truncation would
    // then drop the last tick.
    const auto steps = juce::roundToInt ((scale.end - scale.start) / scale.step);
    for (int i = 0; i <= steps; ++i)
    {
        // Computed from the index instead of summed up, so rounding errors don't build up along
        // the scale.
        const auto value = scale.start + scale.step * i;
        const auto angle = knobAngle (proportion (value));
        const auto* label = labelAt (value);
        const auto major = label != nullptr;
        const auto detent = major && label->text.isEmpty(); // an unlabelled major mark: the centre
        // On a gain scale with radii 42 and 47, minor ticks run from 43 to 47, major ones from
        // 40.5 to 47 and the centre mark from 40.5 to 50.
        const auto inner = major ? scale.tickInner - 1.5f : scale.tickInner + 1.0f;
        const auto outer = detent ? scale.tickOuter + 3.0f : scale.tickOuter;
        g.setColour (detent ? title : legend.withAlpha (major ? 0.95f : 0.55f));
        juce::Path tick;
        tick.addLineSegment ({ polar (c, inner, angle), polar (c, outer, angle) }, 0.0f);
        // Butt caps end the stroke at the two radii; other caps would lengthen the ticks by half
        // their width.
        g.strokePath (tick, juce::PathStrokeType (detent ? 2.4f : (major ? 1.6f : 1.0f), juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    for (auto& label : scale.labels)
    {
        // Wide labels beside the knob move out so that they keep clear of the ticks.
        const auto angle = knobAngle (proportion (label.value));
        const auto halfWidth = font (scale.textHeight).getStringWidthFloat (label.text) * 0.5f;
        // The push outwards scales with the sine of the angle, so it vanishes straight above the
        // knob and is greatest beside it. A numeral 40 wide and 14 high moves out by up to 20 - 7
        // = 13 pixels; one no wider than it is high stays on the ring.
        const auto radius = scale.labelRadius + std::abs (std::sin (angle)) * juce::jmax (0.0f, halfWidth - scale.textHeight * 0.5f);
        const auto at = polar (c, radius, angle) + label.nudge;
        printScaleText (g, label.text, juce::Rectangle<float> (44.0f, scale.textHeight + 4.0f).withCentre (at),
                        scale.textHeight, legend, juce::Justification::centred, scaleWeight);
    }
}

void paintKnobScales (juce::Graphics& g)
{
    using namespace DesignLayout;
    // The empty text at 0 is deliberate data: it gives the gain scales their highlighted centre
    // mark and prints no numeral there.
    const std::vector<Label> gainLabels { { -10, "-10" }, { -5, "-5" }, { 0, {} }, { 5, "+5" }, { 10, "+10" } };
    const std::vector<Label> qLabels { { 0.2, "0.2" }, { 1.0, "1" }, { 2.0, "2" } };
    const std::vector<Label> levelLabels { { -48, "-48" }, { -24, "-24" }, { 0, "0" }, { 24, "+24" } };

    // Numerals as large as the room between the marks and the neighbouring
    // labels allows; the ticks stay where the knob frames point.
    const std::vector<KnobScale> scales {
        { frequencyKnobs[0], 50, 200, 10, 51.0f, 57.0f, 70.0f, 14.5f, { { 50, "50" }, { 100, "100", { -1.0f, 3.0f } }, { 150, "150" }, { 200, "200" } } },
        { frequencyKnobs[1], 100, 820, 20, 51.0f, 57.0f, 70.0f, 14.5f, { { 100, "100" }, { 300, "300" }, { 500, "500" }, { 820, "820" } } },
        { frequencyKnobs[2], 1000, 8000, 500, 51.0f, 57.0f, 70.0f, 14.5f, { { 1000, "1k" }, { 2000, "2k" }, { 4000, "4k", { 2.5f, 0.0f } }, { 6000, "6k" }, { 8000, "8k" } } },
        { frequencyKnobs[3], 8000, 16000, 500, 51.0f, 57.0f, 70.0f, 14.5f, { { 8000, "8k" }, { 10000, "10k" }, { 12000, "12k" }, { 14000, "14k" }, { 16000, "16k" } } },
        { gainKnobs[0], -10, 10, 1, 42.0f, 47.0f, 59.0f, 14.0f, gainLabels },
        { gainKnobs[1], -10, 10, 1, 42.0f, 47.0f, 59.0f, 14.0f, gainLabels },
        { gainKnobs[2], -10, 10, 1, 42.0f, 47.0f, 59.0f, 14.0f, gainLabels },
        { gainKnobs[3], -10, 10, 1, 42.0f, 47.0f, 59.0f, 14.0f, gainLabels },
        { qKnobs[0], 0.2, 2.0, 0.1, 23.5f, 27.0f, 36.5f, 12.5f, qLabels },
        { qKnobs[1], 0.2, 2.0, 0.1, 23.5f, 27.0f, 36.5f, 12.5f, qLabels },
        { qKnobs[2], 0.2, 2.0, 0.1, 23.5f, 27.0f, 36.5f, 12.5f, qLabels },
        { inputKnob, -48, 24, 6, 23.5f, 27.0f, 37.5f, 12.5f, levelLabels },
        { outputKnob, -48, 24, 6, 23.5f, 27.0f, 37.5f, 12.5f, levelLabels },
        { mixKnob, 0, 100, 10, 23.5f, 27.0f, 36.5f, 12.5f, { { 0, "0" }, { 50, "50" }, { 100, "100" } } },
        { heatKnob, 1, 2, 0.05, 45.0f, 50.0f, 62.0f, 14.0f, { { 1, "1" }, { 1.5, "1.5" }, { 2, "2" } } },
    };

    // Each entry yields one tick more than its steps: 50 to 200 by 10 is 15 steps and 16 ticks.
    for (auto& scale : scales)
        paintKnobScale (g, scale);

    // Units in the gaps under the scales. "Hz" keeps a few pixels clear of the
    // gain knob's centre mark below it, so the two stay apart at half size.
    for (auto& box : gainKnobs)
        printScaleText (g, "dB", juce::Rectangle<float> (30.0f, 13.0f).withCentre (centreOf (box).translated (0.0f, 49.0f)), 12.0f, legend, juce::Justification::centred, scaleWeight);
    // The frequency centres are at y = 205, so this 13-pixel box ends at 265.5, while the centre
    // mark of the gain knob below (centre 320, radius 50) reaches up to 270.
    for (auto& box : frequencyKnobs)
        printScaleText (g, "Hz", juce::Rectangle<float> (30.0f, 13.0f).withCentre (centreOf (box).translated (0.0f, 54.0f)), 13.0f, legend, juce::Justification::centred, scaleWeight);
}

void paintTitles (juce::Graphics& g)
{
    using namespace DesignLayout;
    // Takes the centre x and the top y; the box is 120 wide so that text is centred on the
    // control.
    const auto titleAt = [&] (const juce::String& text, float centreX, float y)
    {
        printText (g, text, { centreX - 60.0f, y, 120.0f, 16.0f }, 14.0f, title, juce::Justification::centred, 0.12f);
    };

    titleAt ("POWER", centreOf (powerLamp).x, 99.0f);
    titleAt ("DRIVE", centreOf (driveSwitch).x, 99.0f);
    // Shifted 14 pixels right of the knob's centre, to 288.5, which widens the distance to DRIVE
    // at 216.
    titleAt ("HEAT", centreOf (heatKnob).x + 14.0f, 99.0f);

    const char* bands[] { "LOW", "MID", "HIGH", "AIR" };
    for (int i = 0; i < 4; ++i)
        titleAt (bands[i], centreOf (frequencyKnobs[i]).x, 99.0f);

    // Small legends beside the controls.
    const auto legendText = [&] (const juce::String& text, juce::Rectangle<float> area, juce::Justification justification, float size = 10.0f)
    {
        printText (g, text, area, size, legend, justification, 0.08f);
    };

    // Rows follow the levers' centres, 279.5 and 314.5, but the x positions are fixed around the
    // lever box of 245 to 298 and must be edited if the levers move sideways.
    const auto typeY = centreOf (driveTypeSwitch).y;
    const auto orderY = centreOf (prePostSwitch).y;
    legendText ("SOFT", { 200.0f, typeY - 7.0f, 46.0f, 14.0f }, juce::Justification::centredRight);
    legendText ("HARD", { 298.0f, typeY - 7.0f, 60.0f, 14.0f }, juce::Justification::centredLeft);
    legendText ("PRE", { 200.0f, orderY - 7.0f, 46.0f, 14.0f }, juce::Justification::centredRight);
    legendText ("POST", { 298.0f, orderY - 7.0f, 60.0f, 14.0f }, juce::Justification::centredLeft);

    // Only x follows the knobs; the shared baseline row at 432 sits below their bottom edge at
    // 419.
    for (auto [box, text] : { std::pair { inputKnob, "INPUT" }, std::pair { outputKnob, "OUTPUT" }, std::pair { mixKnob, "MIX" } })
        printText (g, text, { centreOf (box).x - 50.0f, 432.0f, 100.0f, 16.0f }, 11.0f, title, juce::Justification::centred, 0.12f);

    // Only three bands have a Q knob; the fourth has the low-cut slider in that place.
    for (int i = 0; i < 3; ++i)
        printText (g, "Q", juce::Rectangle<float> (30.0f, 14.0f).withCentre (centreOf (qKnobs[i]).translated (0.0f, 36.0f)),
                   11.0f, title, juce::Justification::centred);

    printText (g, "LOW CUT", { 921.0f, 397.0f, 110.0f, 16.0f }, 11.0f, title, juce::Justification::centredLeft, 0.12f);
}

void paintLowCutScale (juce::Graphics& g)
{
    // Uses the drawn area, x from 874 to 1024, and not the slider's full bounds, because
    // lowCutHandleX works in that 150-pixel-wide space.
    const auto area = DesignLayout::lowCutDrawnArea().toFloat();
    // Turns 30 to 80 Hz into a proportion of 0 to 1, so 55 Hz asks for the handle position at 0.5.
    // The loop's limits must stay in step with the 30 and 50 here.
    const auto xOf = [&] (double hz)
    { return area.getX() + ControlArtwork::lowCutHandleX ((float) ((hz - 30.0) / 50.0)); };

    for (int hz = 30; hz <= 80; hz += 5)
    {
        const auto major = hz % 10 == 0;
        g.setColour (legend.withAlpha (major ? 0.95f : 0.55f));
        // Shifted left by half the tick's width to centre it on the handle position.
        g.fillRect (juce::Rectangle<float> (xOf (hz) - (major ? 0.8f : 0.5f), 461.0f, major ? 1.6f : 1.0f, major ? 5.0f : 3.0f));
        if (major)
            printScaleText (g, juce::String (hz), juce::Rectangle<float> (30.0f, 13.0f).withCentre ({ xOf (hz), 475.0f }),
                            13.0f, legend, juce::Justification::centred, scaleWeight);
    }
    printScaleText (g, "Hz", { xOf (80) + 13.0f, 468.5f, 28.0f, 14.0f }, 13.0f, legend, juce::Justification::centredLeft, scaleWeight);
}

void paintTubeBezel (juce::Graphics& g)
{
    // With the half-pixel shift the centre is (130.5, 280.5), so the 140-pixel ring spans 60.5 to
    // 200.5 across and stays within the display's box.
    const auto c = centreOf (DesignLayout::tubeDisplay).translated (0.0f, 0.5f);
    dropShadow (g, c.translated (0.0f, 2.0f), 69.0f, 5.0f, 0.6f);
    const auto ring = juce::Rectangle<float> (140.0f, 140.0f).withCentre (c);
    g.setGradientFill (juce::ColourGradient (chromeLight, ring.getTopLeft(), chromeDark.darker (0.4f), ring.getBottomRight(), false));
    g.fillEllipse (ring);
    // The same diagonal with light and dark swapped: the outer rim looks raised and the inner one
    // sloping inwards.
    g.setGradientFill (juce::ColourGradient (chromeDark.darker (0.5f), ring.getTopLeft(), chromeLight, ring.getBottomRight(), false));
    g.fillEllipse (ring.reduced (4.0f));
    g.setColour (juce::Colour (0xff07080a));
    // Leaves a dark disc 128 pixels across, over which the tube display's frames are drawn.
    g.fillEllipse (ring.reduced (6.0f));
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawEllipse (ring, 1.0f);
}

void paintHeader (juce::Graphics& g)
{
    printText (g, "CORVALEN", { 44.0f, 24.0f, 400.0f, 40.0f }, 34.0f, legend, juce::Justification::centredLeft, 0.16f);
    printText (g, "TUBE EQUALIZER  +  HEAT STAGE", { 46.0f, 63.0f, 400.0f, 14.0f }, 10.0f, title, juce::Justification::centredLeft, 0.2f);

    printText (g, "VELTRANE", { 756.0f, 28.0f, 300.0f, 24.0f }, 18.0f, legend, juce::Justification::centredRight, 0.2f);
    printText (g, "MODEL 3  -  STEREO", { 756.0f, 55.0f, 300.0f, 14.0f }, 9.0f, legend.withAlpha (0.75f), juce::Justification::centredRight, 0.2f);

    // Ventilation slots over the tube compartment.
    for (int i = 0; i < 16; ++i)
    {
        // Sixteen slots at a 14-pixel pitch run from x = 478 to 694, between the text boxes that
        // end at 444 and begin at 756.
        const juce::Rectangle<float> slot (478.0f + (float) i * 14.0f, 30.0f, 6.0f, 40.0f);
        g.setColour (juce::Colours::white.withAlpha (0.1f));
        g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff050606), slot.getTopLeft(), juce::Colour (0xff1b1408), slot.getBottomLeft(), false));
        g.fillRoundedRectangle (slot, 3.0f);
    }

    g.setColour (title.withAlpha (0.8f));
    // Spans 44 to 1056, the same outer edges as the recesses beneath.
    g.fillRect (juce::Rectangle<float> (44.0f, 84.0f, 1012.0f, 1.0f));
}

void paintPresetBar (juce::Graphics& g)
{
    using namespace DesignLayout;
    paintRecess (g, { 44.0f, 494.0f, 1012.0f, 50.0f }, 6.0f);

    // Display window behind the preset name and the previous/next arrows.
    const juce::Rectangle<float> display (402.0f, 507.0f, 299.0f, 33.0f);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillRoundedRectangle (display.expanded (1.0f).translated (0.0f, 1.0f), 4.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff050606), display.getTopLeft(), juce::Colour (0xff15110b), display.getBottomLeft(), false));
    g.fillRoundedRectangle (display, 4.0f);
    // The amber glow is radial, with its radius reaching from the centre to a corner, so it has
    // faded out completely at the window's corners.
    g.setGradientFill (juce::ColourGradient (lampAmber.withAlpha (0.08f), display.getCentre(), lampAmber.withAlpha (0.0f), display.getTopLeft(), true));
    g.fillRoundedRectangle (display, 4.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (display, 4.0f, 1.0f);
    // The half-pixel x makes the one-pixel line fill column 649 exactly, right where the preset
    // box ends and the previous button begins at 650.
    paintEngravedLine (g, { 649.5f, 511.0f, 649.5f, 536.0f });

    const juce::Rectangle<float> osWindow (992.0f, 512.0f, 47.0f, 27.0f);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillRoundedRectangle (osWindow.expanded (1.0f).translated (0.0f, 1.0f), 4.0f);
    g.setColour (juce::Colour (0xff070808));
    g.fillRoundedRectangle (osWindow, 4.0f);
    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (osWindow, 4.0f, 1.0f);

    // The buttons are drawn in the upper 28 rows of their 56-pixel boxes, so the row's centre is
    // 14 below the top, at 524, and not at the middle of the box.
    const auto rowY = (float) saveButton.getY() + 14.0f;
    const auto label = [&] (const juce::String& text, float x, float w, juce::Justification justification)
    {
        printText (g, text, { x, rowY - 7.0f, w, 14.0f }, 10.0f, legend, justification, 0.12f);
    };
    label ("PRESET", 300.0f, 94.0f, juce::Justification::centredRight);
    label ("SAVE", (float) saveButton.getRight() + 3.0f, 60.0f, juce::Justification::centredLeft);
    label ("DELETE", (float) deleteButton.getRight() + 3.0f, 70.0f, juce::Justification::centredLeft);
    printText (g, "OVERSAMPLING", { 880.0f, rowY - 7.0f, 108.0f, 14.0f }, 10.0f, title, juce::Justification::centredRight, 0.04f);

    printText (g, "SERIAL No. C3-0001", { 60.0f, rowY - 7.0f, 240.0f, 14.0f }, 9.0f, legend.withAlpha (0.55f), juce::Justification::centredLeft, 0.2f);
    paintEngravedLine (g, { 885.5f, 502.0f, 885.5f, 536.0f });
}

// Lays the two opaque main recesses, then the grooves between the bands, which the recess fill
// would otherwise cover.
void paintFrame (juce::Graphics& g)
{
    paintRecess (g, { 44.0f, 92.0f, 322.0f, 392.0f }, 6.0f);
    paintRecess (g, { 374.0f, 92.0f, 682.0f, 392.0f }, 6.0f);

    for (auto x : { 531.5f, 696.5f, 858.5f }) // midway between the scale labels of neighbouring bands
        paintEngravedLine (g, { x, 104.0f, x, 472.0f });

    for (auto [x, y] : { std::pair { 22.0f, 22.0f }, std::pair { 1078.0f, 22.0f }, std::pair { 22.0f, 528.0f }, std::pair { 1078.0f, 528.0f } })
        drawScrew (g, { x, y }, 7.0f, 0.4f + x * 0.001f);
}
} // namespace

juce::Image background()
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // The base fills the whole image and must come first. The recesses from paintFrame and
    // paintPresetBar have to precede the bezel, scales and titles that lie on them.
    paintPanelBase (g);
    paintHeader (g);
    paintFrame (g);
    paintPresetBar (g);
    paintTubeBezel (g);
    paintKnobScales (g);
    paintLowCutScale (g);
    paintTitles (g);
    return image;
}
} // namespace PanelArtwork
