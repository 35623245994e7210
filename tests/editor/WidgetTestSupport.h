#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Helpers for tests that look at what the editor's widgets draw and drive them
// in a real window on the (virtual) X display.
namespace WidgetTestSupport
{

/** A distinct opaque colour per frame index: the red channel carries the index. */
inline juce::Colour frameColour (int frame)
{
    return juce::Colour ((juce::uint8) frame, (juce::uint8) (255 - frame), (juce::uint8) 0x5a);
}

/** A vertical strip of numFrames frames, each filled with frameColour (index). */
inline juce::Image makeFrameStrip (int width, int frameHeight, int numFrames)
{
    juce::Image strip (juce::Image::ARGB, width, frameHeight * numFrames, true);
    juce::Graphics g (strip);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        g.setColour (frameColour (frame));
        g.fillRect (0, frame * frameHeight, width, frameHeight);
    }

    return strip;
}

/** An image whose every pixel has its own colour, so a 1:1 copy can be checked pixel by pixel. */
inline juce::Image makeCoordinateImage (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 3), (juce::uint8) (y), (juce::uint8) (x + y), (juce::uint8) 255));

    return image;
}

/** Paints the component (and its children) into a transparent image of its size. */
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

/** The frame index a frameColour pixel stands for, or -1 where nothing is drawn. */
inline int frameAt (const juce::Image& image, int x, int y)
{
    const auto pixel = image.getPixelAt (x, y);
    return pixel.getAlpha() == 0 ? -1 : (int) pixel.getRed();
}

inline bool isBlank (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

inline bool isBlank (const juce::Image& image)
{
    return isBlank (image, image.getBounds());
}

/** Runs the message loop for the given time, so timers, repaints and animations happen. */
inline void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Runs the message loop until the condition holds or the time is up; true when it held. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        pump (5);
    }

    return true;
}

/** Set as a component's effect, records what the window's peer really painted:
    how often, at which opacity, and the component's own pixels (it stands in
    for whatever effect the component had, such as a drop shadow).
*/
class PaintRecorder : public juce::ImageEffectFilter
{
public:
    void applyEffect (juce::Image& image, juce::Graphics& g, float, float alpha) override
    {
        ++paints;
        lastImage = image.createCopy();
        g.setOpacity (alpha);
        g.drawImageAt (image, 0, 0);
    }

    int paints = 0;
    juce::Image lastImage;
};

/** A plain top-level window on the desktop, as a host gives a plug-in, kept away
    from the display's centre where the pointer of the virtual display rests.
*/
class DesktopWindow : public juce::Component
{
public:
    DesktopWindow (int width, int height)
    {
        setOpaque (true);
        setBounds (10, 10, width, height);
        addToDesktop (0);
        setVisible (true);
        pumpUntil ([this] { return isShowing(); }, 2000);
        pump (50);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
};

/** Sends mouse events to the window that holds the component, the way its peer
    receives them from the windowing system.
*/
class Mouse
{
public:
    static void moveTo (juce::Component& component, juce::Point<int> localPosition)
    {
        send (component, localPosition, juce::ModifierKeys());
    }

    static void moveToCentre (juce::Component& component)
    {
        moveTo (component, component.getLocalBounds().getCentre());
    }

    static void press (juce::Component& component, juce::Point<int> localPosition)
    {
        send (component, localPosition, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
    }

    static void release (juce::Component& component, juce::Point<int> localPosition)
    {
        send (component, localPosition, juce::ModifierKeys());
    }

    static void click (juce::Component& component, juce::Point<int> localPosition)
    {
        moveTo (component, localPosition);
        press (component, localPosition);
        release (component, localPosition);
    }

    /** Moves the pointer onto a spot of the window that holds no component of the test. */
    static void moveToWindowCorner (juce::Component& window)
    {
        send (window, { window.getWidth() - 2, window.getHeight() - 2 }, juce::ModifierKeys());
    }

private:
    static void send (juce::Component& component, juce::Point<int> localPosition, juce::ModifierKeys modifiers)
    {
        auto* topLevel = component.getTopLevelComponent();
        auto* peer = topLevel->getPeer();
        jassert (peer != nullptr);

        juce::ModifierKeys::currentModifiers = modifiers;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                topLevel->getLocalPoint (&component, localPosition).toFloat(),
                                modifiers,
                                juce::MouseInputSource::defaultPressure,
                                juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    }
};

} // namespace WidgetTestSupport
