// Renders every image resource of the plug-in into the given resources folder
// and, when a second folder is given, previews of the panel with the controls
// drawn at their design bounds, read back from the written files.

#include "ArtworkStyle.h"
#include "ControlArtwork.h"
#include "DesignLayout.h"
#include "PanelArtwork.h"

#include <iostream>

namespace
{
// Deletes the target first because juce::FileOutputStream opens an existing file with its position
// at the end, so a rewrite would otherwise append a second PNG after the old bytes. Returns false
// if the stream fails to open or the encoder fails.
bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    // The order matters: the encoder only runs once the stream has reported that it opened.
    const auto ok = out.openedOk() && png.writeImageToStream (image, out);
    std::cout << file.getFileName() << ": " << image.getWidth() << " x " << image.getHeight() << (ok ? "" : "  FAILED") << "\n";
    return ok;
}

// Renders and writes the images one after another, carrying on past a failure so that one run
// reports each file's outcome. The result is true only if all of them were written.
bool renderResources (const juce::File& folder)
{
    // These names are the link to the previews, since composite and stripSheet load the files by
    // the same strings. A renamed entry has to be renamed there too. A size in a name is not
    // always the frame size: the 40x40 band file holds 41 x 41 frames.
    const std::pair<const char*, std::function<juce::Image()>> images[] {
        { "Corvalen_1100x550BG.png", PanelArtwork::background },
        { "Corvalen_freq_132x132_129.png", ControlArtwork::frequencyKnob },
        { "Corvalen_gain_108x108_129.png", ControlArtwork::gainKnob },
        { "tube_glow_141x142_129.png", ControlArtwork::tubeGlow },
        { "main_knob_97x97_129.png", ControlArtwork::mainKnob },
        { "drive_knob_115x115_129.png", ControlArtwork::driveKnob },
        { "Q_knob_59x59_129.png", ControlArtwork::qKnob },
        { "lowcut_slider_174x50_129.png", ControlArtwork::lowCutSlider },
        { "Corvalen_36x17_preset.png", ControlArtwork::presetArrows },
        { "Corvalen_40x40_band.png", ControlArtwork::bandSwitch },
        { "Corvalen_53x53_switch.png", ControlArtwork::leverSwitch },
        { "Corvalen_68x18_preset_save.png", ControlArtwork::presetSaveLabel },
        { "Corvalen_73x83_lamp.png", ControlArtwork::powerLamp },
        { "Corvalen_80x18_preset_delete.png", ControlArtwork::presetDeleteLabel },
        { "btn_delete.png", ControlArtwork::deleteButton },
        { "btn_left.png", ControlArtwork::leftButton },
        { "btn_right.png", ControlArtwork::rightButton },
        { "btn_save.png", ControlArtwork::saveButton },
    };

    auto ok = true;
    // writePng stands to the left of the && so that it still runs after an earlier failure; with
    // ok first, the remaining images would be skipped.
    for (auto& [name, render] : images)
        ok = writePng (render(), folder.getChildFile (name)) && ok;
    return ok;
}

// A file that is absent or can't be decoded gives a null Image, whose width and height are 0.
juce::Image load (const juce::File& folder, const char* name)
{
    return juce::ImageFileFormat::loadFrom (folder.getChildFile (name));
}

// Cuts one frame out of a vertical strip and scales it to the destination. Frame 64 of the
// 132-pixel strip starts at source row 64 * 132 = 8448. The frame must lie in 0 to numFrames - 1,
// or the source rectangle falls outside the strip.
void drawFrame (juce::Graphics& g, const juce::Image& strip, int numFrames, int frame, juce::Rectangle<int> destination)
{
    const auto frameHeight = strip.getHeight() / numFrames;
    g.drawImage (strip, destination.getX(), destination.getY(), destination.getWidth(), destination.getHeight(),
                 0, frame * frameHeight, strip.getWidth(), frameHeight);
}

/** A two-frame switch shows its frame at natural size, clipped to its bounds. */
void drawSwitch (juce::Graphics& g, const juce::Image& image, bool on, juce::Rectangle<int> bounds)
{
    // Clip regions can only shrink, so the saved state has to bring the full clip back for the
    // controls drawn afterwards.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (bounds);
    // The natural size is kept instead of scaling to the bounds: a 41-pixel frame in a 40-pixel
    // box loses its last row and column to the clip.
    const auto frameHeight = image.getHeight() / 2;
    g.drawImage (image, bounds.getX(), bounds.getY(), image.getWidth(), frameHeight, 0, on ? frameHeight : 0, image.getWidth(), frameHeight);
}

/** A combo box's text and arrow as the plug-in's look-and-feel draws them:
    the framework's layout, or for a box too narrow for it a small arrow in
    the last 11 pixels and the text two pixels in.
*/
void drawComboText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> bounds)
{
    // True for boxes under 44 pixels wide. The 245-pixel preset box takes the wide layout, the
    // 40-pixel oversampling box the narrow one.
    const auto narrow = bounds.getWidth() - 30 < 14;
    g.setColour (juce::Colours::white);
    g.setFont (ArtworkStyle::font (14.0f));
    // The narrow layout leaves 40 - 3 - 11 = 26 pixels for the text, where the wide one would
    // leave only 4.
    const auto textArea = narrow ? bounds.withTrimmedLeft (3).withTrimmedRight (11) : bounds.withTrimmedLeft (6).withTrimmedRight (30);
    g.drawText (text, textArea, juce::Justification::centredLeft, true);

    juce::Path arrow;
    if (narrow)
    {
        const auto centre = juce::Rectangle<float> ((float) bounds.getRight() - 11.0f, (float) bounds.getY(), 11.0f, (float) bounds.getHeight()).getCentre();
        arrow.startNewSubPath (centre.x - 3.5f, centre.y - 2.0f);
        arrow.lineTo (centre.x, centre.y + 2.0f);
        arrow.lineTo (centre.x + 3.5f, centre.y - 2.0f);
    }
    else
    {
        // The zone is 20 pixels wide and ends 10 short of the right edge. For the preset box,
        // which ends at 650, it spans 620 to 640, with the arrow from 623 to 637 and its tip at
        // 630.
        const auto arrowZone = juce::Rectangle<float> ((float) bounds.getRight() - 30.0f, (float) bounds.getY(), 20.0f, (float) bounds.getHeight());
        arrow.startNewSubPath (arrowZone.getX() + 3.0f, arrowZone.getCentreY() - 2.0f);
        arrow.lineTo (arrowZone.getCentreX(), arrowZone.getCentreY() + 3.0f);
        arrow.lineTo (arrowZone.getRight() - 3.0f, arrowZone.getCentreY() - 2.0f);
    }
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));
}

/** The editor's view with every control at its design bounds; frameFor picks each strip's frame. */
juce::Image composite (const juce::File& resources, const std::function<int (int)>& frameFor, bool switchesOn)
{
    using namespace DesignLayout;
    juce::Image view (juce::Image::ARGB, 1100, 550, true);
    juce::Graphics g (view);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.fillAll (juce::Colour (0xff323e44));
    g.drawImageAt (load (resources, "Corvalen_1100x550BG.png"), 0, 0);

    const auto freq = load (resources, "Corvalen_freq_132x132_129.png");
    const auto gain = load (resources, "Corvalen_gain_108x108_129.png");
    const auto q = load (resources, "Q_knob_59x59_129.png");
    const auto drive = load (resources, "drive_knob_115x115_129.png");
    const auto lowCut = load (resources, "lowcut_slider_174x50_129.png");
    const auto tube = load (resources, "tube_glow_141x142_129.png");
    const auto band = load (resources, "Corvalen_40x40_band.png");
    const auto lever = load (resources, "Corvalen_53x53_switch.png");
    const auto lamp = load (resources, "Corvalen_73x83_lamp.png");
    constexpr int n = ControlArtwork::stripFrames;

    // Running index handed to frameFor: 0-3 frequency, 4-7 gain, 8-10 Q, 11 low cut, 12-14 input,
    // output and mix, 15 heat. Reordering the blocks below changes which frame each control shows
    // in the varied preview.
    int control = 0;
    for (auto& box : frequencyKnobs)
        drawFrame (g, freq, n, frameFor (control++), box);
    for (auto& box : gainKnobs)
        drawFrame (g, gain, n, frameFor (control++), box);
    for (auto& box : qKnobs)
        drawFrame (g, q, n, frameFor (control++), box);
    drawFrame (g, lowCut, n, frameFor (control++), lowCutDrawnArea());
    for (auto& box : { inputKnob, outputKnob, mixKnob })
        drawFrame (g, q, n, frameFor (control++), box);
    // Asked for once and used twice, so that the glow matches the heat knob and the two share a
    // single control index.
    const auto heatFrame = frameFor (control++);
    drawFrame (g, drive, n, heatFrame, heatKnob);
    drawFrame (g, tube, n, heatFrame, tubeDisplay);

    drawComboText (g, "Default", presetBox);
    for (auto [file, box] : { std::pair { "btn_save.png", saveButton }, std::pair { "btn_delete.png", deleteButton },
                              std::pair { "btn_left.png", previousButton }, std::pair { "btn_right.png", nextButton } })
    {
        const auto image = load (resources, file);
        // The button boxes are 56 high but the image goes into their upper 28 rows only. The
        // source is the upper half of the file, which is the first, white frame.
        g.drawImage (image, box.getX(), box.getY(), box.getWidth(), box.getHeight() / 2, 0, 0, image.getWidth(), image.getHeight() / 2);
    }

    drawSwitch (g, lever, switchesOn, driveTypeSwitch);
    // Driven opposite to the drive type lever, so each preview shows both lever positions.
    drawSwitch (g, lever, ! switchesOn, prePostSwitch);
    // Also lit when the first knob is off frame 0. The varied preview, where control 0 gets frame
    // 20, has a lit lamp despite its switches being off; the minimum preview has a dark one.
    drawSwitch (g, lamp, switchesOn || frameFor (0) != 0, powerLamp);
    drawSwitch (g, band, switchesOn, driveSwitch);
    // With the switches off, bands 0 and 2 are still lit, so both switch frames appear side by
    // side.
    for (int i = 0; i < 4; ++i)
        drawSwitch (g, band, switchesOn || i % 2 == 0, bandSwitches[i]);
    drawSwitch (g, band, switchesOn, lowCutSwitch);
    drawComboText (g, "2x", oversamplingBox);
    return view;
}

// Resamples into a new image with rounded dimensions: 1100 x 550 at 0.5 becomes 550 x 275.
juce::Image scaled (const juce::Image& image, float factor)
{
    juce::Image result (juce::Image::ARGB, juce::roundToInt ((float) image.getWidth() * factor), juce::roundToInt ((float) image.getHeight() * factor), true);
    juce::Graphics g (result);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (image, juce::AffineTransform::scale (factor));
    return result;
}

/** Frames 0, 64 and 128 of every strip side by side, twice their size. */
juce::Image stripSheet (const juce::File& resources)
{
    const char* strips[] { "Corvalen_freq_132x132_129.png", "Corvalen_gain_108x108_129.png", "drive_knob_115x115_129.png",
                           "Q_knob_59x59_129.png", "main_knob_97x97_129.png", "tube_glow_141x142_129.png", "lowcut_slider_174x50_129.png" };
    // Three columns by seven rows, one row per entry in strips, so another strip needs a taller
    // sheet. Cells fit the largest doubled frames with their 10-pixel offset: 174 * 2 + 10 = 358
    // of 360 across, 142 * 2 + 10 = 294 of 300 down.
    juce::Image sheet (juce::Image::ARGB, 3 * 360, 7 * 300, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff262c2f));
    int row = 0;
    for (auto name : strips)
    {
        const auto strip = load (resources, name);
        const auto frameHeight = strip.getHeight() / ControlArtwork::stripFrames;
        for (int column = 0; column < 3; ++column)
            drawFrame (g, strip, ControlArtwork::stripFrames, column * 64,
                       { column * 360 + 10, row * 300 + 10, strip.getWidth() * 2, frameHeight * 2 });
        ++row;
    }
    return sheet;
}

// Needs the resource files on disk, as the previews are built from them. A preview that can't be
// written shows up in the printed lines but does not alter the exit code.
void writePreviews (const juce::File& resources, const juce::File& folder)
{
    folder.createDirectory();
    // Spreads the controls over different frames: control 0 gets 20, control 1 gets 57, control 2
    // gets 94 and control 3 gets 131 % 129 = 2. The modulo keeps the result within the strip's 0
    // to 128.
    const auto varied = composite (
        resources, [] (int control)
        { return (control * 37 + 20) % 129; },
        false);
    writePng (varied, folder.getChildFile ("composite.png"));
    writePng (scaled (varied, 0.5f), folder.getChildFile ("composite_half.png"));
    writePng (composite (
                  resources, [] (int)
                  { return 0; },
                  false),
              folder.getChildFile ("composite_min.png"));
    writePng (composite (
                  resources, [] (int)
                  { return 64; },
                  true),
              folder.getChildFile ("composite_centre.png"));
    writePng (composite (
                  resources, [] (int)
                  { return 128; },
                  true),
              folder.getChildFile ("composite_max.png"));
    writePng (stripSheet (resources), folder.getChildFile ("strips_0_64_128.png"));
}
} // namespace

// Exit codes are 2 for missing arguments, 1 when a resource could not be written and 0 otherwise.
int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: corvalen_artwork <resources-folder> [preview-folder]\n";
        return 2;
    }

    // Relative paths resolve against the working directory; an absolute path is taken as it is.
    const auto resources = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    // Has to come before the first render, because the panel measures and prints its lettering
    // with ArtworkStyle's fonts.
    ArtworkStyle::loadFont (resources.getChildFile ("Vogie-SemiBoldExpanded.ttf"));

    // Stops before the previews, which would otherwise read back an incomplete set of files.
    if (! renderResources (resources))
        return 1;

    if (argc > 2)
        writePreviews (resources, juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));

    return 0;
}
