#pragma once

#include "editor/FilmStripImage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** Shows, at a fixed opacity, the film-strip frame for a level that the audio
    thread stores (0 … 1 over the first … last frame). Once given a strip it
    repaints at 30 Hz.
*/
class FilmStripComponent : public juce::Component,
                           public juce::Timer
{
public:
    /** source is not owned and must outlive the component. */
    FilmStripComponent (const std::atomic<float>* source, float opacity);
    ~FilmStripComponent() override;

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    /** Replaces the strip and (re)starts the 30 Hz repaint timer. */
    void setFilmStrip (juce::Image image, int numFrames);

private:
    const std::atomic<float>* source;
    FilmStripImage filmStrip;
    float opacity;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmStripComponent)
};
