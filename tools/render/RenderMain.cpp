// Renders a WAV file or a generated test signal through the built Corvalen.vst3,
// block by block as a host does, and writes the result as a 32-bit float WAV file.

#include "HostedPlugin.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

namespace
{
constexpr auto usage = R"(usage: corvalen_render --out FILE [options]
  --in FILE                 input WAV file (its rate and channel count are used)
  --signal KIND             generated input instead: sine[:Hz[:amplitude]], impulse[:amplitude], noise[:amplitude]
  --seconds S               length of a generated signal (default 1)
  --rate HZ                 sample rate of a generated signal (default 48000)
  --channels N              1 or 2 channels of a generated signal (default 2)
  --block N                 block size (default 512)
  --preroll S               seconds of silence processed first and not written, so the
                            gains' 20 ms start-up ramps are over (default 0.1; 0 for none)
  --set "ID=VALUE"          set a parameter by its ID; real values (knob13=-6, knob3=4000),
                            0/1 for switches, 0-3 or off/2x/4x/8x for os; may be repeated
  --plugin PATH             another Corvalen.vst3 bundle (default: the one this build made)
)";

int fail (const juce::String& message)
{
    std::cerr << message << "\n\n"
              << usage;
    return 1;
}

// Builds the signal from a text of the form kind:number:number, with defaults for the numbers left
// out. An unknown kind comes back as a buffer without channels, which main tests for.
juce::AudioBuffer<float> generate (const juce::String& spec, double rate, int channels, double seconds)
{
    const auto parts = juce::StringArray::fromTokens (spec, ":", "");
    const auto kind = parts[0];
    // Never less than one sample, so the impulse has a sample to land on.
    const auto length = juce::jmax (1, (int) std::lround (seconds * rate));
    juce::AudioBuffer<float> audio (channels, length);
    // A new buffer's contents are undefined, and the impulse writes just its first sample, so the
    // rest must be zeroed here.
    audio.clear();

    if (kind == "sine")
    {
        // "sine:440:0.25" is 440 Hz with a peak of 0.25; plain "sine" is 1000 Hz with a peak of
        // 0.5.
        const auto frequency = parts.size() > 1 ? parts[1].getDoubleValue() : 1000.0;
        const auto amplitude = parts.size() > 2 ? parts[2].getFloatValue() : 0.5f;

        for (int n = 0; n < length; ++n)
            for (int ch = 0; ch < channels; ++ch)
                audio.setSample (ch, n, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * n / rate));
    }
    else if (kind == "impulse")
    {
        const auto amplitude = parts.size() > 1 ? parts[1].getFloatValue() : 1.0f;

        for (int ch = 0; ch < channels; ++ch)
            audio.setSample (ch, 0, amplitude);
    }
    else if (kind == "noise")
    {
        const auto amplitude = parts.size() > 1 ? parts[1].getFloatValue() : 0.5f;
        // The fixed seed repeats the same noise on each run. One generator serves the channels in
        // turn, so left and right get different noise.
        juce::Random random (1);

        for (int ch = 0; ch < channels; ++ch)
            for (int n = 0; n < length; ++n)
                audio.setSample (ch, n, amplitude * (2.0f * random.nextFloat() - 1.0f));
    }
    else
    {
        audio.setSize (0, 0);
    }

    return audio;
}

} // namespace

// Reads the options, gets the input from a file or the generator, sets up the plug-in, then runs
// silence and the input through it and writes the result. Layout and settings come before
// prepareToPlay, so the plug-in is prepared for the channels and values it will run with.
int main (int argc, char** argv)
{
    // Loading and the latency messages need JUCE's message manager, with this as the message
    // thread. Declared first, so it outlives the plug-in.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::File input, output, bundle = HostedPlugin::builtBundle();
    juce::String signal;
    juce::StringArray settings;
    double seconds = 1.0, rate = 48000.0, preroll = 0.1;
    int channels = 2, blockSize = 512;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);
        const auto hasValue = i + 1 < argc;
        const auto value = hasValue ? juce::String (argv[i + 1]) : juce::String();

        // Tested before the check for a value, so that help works as the last argument.
        if (arg == "--help" || arg == "-h")
        {
            std::cout << usage;
            return 0;
        }

        if (! hasValue)
            return fail ("missing value after " + arg);

        ++i;

        if (arg == "--in")
            input = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--out")
            output = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--plugin")
            bundle = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--signal")
            signal = value;
        else if (arg == "--seconds")
            seconds = value.getDoubleValue();
        else if (arg == "--rate")
            rate = value.getDoubleValue();
        else if (arg == "--channels")
            channels = value.getIntValue();
        else if (arg == "--block")
            blockSize = value.getIntValue();
        else if (arg == "--preroll")
            preroll = juce::jmax (0.0, value.getDoubleValue());
        else if (arg == "--set")
            settings.add (value);
        else
            return fail ("unknown option " + arg);
    }

    if (output == juce::File())
        return fail ("--out is required");

    // The two sides are equal when both sources are given or neither is, so one comparison rejects
    // both cases.
    if ((input == juce::File()) == signal.isEmpty())
        return fail ("give either --in or --signal");

    juce::AudioBuffer<float> audio;

    if (input != juce::File())
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (input));

        if (reader == nullptr)
            return fail ("cannot read " + input.getFullPathName());

        // The file's own rate and channel count replace --rate and --channels, and the plug-in,
        // the block buffer and the writer below all follow them.
        rate = reader->sampleRate;
        channels = (int) reader->numChannels;
        audio.setSize (channels, (int) reader->lengthInSamples);
        reader->read (&audio, 0, audio.getNumSamples(), 0, true, true);
    }
    else
    {
        audio = generate (signal, rate, channels, seconds);

        if (audio.getNumChannels() == 0)
            return fail ("unknown signal " + signal);
    }

    // Comes after the input is read because a file can bring in a channel count that the options
    // did not.
    if (channels < 1 || channels > 2 || rate <= 0.0 || blockSize < 1)
        return fail ("need 1 or 2 channels, a positive rate and block size");

    juce::String error;
    auto plugin = HostedPlugin::load (bundle, rate, blockSize, error);

    if (plugin == nullptr)
        return fail ("cannot load " + bundle.getFullPathName() + ": " + error);

    // Input and output get the same layout, because each block is processed in place and copied
    // back channel by channel.
    const auto layout = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (layout);
    buses.outputBuses.add (layout);

    if (! plugin->setBusesLayout (buses))
        return fail ("the plug-in refuses " + layout.getDescription());

    // Settings are applied in command-line order, so when an ID is repeated the later value wins.
    for (const auto& setting : settings)
    {
        // Splits at the last "=": "knob13=-6" gives the ID "knob13" and the text "-6". Without any
        // "=" the whole setting lands in id and is refused below.
        const auto id = setting.upToLastOccurrenceOf ("=", false, false);
        const auto text = setting.fromLastOccurrenceOf ("=", false, false);
        auto* param = HostedPlugin::findParameter (*plugin, id);

        if (param == nullptr || ! setting.contains ("="))
            return fail ("no parameter \"" + id + "\" (write --set \"ID=VALUE\")");

        // The line printed next shows the parameter's own text for the value it now holds, which
        // reveals rounding or clamping of what was asked for.
        param->setValueNotifyingHost (HostedPlugin::normalisedValue (*param, text));
        std::cout << id << " = " << param->getText (param->getValue(), 64) << "\n";
    }

    plugin->prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> block (channels, blockSize);
    juce::MidiBuffer midi;

    // Runs whole blocks until the time is covered: 0.1 s at 48000 Hz is 4800 samples, so ten
    // blocks of 512, 5120 samples, are processed. With --preroll 0 the loop does not run.
    for (int start = 0; start < (int) std::lround (preroll * rate); start += blockSize)
    {
        block.clear();
        plugin->processBlock (block, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const auto n = juce::jmin (blockSize, audio.getNumSamples() - start);
        // Shrinks for a shorter last block without giving up the memory: 48000 samples make 93
        // blocks of 512 and one of 384.
        block.setSize (channels, n, false, false, true);

        for (int ch = 0; ch < channels; ++ch)
            block.copyFrom (ch, 0, audio, ch, start, n);

        // The block holds input before this call and output after it. The copy below puts that
        // output over the input just used, so audio ends up as the complete result with the
        // plug-in's delay still in it.
        plugin->processBlock (block, midi);

        for (int ch = 0; ch < channels; ++ch)
            audio.copyFrom (ch, start, block, ch, 0, n);

        // Lets latency changes reach the host side.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    plugin->releaseResources();

    // JUCE's file output stream appends to an existing file, so an old render has to be removed
    // first.
    output.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (output.createOutputStream());
    juce::WavAudioFormat wav;
    // 32 bits makes JUCE's WAV writer store float samples. The stream may be null when the file
    // cannot be opened; the writer is then null too, and one check covers both.
    std::unique_ptr<juce::AudioFormatWriter> writer (stream != nullptr ? wav.createWriterFor (stream.get(), rate, (unsigned int) channels, 32, {}, 0)
                                                                       : nullptr);

    if (writer == nullptr)
        return fail ("cannot write " + output.getFullPathName());

    // Released only after the null check: had no writer been made, the stream would still belong
    // to the unique_ptr, which would delete it.
    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
        return fail ("cannot write " + output.getFullPathName());

    // The latency is printed because the written file is not shifted to make up for it; a
    // comparison with the input has to allow for that many samples.
    std::cout << "latency: " << plugin->getLatencySamples() << " samples\n"
              << "rendered " << audio.getNumSamples() << " samples at " << rate << " Hz, "
              << channels << " channel(s), to " << output.getFullPathName() << "\n";
    return 0;
}
