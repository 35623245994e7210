/*
 * Builds the plug-in window from tables of design-frame bounds and embedded images, binds its
 * controls to the processor's parameters and keeps the window size between sessions. The
 * constructor creates and dresses the controls, attaches them to the state tree and only then sets
 * the size, because that calls resized(), which needs the controls to exist. After that, a change
 * of width stores a new ratio and gives the controls a new scale transform through placements().
 * The tables and control arrays are matched purely by index, so an entry moved in one must move in
 * its partners too.
 */
#include "editor/GuipluginAudioProcessorEditor.h"

#include "processor/GuipluginAudioProcessor.h"
#include "processor/ParameterIds.h"

#include <BinaryData.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double designWidth = 1100.0;
constexpr double designHeight = 550.0;
constexpr double aspectRatio = designWidth / designHeight;
constexpr int framesPerStrip = 129;

constexpr double defaultSizeRatio = 0.75;
const char* const sizeRatioKey = "sizeRatio";

// Indices into knobs, and so into knobControls, knobLooks and sliderAttachments as well. They must
// change with any reordering of those tables.
constexpr int lowCutKnob = 11;
constexpr int heatKnob = 15;

using Bounds = juce::Rectangle<int>;

struct KnobControl
{
    const char* parameterId;
    Bounds designBounds;
};

// knobs[i], in the design frame.
const KnobControl knobControls[] {
    { ParameterIds::lowFreq, { 390, 139, 132, 132 } },
    { ParameterIds::midFreq, { 554, 139, 132, 132 } },
    { ParameterIds::highFreq, { 716, 139, 132, 132 } },
    { ParameterIds::airFreq, { 881, 139, 132, 132 } },
    { ParameterIds::lowGain, { 401, 266, 108, 108 } },
    { ParameterIds::midGain, { 565, 266, 108, 108 } },
    { ParameterIds::highGain, { 727, 266, 108, 108 } },
    { ParameterIds::airGain, { 892, 266, 108, 108 } },
    { ParameterIds::lowQ, { 427, 394, 59, 59 } },
    { ParameterIds::midQ, { 590, 394, 59, 59 } },
    { ParameterIds::highQ, { 753, 394, 59, 59 } },
    { ParameterIds::lowCutFreq, { 862, 412, 174, 50 } },
    { ParameterIds::inputGain, { 82, 360, 59, 59 } },
    { ParameterIds::outputGain, { 192, 360, 59, 59 } },
    { ParameterIds::dryWet, { 302, 360, 59, 59 } },
    { ParameterIds::heat, { 217, 148, 115, 115 } },
};

const Bounds tubeBounds { 60, 209, 141, 142 };
const Bounds presetBoxBounds { 405, 509, 245, 30 };
const Bounds saveBounds { 715, 510, 28, 56 };
const Bounds deleteBounds { 795, 510, 28, 56 };
const Bounds previousBounds { 650, 510, 28, 56 };
const Bounds nextBounds { 670, 510, 28, 56 };
// A width of 40 leaves 40 - 30 = 10 pixels beside the framework's arrow, less than the 14 pixel
// text height, so PresetLookAndFeel draws this box in its compact form. The preset box, 245 wide,
// gets the normal one. Bounds stay in design pixels, so the choice is the same at every window
// size.
const Bounds oversamplingBounds { 995, 515, 40, 21 };
const Bounds levelMeterBounds { 132, 403, 1200, 50 };

struct SwitchArt
{
    const char* imageData;
    int imageSize;
    Bounds designBounds;
};

// In the switches' child order: drive type, pre/post, power, drive, low, mid, high, air, low cut.
const SwitchArt switchArt[] {
    { BinaryData::Corvalen_53x53_switch_png, BinaryData::Corvalen_53x53_switch_pngSize, { 245, 253, 53, 53 } },
    { BinaryData::Corvalen_53x53_switch_png, BinaryData::Corvalen_53x53_switch_pngSize, { 245, 288, 53, 53 } },
    { BinaryData::Corvalen_73x83_lamp_png, BinaryData::Corvalen_73x83_lamp_pngSize, { 94, 118, 73, 83 } },
    { BinaryData::Corvalen_40x40_band_png, BinaryData::Corvalen_40x40_band_pngSize, { 196, 115, 40, 40 } },
    { BinaryData::Corvalen_40x40_band_png, BinaryData::Corvalen_40x40_band_pngSize, { 385, 115, 40, 40 } },
    { BinaryData::Corvalen_40x40_band_png, BinaryData::Corvalen_40x40_band_pngSize, { 548, 115, 40, 40 } },
    { BinaryData::Corvalen_40x40_band_png, BinaryData::Corvalen_40x40_band_pngSize, { 711, 115, 40, 40 } },
    { BinaryData::Corvalen_40x40_band_png, BinaryData::Corvalen_40x40_band_pngSize, { 876, 115, 40, 40 } },
    { BinaryData::Corvalen_40x40_band_png, BinaryData::Corvalen_40x40_band_pngSize, { 876, 393, 40, 40 } },
};

juce::Image decode (const char* data, int size)
{
    // The cache finds an image by the address of its data, so asking again for one it still holds,
    // as the six band switches and paint() do, returns the shared image without unpacking it a
    // second time.
    return juce::ImageCache::getFromMemory (data, size);
}

juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Corvalen";
    options.filenameSuffix = "settings";
    options.folderName = {};
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    return options;
}

/** Only an edited settings file holds a factor that gives no usable window size. */
bool isUsableSizeRatio (double ratio)
{
    // Not-a-number and infinity fail the first test, and text that is no number reads as 0 and
    // fails the second. The third keeps the rounded width within int: 2147483647 / 1100 puts the
    // limit near 1.95 million.
    return std::isfinite (ratio) && ratio > 0.0 && designWidth * ratio <= (double) std::numeric_limits<int>::max();
}
} // namespace

// Each meter pointer covers two consecutive levels, so levelMeter1 reads slots 1-2 and 3-4,
// levelMeter2 reads 5-6 and 7-8, and both strips read slot 0. meterLevels therefore needs at least
// nine entries, and the processor must outlive the editor.
GuipluginAudioProcessorEditor::GuipluginAudioProcessorEditor (GuipluginAudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , audioProcessor (p)
    , presetBox (p.getPresetManager())
    , levelStrip1 (&p.meterLevels[0], 1.0f)
    , levelStrip2 (&p.meterLevels[0], 1.0f)
    , levelMeter1 (&p.meterLevels[1], &p.meterLevels[3])
    , levelMeter2 (&p.meterLevels[5], &p.meterLevels[7])
{
    freqLookAndFeel.filmStrip.setImage (decode (BinaryData::Corvalen_freq_132x132_129_png, BinaryData::Corvalen_freq_132x132_129_pngSize), framesPerStrip);
    qLookAndFeel.filmStrip.setImage (decode (BinaryData::Q_knob_59x59_129_png, BinaryData::Q_knob_59x59_129_pngSize), framesPerStrip);
    driveLookAndFeel.filmStrip.setImage (decode (BinaryData::drive_knob_115x115_129_png, BinaryData::drive_knob_115x115_129_pngSize), framesPerStrip);
    lowCutLookAndFeel.filmStrip.setImage (decode (BinaryData::lowcut_slider_174x50_129_png, BinaryData::lowcut_slider_174x50_129_pngSize), framesPerStrip);
    gainLookAndFeel.filmStrip.setImage (decode (BinaryData::Corvalen_gain_108x108_129_png, BinaryData::Corvalen_gain_108x108_129_pngSize), framesPerStrip);

    // Parallel to knobControls: the look at i must hold a strip drawn for the bounds at i. Input,
    // output and dry/wet (12 to 14) borrow the Q strip because they are 59 x 59 as well.
    const std::array<FilmStripLookAndFeel*, 16> knobLooks {
        &freqLookAndFeel, &freqLookAndFeel, &freqLookAndFeel, &freqLookAndFeel,
        &gainLookAndFeel, &gainLookAndFeel, &gainLookAndFeel, &gainLookAndFeel,
        &qLookAndFeel, &qLookAndFeel, &qLookAndFeel,
        &lowCutLookAndFeel,
        &qLookAndFeel, &qLookAndFeel, &qLookAndFeel,
        &driveLookAndFeel
    };

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto style = i == lowCutKnob ? juce::Slider::LinearHorizontal : juce::Slider::RotaryVerticalDrag;
        knobs[i] = std::make_unique<FadeinPopupSlider> (style, juce::Slider::NoTextBox);
        addAndMakeVisible (*knobs[i]);
        knobs[i]->setLookAndFeel (knobLooks[i]);
    }

    tubeDisplay = std::make_unique<FilmStripDisplay> (decode (BinaryData::tube_glow_141x142_129_png, BinaryData::tube_glow_141x142_129_pngSize), framesPerStrip);
    addAndMakeVisible (*tubeDisplay);

    addAndMakeVisible (presetBox);
    presetBox.setLookAndFeel (&presetLookAndFeel);

    struct PushButton
    {
        RetroCircuitSimpleButton& button;
        juce::Image image;
        void (PresetBox::*action)();
    };

    const PushButton pushButtons[] {
        { saveButton, decode (BinaryData::btn_save_png, BinaryData::btn_save_pngSize), &PresetBox::savePreset },
        { deleteButton, decode (BinaryData::btn_delete_png, BinaryData::btn_delete_pngSize), &PresetBox::deletePreset },
        { previousButton, decode (BinaryData::btn_left_png, BinaryData::btn_left_pngSize), &PresetBox::previousPreset },
        { nextButton, decode (BinaryData::btn_right_png, BinaryData::btn_right_pngSize), &PresetBox::nextPreset },
    };

    for (const auto& push : pushButtons)
    {
        push.button.image = push.image;
        // The member pointer is copied into the callback because pushButtons is local and gone by
        // the time a button is clicked.
        push.button.onClick = [this, action = push.action]
        { (presetBox.*action)(); };
        addAndMakeVisible (push.button);
    }

    const auto switchButtons = switches();

    for (size_t i = 0; i < switchButtons.size(); ++i)
    {
        // switchArt has to follow the order of switches(); a mismatch still compiles but puts the
        // wrong picture on a switch.
        switchButtons[i]->image = decode (switchArt[i].imageData, switchArt[i].imageSize);
        addAndMakeVisible (*switchButtons[i]);
    }

    // Ids start at 1 because a combo box reserves 0 for no selection. The items must be in place
    // before the attachment below is made, since it turns the parameter into an index using the
    // item count: with three items, a normalised 0.5 selects index 1.
    oversamplingBox.addItemList (audioProcessor.oversamplingChoices, 1);
    addAndMakeVisible (oversamplingBox);
    oversamplingBox.setLookAndFeel (&presetLookAndFeel);

    // Creating an attachment gives the slider its parameter's range and current value, so every
    // slider must exist by now.
    for (size_t i = 0; i < knobs.size(); ++i)
        sliderAttachments[i] = std::make_unique<SliderAttachment> (audioProcessor.getValueTreeState(), knobControls[i].parameterId, *knobs[i]);

    // The tube follows the Heat knob's own value, over the range its attachment gave it.
    auto& heat = *knobs[heatKnob];
    // Read any earlier, this would be the slider's default range of 0 to 10 instead of the
    // parameter's.
    tubeDisplay->range = juce::NormalisableRange<float> ((float) heat.getRange().getStart(), (float) heat.getRange().getEnd());
    // Both now share one value source, so dragging and automation reach the tube without a
    // listener here.
    tubeDisplay->value.referTo (heat.getValueObject());

    // This order differs from switches(): entry 3 is the low band here but drive there. That is
    // harmless because each pair names its own button, but the count must stay equal to
    // buttonAttachments.
    const std::pair<const char*, Retrotogglebutton*> switchParameters[] {
        { ParameterIds::driveType, &driveTypeButton },
        { ParameterIds::prePost, &prePostButton },
        { ParameterIds::power, &powerButton },
        { ParameterIds::lowOn, &lowBandButton },
        { ParameterIds::midOn, &midBandButton },
        { ParameterIds::highOn, &highBandButton },
        { ParameterIds::airOn, &airBandButton },
        { ParameterIds::lowCutOn, &lowCutButton },
        { ParameterIds::driveOn, &driveButton },
    };

    for (size_t i = 0; i < buttonAttachments.size(); ++i)
        buttonAttachments[i] = std::make_unique<ButtonAttachment> (audioProcessor.getValueTreeState(), switchParameters[i].first, *switchParameters[i].second);

    oversamplingAttachment = std::make_unique<ComboBoxAttachment> (audioProcessor.getValueTreeState(), ParameterIds::oversampling, oversamplingBox);

    // Has to come before the first getCommonSettings(), both the one below and the one in
    // resized().
    appProperties.setStorageParameters (settingsOptions());

    if (auto* sizeLimits = getConstrainer())
    {
        // The limits have the same 2:1 shape as the fixed ratio and stand for factors 0.5 (550 /
        // 1100) and 1.5 (1650 / 1100).
        sizeLimits->setFixedAspectRatio (aspectRatio);
        sizeLimits->setSizeLimits (550, 275, 1650, 825);
    }

    auto ratio = defaultSizeRatio;

    // With true, the per-user settings are returned when the common file cannot be written.
    if (auto* settings = appProperties.getCommonSettings (true))
        ratio = settings->getDoubleValue (sizeRatioKey, defaultSizeRatio);

    if (! isUsableSizeRatio (ratio))
        ratio = defaultSizeRatio;

    setResizable (true, true);

    // Rounded, not truncated: a stored factor a hair below width / 1100 must
    // still give that width back. The height follows the width as the 2:1
    // constrainer makes it, so a window reopens at exactly the size it was left at.
    const auto width = juce::roundToInt (designWidth * ratio);
    // Kept last: this runs resized() at once, which dereferences the knobs and the tube and writes
    // to the settings. The default 0.75 gives a width of 825.
    setSize (width, juce::roundToInt (width / aspectRatio));
}

// The body runs before any member is destroyed, so the controls and the looks they refer to all
// still exist while the pointers are cleared.
GuipluginAudioProcessorEditor::~GuipluginAudioProcessorEditor()
{
    // presetBox outlives the look-and-feel members, so nothing may point at them past this.
    for (auto& knob : knobs)
        knob->setLookAndFeel (nullptr);

    tubeDisplay->setLookAndFeel (nullptr);
    presetBox.setLookAndFeel (nullptr);

    for (auto* button : switches())
        button->setLookAndFeel (nullptr);

    oversamplingBox.setLookAndFeel (nullptr);
}

void GuipluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xFF323E44));
    // drawImage() applies the current colour's opacity, so an opaque colour is needed for the
    // background to show at full strength.
    g.setColour (juce::Colours::black);

    // Holding the image in a member keeps the cache from dropping it between paints.
    backgroundImage = decode (BinaryData::Corvalen_1100x550BG_png, BinaryData::Corvalen_1100x550BG_pngSize);
    g.drawImage (backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, (int) designWidth, (int) designHeight, false);
}

void GuipluginAudioProcessorEditor::resized()
{
    // Width alone sets the scale. At 825 it is 0.75, so the first knob's { 390, 139, 132, 132 }
    // appears at 292.5, 104.25 with a size of 99.
    const auto scale = (float) getWidth() / (float) designWidth;

    // In double precision: the single-precision factor reads back a little
    // small for about half of all widths.
    if (auto* settings = appProperties.getCommonSettings (true))
        settings->setValue (sizeRatioKey, getWidth() / designWidth);

    // Each control keeps its design bounds and draws in design pixels; the
    // transform alone makes it follow the window size.
    const auto transform = juce::AffineTransform::scale (scale);

    for (auto& placement : placements())
    {
        // After the first pass these bounds no longer change, so a window resize alters only the
        // transform and does not lay out the controls' insides again.
        placement.component.setBounds (placement.designBounds);
        placement.component.setTransform (transform);
    }
}

std::array<Retrotogglebutton*, 9> GuipluginAudioProcessorEditor::switches()
{
    return { &driveTypeButton, &prePostButton, &powerButton, &driveButton,
             &lowBandButton, &midBandButton, &highBandButton, &airBandButton, &lowCutButton };
}

// The entries refer to the controls without owning them, and knobs and tubeDisplay must already be
// filled. The list is built afresh for each call and is meant for immediate use.
std::vector<GuipluginAudioProcessorEditor::Placement> GuipluginAudioProcessorEditor::placements()
{
    std::vector<Placement> result;

    for (size_t i = 0; i < knobs.size(); ++i)
        result.push_back ({ *knobs[i], knobControls[i].designBounds });

    result.push_back ({ *tubeDisplay, tubeBounds });
    result.push_back ({ presetBox, presetBoxBounds });
    result.push_back ({ saveButton, saveBounds });
    result.push_back ({ deleteButton, deleteBounds });
    result.push_back ({ previousButton, previousBounds });
    result.push_back ({ nextButton, nextBounds });

    const auto switchButtons = switches();

    for (size_t i = 0; i < switchButtons.size(); ++i)
        result.push_back ({ *switchButtons[i], switchArt[i].designBounds });

    // No child and shows nothing, but is placed like the controls all the same.
    result.push_back ({ levelMeter2, levelMeterBounds });
    result.push_back ({ oversamplingBox, oversamplingBounds });

    return result;
}
