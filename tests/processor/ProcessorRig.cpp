/*
 * Takes one processor through the steps a host performs: an optional mono layout, rate and block
 * size, parameter values, preparation, then rendering. Of the methods here only prepare() calls
 * prepareToPlay, so tests set the starting values, call it, and render afterwards.
 */
#include "ProcessorRig.h"

#include "BlockRender.h"
#include "processor/ParameterIds.h"

#include <gtest/gtest.h>

ProcessorRig::ProcessorRig (double rate, int block, int numChannels)
    : sampleRate (rate)
    , blockSize (block)
{
    // Any count other than 1 leaves the processor's default bus layout in place.
    if (numChannels == 1)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        EXPECT_TRUE (processor.setBusesLayout (mono));
    }

    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
}

void ProcessorRig::set (const char* id, float value)
{
    auto* param = processor.getValueTreeState().getParameter (id);
    ASSERT_NE (param, nullptr) << id;
    // The host-facing setter takes a value from 0 to 1, so the real value is mapped through the
    // parameter's own range.
    param->setValueNotifyingHost (param->convertTo0to1 (value));
}

void ProcessorRig::set (Settings settings)
{
    for (const auto& [id, value] : settings)
        set (id, value);
}

void ProcessorRig::setFlat()
{
    set ({ { ParameterIds::lowOn, 0.0f },
           { ParameterIds::midOn, 0.0f },
           { ParameterIds::highOn, 0.0f },
           { ParameterIds::airOn, 0.0f },
           { ParameterIds::lowCutOn, 0.0f },
           { ParameterIds::driveOn, 0.0f } });
}

void ProcessorRig::prepare()
{
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void ProcessorRig::render (Channels& audio)
{
    BlockRender::render (processor, audio, blockSize);
}

std::vector<float> ProcessorRig::renderMono (const std::vector<float>& input)
{
    // Each output channel starts as its own copy of the input.
    Channels audio ((size_t) processor.getTotalNumOutputChannels(), input);
    render (audio);
    return audio.front();
}
