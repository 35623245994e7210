#pragma once

// Block-by-block rendering through any processor, shared by the unit and host-side tests.

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace BlockRender
{
using Channels = std::vector<std::vector<float>>;

/** Processes the channels in place in blocks of blockSize (the last one may be shorter). */
inline void render (juce::AudioProcessor& processor, Channels& audio, int blockSize)
{
    const auto numChannels = (int) audio.size();
    const auto length = (int) audio.front().size();
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < length; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, length - start);
        buffer.setSize (numChannels, n, false, false, true);

        for (int ch = 0; ch < numChannels; ++ch)
            buffer.copyFrom (ch, 0, audio[(size_t) ch].data() + start, n);

        processor.processBlock (buffer, midi);

        for (int ch = 0; ch < numChannels; ++ch)
            std::copy_n (buffer.getReadPointer (ch), n, audio[(size_t) ch].data() + start);
    }
}
} // namespace BlockRender
