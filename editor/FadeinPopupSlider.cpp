/*
 * Shows and hides a value bubble as the mouse enters and leaves the slider. The bubble is a child
 * of the top-level component only in between, and it listens to the slider so that a value change
 * repaints it with the current text.
 */
#include "editor/FadeinPopupSlider.h"

namespace
{
constexpr int fadeMilliseconds = 200;
constexpr int distanceFromSlider = 15;
constexpr int arrowLength = 10;
constexpr int contentWidth = 50;
constexpr int contentHeight = 20;
} // namespace

FadeinPopupSlider::FadeinPopupSlider() = default;

FadeinPopupSlider::FadeinPopupSlider (const juce::String& name)
    : juce::Slider (name)
{
}

FadeinPopupSlider::FadeinPopupSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition)
    : juce::Slider (style, textBoxPosition)
{
}

FadeinPopupSlider::~FadeinPopupSlider() = default;

void FadeinPopupSlider::mouseEnter (const juce::MouseEvent&)
{
    auto* topLevel = getTopLevelComponent();
    // Added first and still hidden, as setPosition works in the parent's coordinates; fadeIn then
    // makes it visible.
    topLevel->addChildComponent (popup, -1);
    popup.setPosition (this, distanceFromSlider, arrowLength);
    popup.animator.fadeIn (&popup, fadeMilliseconds);
}

void FadeinPopupSlider::mouseExit (const juce::MouseEvent&)
{
    // fadeOut animates a snapshot and hides the bubble itself at once, so the bubble can be
    // removed while the fade runs, but not before it starts.
    popup.animator.fadeOut (&popup, fadeMilliseconds);
    getTopLevelComponent()->removeChildComponent (&popup);
}

//==============================================================================
FadeinPopupSlider::NumberPopup::NumberPopup (FadeinPopupSlider& ownerToFollow)
    : owner (ownerToFollow)
{
    setColour (juce::BubbleComponent::backgroundColourId, juce::Colours::black);
    setColour (juce::BubbleComponent::outlineColourId, juce::Colours::darkorange);
    setAllowedPlacement (juce::BubbleComponent::right);
    owner.addListener (this);
}

FadeinPopupSlider::NumberPopup::~NumberPopup()
{
    // popup is a member of the slider, so this runs before the juce::Slider base is destroyed and
    // its listener list still exists.
    owner.removeListener (this);
}

void FadeinPopupSlider::NumberPopup::getContentSize (int& width, int& height)
{
    width = contentWidth;
    height = contentHeight;
}

void FadeinPopupSlider::NumberPopup::paintContent (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::darkorange);
    g.drawFittedText (owner.getTextFromValue (owner.getValue()),
                      0, 0, width, height,
                      juce::Justification::centred, 1, 0.0f);
}

void FadeinPopupSlider::NumberPopup::sliderValueChanged (juce::Slider*)
{
    repaint();
}
