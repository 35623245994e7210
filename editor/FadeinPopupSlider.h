#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A slider that shows its value text in a bubble on its right while the mouse
    is over it. The bubble lives on the slider's top-level component, so it can
    reach outside the slider's parent, and fades in and out over 200 ms.
*/
class FadeinPopupSlider : public juce::Slider
{
public:
    FadeinPopupSlider();
    explicit FadeinPopupSlider (const juce::String& name);
    FadeinPopupSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition);
    ~FadeinPopupSlider() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    /** The value bubble: black with a dark-orange outline and text. */
    class NumberPopup : public juce::BubbleComponent,
                        public juce::Slider::Listener
    {
    public:
        explicit NumberPopup (FadeinPopupSlider& owner);
        ~NumberPopup() override;

        void getContentSize (int& width, int& height) override;
        void paintContent (juce::Graphics&, int width, int height) override;

        void sliderValueChanged (juce::Slider*) override;

    private:
        friend class FadeinPopupSlider;

        // The bubble's own animator: each slider fades independently of the others.
        juce::ComponentAnimator animator;
        FadeinPopupSlider& owner;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NumberPopup)
    };

private:
    NumberPopup popup { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FadeinPopupSlider)
};
