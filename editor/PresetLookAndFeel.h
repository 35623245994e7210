#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the editor's combo boxes: no box outline or fill, text in the
    embedded Vogie font, and drop-down menus as white text on black with a grey
    highlight bar.
*/
class PresetLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetLookAndFeel();
    ~PresetLookAndFeel() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;

    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    juce::Font getComboBoxFont (juce::ComboBox&) override;

    /** Boxes too narrow for the framework's layout (the oversampling box) get a
        small arrow at their right edge and the rest for their text; wider boxes
        keep the framework's drawing exactly.
    */
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    /** True when the framework's layout would leave the box less text room than one line is high. */
    static bool isCompact (const juce::ComboBox&);

    /** A rounded rectangle of cornerSize, or a plain one while cornerSize is 0. */
    void fillBox (juce::Graphics&, juce::Rectangle<float> box) const;

    float cornerSize = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLookAndFeel)
};
