/*
 * Tabulates bus layouts with the expected verdict; layout() builds the request and description()
 * labels it.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Main-bus layouts a host may ask for, and whether Corvalen accepts each. */
struct BusLayoutCase
{
    juce::AudioChannelSet in, out;
    bool accepted;

    /* Exactly one bus each way, so no case covers a sidechain. */
    juce::AudioProcessor::BusesLayout layout() const
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    }

    std::string description() const
    {
        return (in.getDescription() + " -> " + out.getDescription()).toStdString();
    }
};

inline std::vector<BusLayoutCase> busLayoutCases()
{
    using Set = juce::AudioChannelSet;
    /* Accepted rows have equal sides that are mono or stereo; the 5.1 and LCR rows show that equal
       sides alone do not suffice. */
    return {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::createLCR(), Set::createLCR(), false },
    };
}
