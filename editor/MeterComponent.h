#pragma once

#include "editor/FilmStripComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

/** Watches two channels of two levels each and, at 30 Hz, shows a channel's
    clip lamp while either of its levels is above full scale (1.0). Its parts are
    neither children nor placed, so on its own it paints nothing.
*/
class MeterComponent : public juce::Component,
                       public juce::Timer
{
public:
    /** Each pointer addresses two consecutive levels of one channel; not owned. */
    MeterComponent (const std::atomic<float>* levelsA, const std::atomic<float>* levelsB);
    ~MeterComponent() override;

    void resized() override;
    void timerCallback() override;

    const std::atomic<float>* levelsA;
    const std::atomic<float>* levelsB;
    juce::ImageComponent clipLampA;
    juce::ImageComponent clipLampB;
    FilmStripComponent stripA0;
    FilmStripComponent stripB0;
    FilmStripComponent stripA1;
    FilmStripComponent stripB1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterComponent)
};
