#pragma once

#include "processor/GuipluginAudioProcessor.h"

#include <utility>
#include <vector>

/** A processor prepared the way a host prepares it, with parameters set by ID in
    real units and audio rendered block by block.
*/
struct ProcessorRig
{
    using Channels = std::vector<std::vector<float>>; // one vector per channel
    using Settings = std::vector<std::pair<const char*, float>>;

    explicit ProcessorRig (double sampleRate = 48000.0, int blockSize = 512, int numChannels = 2);

    /** Sets a parameter to a real (not normalised) value, as the host would. */
    void set (const char* id, float value);
    void set (Settings settings);

    /** Everything that colours the sound off: bands, low cut and drive. */
    void setFlat();

    /** The host's activation: rate and block size, then prepareToPlay. */
    void prepare();

    /** Processes the channels in place in blocks of blockSize. */
    void render (Channels& audio);

    /** One channel fed to every input, the first output channel returned. */
    std::vector<float> renderMono (const std::vector<float>& input);

    double sampleRate;
    int blockSize;
    GuipluginAudioProcessor processor;
};
