/*
 * Paints the control images in code. Continuous controls go through makeStrip, which stacks
 * stripFrames frames whose index becomes a proportion from 0 to 1. Two-state controls go through
 * twoFrames, with the off or released state on top and the on or pressed state below, and the
 * preset pictures are single images. Later shapes cover earlier ones, so the order of drawing
 * calls decides what lies in front. The labels print text, so loadFont has to run before them for
 * its typeface to be used.
 */
#include "ControlArtwork.h"
#include "ArtworkStyle.h"

using namespace ArtworkStyle;

namespace ControlArtwork
{
    namespace
    {
        constexpr auto pi = juce::MathConstants<float>::pi;

        // Dividing by stripFrames - 1 maps the first frame to 0 and the last to exactly 1, so
        // stripFrames has to be above 1.
        float proportionOf (int frame)
        {
            return (float) frame / (float) (stripFrames - 1);
        }

        // The look of one knob, in pixels and colours. The knob functions fill it by position, so
        // reordering or inserting a field changes what their numbers mean.
        struct KnobStyle
        {
            // The shadow reaches 1.29 times this below the centre, so half the frame size has to
            // be larger: 47 needs 60.6 of the 66 pixels in a 132 frame.
            float skirtRadius;
            float capRadius;
            juce::Colour skirtLight, skirtDark;
            juce::Colour capLight, capDark;
            juce::Colour pointer;
            // Lines spread evenly round the skirt; 72 puts them 5 degrees apart.
            int knurls;
            float pointerWidth;
            bool metalCentre;
        };

        // Light falls from above: highlights stay put while the pointer and the knurling turn.
        void drawKnob (juce::Graphics& g, juce::Point<float> c, const KnobStyle& s, float angle)
        {
            const auto R = s.skirtRadius;
            const auto r = s.capRadius;

            dropShadow (g, c.translated (0.0f, R * 0.09f), R, R * 0.2f, 0.65f);

            // Skirt: a cone lit from the top, knurled at its edge.
            const auto skirt = juce::Rectangle<float> (2.0f * R, 2.0f * R).withCentre (c);
            g.setGradientFill (juce::ColourGradient (s.skirtLight, c.translated (0.0f, -R), s.skirtDark, c.translated (0.0f, R), false));
            g.fillEllipse (skirt);

            for (int i = 0; i < s.knurls; ++i)
            {
                // Adding angle makes the lines turn with the knob, while light depends on where a
                // line ends up on screen: 1 at the top, 0 at the bottom. The dark line's alpha
                // therefore runs from 0.35 at the top to 0.55 at the bottom.
                const auto a = angle + 2.0f * pi * (float) i / (float) s.knurls;
                const auto light = 0.5f + 0.5f * std::cos (a);
                g.setColour (juce::Colours::black.withAlpha (0.35f + 0.2f * (1.0f - light)));
                g.drawLine ({ polar (c, r + 1.5f, a), polar (c, R - 0.6f, a) }, juce::jmax (0.8f, R * 0.035f));
                g.setColour (juce::Colours::white.withAlpha (0.05f + 0.22f * light));
                // The highlight sits 0.045 radians, about 2.6 degrees, clockwise of its dark line,
                // and is strongest at the top, where the dark one is weakest.
                g.drawLine ({ polar (c, r + 1.5f, a + 0.045f), polar (c, R - 0.6f, a + 0.045f) }, juce::jmax (0.6f, R * 0.02f));
            }

            g.setColour (juce::Colours::black.withAlpha (0.7f));
            g.drawEllipse (skirt.reduced (0.3f), 1.0f);

            // Index line on the skirt.
            g.setColour (s.pointer.withAlpha (0.9f));
            // Shares angle with the pointer on the cap, so the two read as one line. It comes
            // before the cap so that the cap's shadow falls across its inner end.
            g.drawLine ({ polar (c, r + 1.0f, angle), polar (c, R - 1.0f, angle) }, juce::jmax (1.4f, s.pointerWidth * 0.8f));

            // Cap: a glossy dome with a bevel.
            const auto cap = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c);
            dropShadow (g, c.translated (0.0f, 1.5f), r, 3.0f, 0.55f);
            // Radial: the first point is the light spot at the upper left, and the second only
            // sets how far from it capDark is reached, about 1.5 r.
            juce::ColourGradient dome (s.capLight, c.translated (-0.3f * r, -0.45f * r), s.capDark, c.translated (0.35f * r, 0.9f * r), true);
            g.setGradientFill (dome);
            g.fillEllipse (cap);

            juce::ColourGradient bevel (juce::Colours::white.withAlpha (0.35f), c.translated (0.0f, -r),
                                        juce::Colours::black.withAlpha (0.6f), c.translated (0.0f, r), false);
            g.setGradientFill (bevel);
            g.drawEllipse (cap.reduced (0.6f), 1.2f);

            if (s.metalCentre)
            {
                const auto disc = cap.reduced (r * 0.6f);
                g.setGradientFill (juce::ColourGradient (chromeLight, disc.getTopLeft(), chromeDark, disc.getBottomRight(), false));
                g.fillEllipse (disc);
                for (int i = 0; i < 24; ++i)
                {
                    const auto a = 2.0f * pi * (float) i / 24.0f;
                    // Brightness follows cos (2a), which peaks at top and bottom and vanishes at
                    // the sides, as on turned metal. Without angle in it, the pattern stays still
                    // while the knob turns.
                    g.setColour (juce::Colours::white.withAlpha (0.12f * (0.5f + 0.5f * std::cos (2.0f * a))));
                    g.drawLine ({ disc.getCentre(), polar (disc.getCentre(), disc.getWidth() * 0.5f, a) }, 0.6f);
                }
                g.setColour (juce::Colours::black.withAlpha (0.5f));
                g.drawEllipse (disc, 0.8f);
            }

            // Pointer line on the cap, with a thin shadow.
            const auto from = s.metalCentre ? r * 0.55f : r * 0.3f;
            const juce::Line<float> pointer (polar (c, from, angle), polar (c, r * 0.9f, angle));
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.drawLine ({ pointer.getStart().translated (0.0f, 0.8f), pointer.getEnd().translated (0.0f, 0.8f) }, s.pointerWidth + 1.2f);
            g.setColour (s.pointer);
            juce::Path line;
            line.addLineSegment (pointer, s.pointerWidth);
            g.strokePath (line, juce::PathStrokeType (s.pointerWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

            // Soft specular highlight on the upper half of the dome.
            const auto sheen = juce::Rectangle<float> (1.3f * r, 0.8f * r).withCentre (c.translated (-0.12f * r, -0.5f * r));
            // Painted last so that the gloss lies over the pointer too. The white fades out 0.1 r
            // above the cap's centre.
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.22f), sheen.getCentre().translated (0.0f, -0.3f * r),
                                                     juce::Colours::white.withAlpha (0.0f), sheen.getCentre().translated (0.0f, 0.4f * r), false));
            g.fillEllipse (sheen);
        }

        juce::Image knobStrip (int size, const KnobStyle& style)
        {
            const auto c = juce::Point<float> ((float) size * 0.5f, (float) size * 0.5f);
            // Capturing by reference works because makeStrip makes its calls before it returns. An
            // odd size such as 59 puts the centre at 29.5, the true middle of the frame.
            return makeStrip (size, size, stripFrames, [&] (juce::Graphics& g, int frame)
                              { drawKnob (g, c, style, knobAngle (proportionOf (frame))); });
        }

        const juce::Colour bakeliteLight { 0xff4a4d52 };
        const juce::Colour bakeliteDark { 0xff0b0c0d };
        const juce::Colour ivory { 0xfff4ead0 };

        // Stacks two frames, false on top and true below, in an image twice height tall. The saved
        // state keeps the first frame's origin and clip from carrying into the second.
        juce::Image twoFrames (int width, int height, const std::function<void (juce::Graphics&, bool)>& drawFrame)
        {
            juce::Image image (juce::Image::ARGB, width, 2 * height, true);
            juce::Graphics g (image);
            for (int frame = 0; frame < 2; ++frame)
            {
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (0, frame * height);
                g.reduceClipRegion (0, 0, width, height);
                drawFrame (g, frame == 1);
            }
            return image;
        }

        // Fills the shape twice, the shadow first and one pixel lower, so the coloured icon covers
        // all but a lower fringe. An icon therefore needs a free pixel row beneath it.
        void drawIcon (juce::Graphics& g, const juce::Path& icon, juce::Colour colour)
        {
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillPath (icon, juce::AffineTransform::translation (0.0f, 1.0f));
            g.setColour (colour);
            g.fillPath (icon);
        }

        // Builds an outline with its top right corner cut off, then adds two rectangles inside it.
        // Even-odd filling turns these into holes that show the background. In a 14 pixel area the
        // cut corner measures 3.08 pixels each way.
        juce::Path floppyIcon (juce::Rectangle<float> area)
        {
            juce::Path p;
            const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
            p.startNewSubPath (x, y);
            p.lineTo (x + w * 0.78f, y);
            p.lineTo (x + w, y + h * 0.22f);
            p.lineTo (x + w, y + h);
            p.lineTo (x, y + h);
            p.closeSubPath();
            p.addRectangle (x + w * 0.22f, y + h * 0.08f, w * 0.48f, h * 0.28f);  // shutter
            p.addRectangle (x + w * 0.18f, y + h * 0.52f, w * 0.64f, h * 0.36f);  // label
            p.setUsingNonZeroWinding (false);
            return p;
        }

        // Joins two stroked diagonals into one path. The sign flips only y: 1 runs from top left
        // to bottom right, -1 from bottom left to top right. The rounded ends reach thickness / 2
        // past half along each diagonal.
        juce::Path crossIcon (juce::Point<float> c, float half, float thickness)
        {
            juce::Path cross;
            for (auto sign : { 1.0f, -1.0f })
            {
                juce::Path bar;
                bar.startNewSubPath (c.translated (-half, -half * sign));
                bar.lineTo (c.translated (half, half * sign));
                // JUCE lets source and destination be the same path, so bar turns from a line into
                // its outline in place. It has to be an outline because drawIcon fills it.
                juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded).createStrokedPath (bar, bar);
                cross.addPath (bar);
            }
            return cross;
        }

        // Mirrors the triangle about c.x through dir. Pointing left with c.x = 13.5 and width 10,
        // the tip is at 8.5 and the base at 18.5, before the corners are rounded.
        juce::Path arrowIcon (juce::Point<float> c, float width, float height, bool pointsLeft)
        {
            const auto dir = pointsLeft ? -1.0f : 1.0f;
            juce::Path p;
            p.addTriangle (c.x + dir * width * 0.5f, c.y,
                           c.x - dir * width * 0.5f, c.y - height * 0.5f,
                           c.x - dir * width * 0.5f, c.y + height * 0.5f);
            return p.createPathWithRoundedCorners (1.2f);
        }

        // Draws the same icon in both frames, off-white when released and in the given colour when
        // pressed. The icon has to be built in the coordinates of a 28 pixel square.
        juce::Image iconButton (const juce::Path& icon, juce::Colour pressed)
        {
            return twoFrames (28, 28, [&] (juce::Graphics& g, bool down)
                              { drawIcon (g, icon, down ? pressed : juce::Colour (0xfff6f2ea)); });
        }
    }

    // Braces follow KnobStyle's order: two radii, skirt colours, cap colours, pointer colour,
    // knurl count, pointer width, metal centre.
    juce::Image frequencyKnob()
    {
        return knobStrip (132, { 47.0f, 37.0f, juce::Colour (0xffd9dde0), juce::Colour (0xff4c5156),
                                 bakeliteLight, bakeliteDark, ivory, 72, 3.0f, false });
    }

    // The one knob with a metal centre: the disc has a radius of 0.4 * 30 = 12 pixels, and the
    // pointer line starts at 0.55 * 30 = 16.5 to clear it.
    juce::Image gainKnob()
    {
        return knobStrip (108, { 38.0f, 30.0f, juce::Colour (0xff55595e), juce::Colour (0xff101113),
                                 bakeliteLight, bakeliteDark, lampAmber, 60, 2.6f, true });
    }

    // Small enough for the width floors in drawKnob to take over: 20.5 * 0.035 = 0.72 becomes 0.8,
    // and 20.5 * 0.02 = 0.41 becomes 0.6.
    juce::Image qKnob()
    {
        return knobStrip (59, { 20.5f, 16.0f, juce::Colour (0xffc9cdd1), juce::Colour (0xff474c51),
                                bakeliteLight, bakeliteDark, ivory, 36, 2.0f, false });
    }

    // Has the frequency knob's skirt colours with a red cap; its shadow ends 52.9 pixels below the
    // centre, within the 57.5 available.
    juce::Image driveKnob()
    {
        return knobStrip (115, { 41.0f, 33.0f, juce::Colour (0xffd9dde0), juce::Colour (0xff4c5156),
                                 juce::Colour (0xffe0453a), juce::Colour (0xff4a0708), ivory, 64, 3.0f, false });
    }

    // The cap is light here, so the pointer is near black to stand out.
    juce::Image mainKnob()
    {
        return knobStrip (97, { 35.0f, 28.0f, juce::Colour (0xff55595e), juce::Colour (0xff101113),
                                juce::Colour (0xffd8dbde), juce::Colour (0xff6a7075), juce::Colour (0xff1a1a1a), 56, 2.6f, false });
    }

    // Draws a glowing tube behind a round window, from back to front, ending with the light and
    // shade on the window itself. The value glow drives both the strength and the reach of the
    // warm light, while the blue tint follows t directly. The tube's geometry is the same in each
    // frame.
    juce::Image tubeGlow()
    {
        constexpr int width = 141, height = 142;
        const juce::Point<float> c (70.5f, 71.0f);
        constexpr float window = 62.0f;

        return makeStrip (width, height, stripFrames, [&] (juce::Graphics& g, int frame)
        {
            const auto t = proportionOf (frame);
            // The floor of 0.06 keeps the heater faintly alight at t = 0, and the exponent holds
            // back the lower half: t = 0.5 gives 0.06 + 0.94 * 0.406 = 0.44, and t = 1 gives 1.
            const auto glow = 0.06f + 0.94f * std::pow (t, 1.3f);
            const auto windowArea = juce::Rectangle<float> (2.0f * window, 2.0f * window).withCentre (c);

            juce::Path porthole;
            porthole.addEllipse (windowArea);
            juce::Graphics::ScopedSaveState clip (g);
            // Cuts all later drawing to a circle from y 9 to y 133. The halo and the base pins
            // rely on this, since both can run past it.
            g.reduceClipRegion (porthole);

            // Dark smoked glass behind the tube, warming with the glow.
            juce::ColourGradient back (juce::Colour (0xff1d1611).interpolatedWith (juce::Colour (0xff3a1a08), glow * 0.8f), c,
                                       juce::Colour (0xff07080a), c.translated (window, 0.0f), true);
            g.setGradientFill (back);
            g.fillEllipse (windowArea);

            const auto tubeLeft = c.x - 23.0f, tubeRight = c.x + 23.0f;
            const auto tubeTop = 16.0f, tubeBottom = 116.0f;
            juce::Path envelope;
            envelope.addRoundedRectangle (tubeLeft, tubeTop, tubeRight - tubeLeft, tubeBottom - tubeTop, 20.0f, 20.0f, true, true, false, false);

            // Halo of the heater, behind the glass.
            const auto halo = 26.0f + 46.0f * glow;
            // The halo grows from a radius of 28.8 to 72 pixels, wider than the window at full
            // glow. Gradient and ellipse end at the same radius, so no rim shows.
            juce::ColourGradient haloFill (lampOrange.withAlpha (0.1f + 0.55f * glow), c.translated (0.0f, 8.0f),
                                           lampOrange.withAlpha (0.0f), c.translated (halo, 8.0f), true);
            haloFill.addColour (0.4, juce::Colour (0xffff5a10).withAlpha (0.08f + 0.3f * glow));
            g.setGradientFill (haloFill);
            g.fillEllipse (juce::Rectangle<float> (2.0f * halo, 2.0f * halo).withCentre (c.translated (0.0f, 8.0f)));

            // Glass envelope.
            g.setColour (juce::Colours::white.withAlpha (0.05f));
            g.fillPath (envelope);

            // Mica spacers, plate and heater.
            const juce::Rectangle<float> plate (c.x - 14.0f, 48.0f, 28.0f, 48.0f);
            g.setColour (juce::Colour (0xffb8b0a0).withAlpha (0.55f));
            g.fillRect (juce::Rectangle<float> (tubeLeft + 3.0f, 43.0f, tubeRight - tubeLeft - 6.0f, 2.5f));
            g.fillRect (juce::Rectangle<float> (tubeLeft + 3.0f, 99.0f, tubeRight - tubeLeft - 6.0f, 2.5f));

            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6b6762), plate.getTopLeft(), juce::Colour (0xff24221f), plate.getTopRight(), false));
            g.fillRect (plate);
            g.setColour (juce::Colour (0xff3a3733));
            // The dark slot is 6 wide and the heater laid over it 4 wide, which leaves a pixel of
            // shade on each side.
            g.fillRect (plate.withSizeKeepingCentre (6.0f, plate.getHeight() - 6.0f));

            // Heater seen through the slot in the plate.
            const auto heaterColour = juce::Colour (0xff5a1a06).interpolatedWith (juce::Colour (0xffffd88a), glow);
            const auto slot = plate.withSizeKeepingCentre (4.0f, plate.getHeight() - 8.0f);
            g.setColour (heaterColour);
            g.fillRect (slot);
            // The radius runs from 9.6 to 19 pixels and stays within the 20 pixel half width of
            // the expanded plate, so the filled rectangle shows no side edges.
            juce::ColourGradient slotGlow (juce::Colour (0xffffc060).withAlpha (0.15f + 0.75f * glow), slot.getCentre(),
                                           juce::Colour (0xffff7010).withAlpha (0.0f), slot.getCentre().translated (9.0f + 10.0f * glow, 0.0f), true);
            g.setGradientFill (slotGlow);
            g.fillRect (plate.expanded (6.0f, 4.0f));

            // Plate edges catch the warm light; a faint blue glow appears when driven hard.
            g.setColour (lampAmber.withAlpha (0.15f + 0.5f * glow));
            g.drawRect (plate, 1.0f);
            if (t > 0.55f)
            {
                // Rises from 0 at the threshold to 1 at the last frame, so the tint fades in
                // without a jump. At t = 0.775 it is 0.5, for an alpha of 0.16.
                const auto blue = (t - 0.55f) / 0.45f;
                juce::ColourGradient fluor (juce::Colour (0xff6aa0ff).withAlpha (0.32f * blue), plate.getCentre(),
                                            juce::Colour (0xff6aa0ff).withAlpha (0.0f), plate.getCentre().translated (24.0f, 0.0f), true);
                g.setGradientFill (fluor);
                g.fillEllipse (plate.expanded (8.0f, 2.0f));
            }

            // Getter mirror in the dome.
            const juce::Rectangle<float> getter (tubeLeft + 4.0f, tubeTop + 3.0f, tubeRight - tubeLeft - 8.0f, 18.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xffc9cdd3).withAlpha (0.75f), getter.getTopLeft(),
                                                     juce::Colour (0xff3b3128).withAlpha (0.9f), getter.getBottomRight(), false));
            g.fillRoundedRectangle (getter, 8.0f);

            // Glass outline and reflections.
            g.setColour (juce::Colours::white.withAlpha (0.28f));
            g.strokePath (envelope, juce::PathStrokeType (1.2f));
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.3f), { tubeLeft + 5.0f, 30.0f },
                                                     juce::Colours::white.withAlpha (0.0f), { tubeLeft + 5.0f, 110.0f }, false));
            g.fillRoundedRectangle (tubeLeft + 4.0f, 28.0f, 4.0f, 80.0f, 2.0f);

            // Bakelite base with its pins.
            const juce::Rectangle<float> base (tubeLeft - 3.0f, tubeBottom, tubeRight - tubeLeft + 6.0f, 12.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff3d3a36), base.getTopLeft(), juce::Colour (0xff121110), base.getBottomLeft(), false));
            g.fillRoundedRectangle (base, 2.5f);
            g.setColour (juce::Colour (0xff8d8f92));
            // The pins run from y 128 to 134, past the window's lowest point at 133, so the
            // porthole clip trims their ends.
            for (int pin = 0; pin < 5; ++pin)
                g.fillRect (juce::Rectangle<float> (base.getX() + 8.0f + (float) pin * 9.5f, base.getBottom(), 2.0f, 6.0f));

            // Warm light spilling on the glass of the window, and its inner shadow.
            juce::ColourGradient spill (lampAmber.withAlpha (0.08f + 0.22f * glow), c,
                                        lampAmber.withAlpha (0.0f), c.translated (window, 0.0f), true);
            g.setGradientFill (spill);
            g.fillEllipse (windowArea);

            juce::ColourGradient rim (juce::Colours::black.withAlpha (0.0f), c, juce::Colours::black.withAlpha (0.85f), c.translated (window, 0.0f), true);
            // Keeps the inner 80 percent, 49.6 pixels, clear, so only the outer 12.4 pixels darken
            // and the glass looks set back.
            rim.addColour (0.8, juce::Colours::black.withAlpha (0.0f));
            g.setGradientFill (rim);
            g.fillEllipse (windowArea);

            const auto reflection = windowArea.reduced (10.0f).withTrimmedBottom (60.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.1f), reflection.getTopLeft(),
                                                     juce::Colours::white.withAlpha (0.0f), reflection.getBottomLeft(), false));
            g.fillEllipse (reflection);
        });
    }

    // Gives the handle's centre in the 150 wide drawing space, not in strip pixels: 0 gives 15,
    // 0.5 gives 75 and 1 gives 135.
    float lowCutHandleX (float proportion)
    {
        return 15.0f + 120.0f * proportion;
    }

    juce::Image lowCutSlider()
    {
        // Drawn in the 150 x 50 space the slider shows it in, stretched to 174 wide.
        constexpr int width = 174, height = 50;
        return makeStrip (width, height, stripFrames, [] (juce::Graphics& g, int frame)
        {
            // Stretches x alone by 1.16, after makeStrip has set the origin, so the frame's place
            // is unaffected; a handle at 135 lands at pixel 156.6. The state saved by makeStrip
            // drops the scale before the next frame.
            g.addTransform (juce::AffineTransform::scale ((float) width / 150.0f, 1.0f));
            const auto t = proportionOf (frame);
            const auto x = lowCutHandleX (t);
            constexpr float trackY = 34.0f;

            const juce::Rectangle<float> slot (9.0f, trackY - 3.0f, 132.0f, 6.0f);
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.fillRoundedRectangle (slot.translated (0.0f, 1.0f), 3.0f);
            g.setColour (juce::Colour (0xff050607));
            g.fillRoundedRectangle (slot, 3.0f);

            // The cut region lights up behind the handle.
            const auto lit = slot.reduced (1.5f).withRight (x);
            // The lit part starts at 10.5 and ends under the handle's centre, so at t = 0 its 4.5
            // pixels are hidden by the cap. The gradient spans the current width, which keeps the
            // brightest end at the handle.
            g.setGradientFill (juce::ColourGradient (lampOrange.withAlpha (0.55f), lit.getTopLeft(), lampAmber.withAlpha (0.9f), lit.getTopRight(), false));
            g.fillRoundedRectangle (lit, 1.5f);

            // Fader cap.
            const auto cap = juce::Rectangle<float> (18.0f, 26.0f).withCentre ({ x, trackY });
            // The cap covers y 21 to 47; moved by 2.5 and grown by 1, its shadow would end at
            // 50.5. The clip in makeStrip cuts it at 50 and keeps it out of the frame below.
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            g.fillRoundedRectangle (cap.translated (1.0f, 2.5f).expanded (1.0f), 3.5f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff54585d), cap.getTopLeft(), juce::Colour (0xff0e0f10), cap.getBottomLeft(), false));
            g.fillRoundedRectangle (cap, 3.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.35f), cap.getTopLeft(), juce::Colours::white.withAlpha (0.0f), cap.getCentre(), false));
            g.drawRoundedRectangle (cap.reduced (0.5f), 3.0f, 1.0f);
            // Each groove is a dark line with a light one just below it; the offsets leave the
            // middle free for the ivory mark.
            for (auto dy : { -8.0f, -5.0f, 5.0f, 8.0f })
            {
                g.setColour (juce::Colours::black.withAlpha (0.6f));
                g.fillRect (juce::Rectangle<float> (cap.getX() + 3.0f, trackY + dy, cap.getWidth() - 6.0f, 1.0f));
                g.setColour (juce::Colours::white.withAlpha (0.18f));
                g.fillRect (juce::Rectangle<float> (cap.getX() + 3.0f, trackY + dy + 1.0f, cap.getWidth() - 6.0f, 1.0f));
            }
            g.setColour (ivory);
            g.fillRect (juce::Rectangle<float> (cap.getX() + 2.0f, trackY - 1.0f, cap.getWidth() - 4.0f, 2.0f));
        });
    }

    // Nests circles, each derived from the one around it: bezel 34 across, well 27, cap 23.4, ring
    // 14.4. Changing the bezel therefore resizes the rest, but not the glow or the centre dot.
    juce::Image bandSwitch()
    {
        return twoFrames (41, 41, [] (juce::Graphics& g, bool on)
        {
            const juce::Point<float> c (20.0f, 20.0f);
            dropShadow (g, c.translated (0.0f, 1.5f), 17.0f, 3.0f, 0.7f);
            const auto bezel = juce::Rectangle<float> (34.0f, 34.0f).withCentre (c);
            g.setGradientFill (juce::ColourGradient (chromeLight, bezel.getTopLeft(), chromeDark, bezel.getBottomRight(), false));
            g.fillEllipse (bezel);
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            g.drawEllipse (bezel, 0.8f);

            const auto well = bezel.reduced (3.5f);
            g.setColour (juce::Colour (0xff0a0b0c));
            g.fillEllipse (well);

            // The cap sits a little lower when pressed in.
            const auto cap = well.reduced (1.8f).translated (0.0f, on ? 0.6f : 0.0f);
            g.setGradientFill (juce::ColourGradient (on ? juce::Colour (0xff3b3128) : juce::Colour (0xff45494e), cap.getTopLeft(),
                                                     juce::Colour (0xff0f1012), cap.getBottomRight(), false));
            g.fillEllipse (cap);

            // Taken from cap, so the ring and the centre dot follow the 0.6 pixel drop.
            const auto ring = cap.reduced (4.5f);
            if (on)
            {
                juce::ColourGradient glow (lampAmber.withAlpha (0.85f), c, lampOrange.withAlpha (0.0f), c.translated (12.0f, 0.0f), true);
                g.setGradientFill (glow);
                g.fillEllipse (cap);
                g.setColour (juce::Colour (0xffffd27a));
                g.drawEllipse (ring, 2.0f);
                g.setColour (juce::Colour (0xfffff1cc));
                g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f).withCentre (cap.getCentre()));
            }
            else
            {
                g.setColour (juce::Colour (0xff4a3214));
                g.drawEllipse (ring, 2.0f);
                g.setColour (juce::Colours::black.withAlpha (0.5f));
                g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (cap.getCentre()));
            }

            g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (on ? 0.12f : 0.22f), cap.getTopLeft(),
                                                     juce::Colours::white.withAlpha (0.0f), cap.getCentre(), false));
            g.fillEllipse (cap.reduced (1.0f));
        });
    }

    // Draws a plate with two screws and a lever that leans left in the off frame and right in the
    // on frame. Only the lever, its ball and its shadow differ between the two.
    juce::Image leverSwitch()
    {
        // Kept within rows 14 … 39: the two lever switches overlap by 18 rows.
        return twoFrames (53, 53, [] (juce::Graphics& g, bool on)
        {
            const juce::Point<float> c (26.5f, 26.5f);
            const auto plate = juce::Rectangle<float> (40.0f, 20.0f).withCentre (c);
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            // Nothing else reaches as low: 36.5 + 1.5 + 1 = 39, the lower limit named above.
            g.fillRoundedRectangle (plate.translated (0.0f, 1.5f).expanded (1.0f), 4.0f);
            g.setGradientFill (juce::ColourGradient (chromeLight, plate.getTopLeft(), chromeDark, plate.getBottomLeft(), false));
            g.fillRoundedRectangle (plate, 3.5f);
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.drawRoundedRectangle (plate, 3.5f, 0.8f);

            // Painted before the lever so that the ball covers the screw on the side it leans to.
            for (auto x : { plate.getX() + 4.0f, plate.getRight() - 4.0f })
                drawScrew (g, { x, c.y }, 2.2f, 0.6f);

            const auto slot = juce::Rectangle<float> (22.0f, 7.0f).withCentre (c);
            g.setColour (juce::Colour (0xff060708));
            g.fillRoundedRectangle (slot, 3.5f);

            // Bat lever seen from above: it leans toward its end.
            const auto end = c.translated (on ? 12.5f : -12.5f, 0.0f);
            juce::Path shadow;
            shadow.addLineSegment ({ c.translated (1.0f, 2.5f), end.translated (1.5f, 3.0f) }, 7.0f);
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.fillPath (shadow);

            juce::Path bat;
            const auto dir = on ? 1.0f : -1.0f;
            bat.startNewSubPath (c.x, c.y - 3.0f);
            bat.lineTo (end.x, end.y - 4.5f);
            bat.lineTo (end.x, end.y + 4.5f);
            bat.lineTo (c.x, c.y + 3.0f);
            bat.closeSubPath();
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, { c.x, c.y - 4.0f }, juce::Colour (0xff70767c), { c.x, c.y + 4.0f }, false));
            g.fillPath (bat);
            const auto ball = juce::Rectangle<float> (10.0f, 10.0f).withCentre (end.translated (dir * 1.0f, 0.0f));
            g.setGradientFill (juce::ColourGradient (juce::Colours::white, ball.getTopLeft(), juce::Colour (0xff5b6166), ball.getBottomRight(), true));
            g.fillEllipse (ball);
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.drawEllipse (ball, 0.7f);
            g.setColour (juce::Colour (0xff2b2f33));
            g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (c));
        });
    }

    // Works from the outside in: bezel of radius 27, inner ring of 22, jewel of 19, then facets
    // and sparkle. Both frames share this geometry; lit changes colours and strengths and adds the
    // halo.
    juce::Image powerLamp()
    {
        return twoFrames (74, 84, [] (juce::Graphics& g, bool lit)
        {
            const juce::Point<float> c (36.5f, 41.0f);

            if (lit)
            {
                // Painted first so the bezel covers its bright middle. Its radius of 36 spans x
                // 0.5 to 72.5, inside the 74 pixel frame.
                juce::ColourGradient halo (juce::Colour (0xffff5a1a).withAlpha (0.55f), c, juce::Colour (0xffff5a1a).withAlpha (0.0f), c.translated (36.0f, 0.0f), true);
                g.setGradientFill (halo);
                g.fillEllipse (juce::Rectangle<float> (72.0f, 72.0f).withCentre (c));
            }

            dropShadow (g, c.translated (0.0f, 2.0f), 27.0f, 5.0f, 0.7f);

            // Knurled chrome bezel.
            const auto bezel = juce::Rectangle<float> (54.0f, 54.0f).withCentre (c);
            g.setGradientFill (juce::ColourGradient (chromeLight, bezel.getTopLeft(), chromeDark, bezel.getBottomRight(), false));
            g.fillEllipse (bezel);
            for (int i = 0; i < 90; ++i)
            {
                const auto a = 2.0f * pi * (float) i / 90.0f;
                g.setColour (juce::Colours::black.withAlpha (0.3f));
                g.drawLine ({ polar (c, 24.0f, a), polar (c, 27.0f, a) }, 0.8f);
            }
            g.setColour (juce::Colours::black.withAlpha (0.7f));
            g.drawEllipse (bezel, 1.0f);
            const auto inner = bezel.reduced (5.0f);
            // The bezel's colours are swapped here, dark at the upper left, so the ring looks
            // sunk.
            g.setGradientFill (juce::ColourGradient (chromeDark, inner.getTopLeft(), chromeLight, inner.getBottomRight(), false));
            g.fillEllipse (inner);

            // Faceted jewel.
            const auto jewel = inner.reduced (3.0f);
            if (lit)
            {
                juce::ColourGradient fill (juce::Colour (0xfffff0c0), c.translated (-3.0f, -4.0f), juce::Colour (0xffd8300c), c.translated (jewel.getWidth() * 0.5f, 0.0f), true);
                fill.addColour (0.35, juce::Colour (0xffffa040));
                g.setGradientFill (fill);
            }
            else
            {
                juce::ColourGradient fill (juce::Colour (0xff6a1a10), c.translated (-4.0f, -6.0f), juce::Colour (0xff1a0403), c.translated (jewel.getWidth() * 0.5f, 0.0f), true);
                g.setGradientFill (fill);
            }
            g.fillEllipse (jewel);

            for (int i = 0; i < 8; ++i)
            {
                // Facets stand 45 degrees apart and are 0.4 radians, about 23 degrees, wide at the
                // rim, so bare jewel shows between them.
                const auto a = 2.0f * pi * (float) i / 8.0f + 0.2f;
                juce::Path facet;
                facet.startNewSubPath (polar (c, 7.0f, a));
                facet.lineTo (polar (c, jewel.getWidth() * 0.5f - 0.5f, a - 0.2f));
                facet.lineTo (polar (c, jewel.getWidth() * 0.5f - 0.5f, a + 0.2f));
                facet.closeSubPath();
                // Peaks at a = -0.8, toward the upper left, the side where the sparkle sits.
                const auto light = 0.5f + 0.5f * std::cos (a + 0.8f);
                g.setColour ((lit ? juce::Colours::white : juce::Colour (0xffff8060)).withAlpha ((lit ? 0.08f : 0.06f) + 0.14f * light));
                g.fillPath (facet);
            }
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.drawEllipse (jewel, 1.0f);

            const auto sparkle = juce::Rectangle<float> (9.0f, 6.0f).withCentre (c.translated (-6.0f, -7.0f));
            g.setColour (juce::Colours::white.withAlpha (lit ? 0.75f : 0.35f));
            g.fillEllipse (sparkle);
        });
    }

    // A 14 pixel icon placed at 7, 7 sits in the middle of the 28 pixel frame.
    juce::Image saveButton()
    {
        return iconButton (floppyIcon ({ 7.0f, 7.0f, 14.0f, 14.0f }), juce::Colour (0xff5fd06a));
    }

    juce::Image deleteButton()
    {
        return iconButton (crossIcon ({ 14.0f, 14.0f }, 5.5f, 3.0f), juce::Colour (0xffff4a3a));
    }

    // Centred at 13.5 here and at 14.5 in rightButton, so the two mirror each other about the
    // frame's middle at 14, with tips at 8.5 and 19.5 before rounding.
    juce::Image leftButton()
    {
        return iconButton (arrowIcon ({ 13.5f, 14.0f }, 10.0f, 13.0f, true), lampAmber);
    }

    juce::Image rightButton()
    {
        return iconButton (arrowIcon ({ 14.5f, 14.0f }, 10.0f, 13.0f, false), lampAmber);
    }

    // One picture without states; centres at 9 and 28 mirror each other about 18.5, half the
    // width.
    juce::Image presetArrows()
    {
        juce::Image image (juce::Image::ARGB, 37, 17, true);
        juce::Graphics g (image);
        drawIcon (g, arrowIcon ({ 9.0f, 8.0f }, 8.0f, 11.0f, true), juce::Colour (0xfff6f2ea));
        drawIcon (g, arrowIcon ({ 28.0f, 8.0f }, 8.0f, 11.0f, false), juce::Colour (0xfff6f2ea));
        return image;
    }

    // The text box starts 4 pixels after the icon's right edge at 15 and ends at the image's edge.
    // Its height of 18 leaves the last of the 19 rows for the shadow that printText sets one pixel
    // lower.
    juce::Image presetSaveLabel()
    {
        juce::Image image (juce::Image::ARGB, 69, 19, true);
        juce::Graphics g (image);
        drawIcon (g, floppyIcon ({ 2.0f, 2.5f, 13.0f, 13.0f }), juce::Colour (0xfff6f2ea));
        printText (g, "SAVE", { 19.0f, 0.0f, 50.0f, 18.0f }, 11.0f, juce::Colour (0xfff6f2ea), juce::Justification::centredLeft);
        return image;
    }

    // Uses the same text offset, height and size as the SAVE label, so the words line up if the
    // two are stacked; only the box is wider, 62 pixels, for the longer word.
    juce::Image presetDeleteLabel()
    {
        juce::Image image (juce::Image::ARGB, 81, 19, true);
        juce::Graphics g (image);
        drawIcon (g, crossIcon ({ 8.5f, 9.0f }, 4.5f, 2.6f), juce::Colour (0xfff6f2ea));
        printText (g, "DELETE", { 19.0f, 0.0f, 62.0f, 18.0f }, 11.0f, juce::Colour (0xfff6f2ea), juce::Justification::centredLeft);
        return image;
    }
}
