#pragma once

#include "editor/FadeinPopupSlider.h"
#include "editor/FilmStripComponent.h"
#include "editor/FilmStripDisplay.h"
#include "editor/FilmStripLookAndFeel.h"
#include "editor/MeterComponent.h"
#include "editor/PresetBox.h"
#include "editor/PresetLookAndFeel.h"
#include "editor/RetroCircuitSimpleButton.h"
#include "editor/Retrotogglebutton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <vector>

class GuipluginAudioProcessor;

/** The plug-in window: an image panel laid out in a 1100 x 550 design frame
    that scales as a whole by width / 1100. Remembers its size ("sizeRatio")
    in the editor settings file shared by every instance.
*/
class GuipluginAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit GuipluginAudioProcessorEditor (GuipluginAudioProcessor&);
    ~GuipluginAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    struct Placement
    {
        juce::Component& component;
        juce::Rectangle<int> designBounds;
    };

    /** Every placed control with its design bounds, in child order (bottom to top). */
    std::vector<Placement> placements();

    /** The nine switches in child order. */
    std::array<Retrotogglebutton*, 9> switches();

    // Declaration order is destruction order in reverse: the attachments go
    // before the controls they bind, and appProperties (which writes a pending
    // size change) goes first of all.
    juce::Image backgroundImage;
    GuipluginAudioProcessor& audioProcessor;
    PresetBox presetBox;

    FilmStripLookAndFeel freqLookAndFeel;
    FilmStripLookAndFeel qLookAndFeel;
    FilmStripLookAndFeel driveLookAndFeel;
    FilmStripLookAndFeel lowCutLookAndFeel;
    FilmStripLookAndFeel gainLookAndFeel;
    PresetLookAndFeel presetLookAndFeel;

    RetroCircuitSimpleButton saveButton { "Save Button" };
    RetroCircuitSimpleButton deleteButton { "Delete Button" };
    RetroCircuitSimpleButton previousButton { "Previous Preset Button" };
    RetroCircuitSimpleButton nextButton { "Next Preset Button" };

    Retrotogglebutton driveTypeButton { "drivetype Button" };
    Retrotogglebutton prePostButton { "prePost Button" };
    Retrotogglebutton powerButton { "poweR Button" };
    Retrotogglebutton lowBandButton { "lswitcH Button" };
    Retrotogglebutton midBandButton { "mswitcH Button" };
    Retrotogglebutton highBandButton { "hswitcH Button" };
    Retrotogglebutton airBandButton { "aswitcH Button" };
    Retrotogglebutton lowCutButton { "lcutswitcH Button" };
    Retrotogglebutton driveButton { "dswitcH Button" };

    juce::ComboBox oversamplingBox;

    /** knobs[i] controls the parameter "knob" + (i + 1). */
    std::array<std::unique_ptr<FadeinPopupSlider>, 16> knobs;
    std::unique_ptr<FilmStripDisplay> tubeDisplay;

    std::array<std::unique_ptr<SliderAttachment>, 16> sliderAttachments;
    std::array<std::unique_ptr<ButtonAttachment>, 9> buttonAttachments;
    std::unique_ptr<ComboBoxAttachment> oversamplingAttachment;

    // Level widgets over the processor's meter values; built, but not shown.
    FilmStripComponent levelStrip1;
    FilmStripComponent levelStrip2;
    MeterComponent levelMeter1;
    MeterComponent levelMeter2;

    juce::ApplicationProperties appProperties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuipluginAudioProcessorEditor)
};
