// Describes a Corvalen.vst3 as a host sees it and renders a table of settings
// through it, in a plain form that two builds (Linux and Windows) can be
// compared by: description.txt (parameters, value texts, latencies, fresh
// state bytes), cases.txt (each case's settings and latency) and one file of
// raw 32-bit float samples per case.

#include "HostedPlugin.h"

#include <cstdio>
#include <iostream>

namespace
{
constexpr auto usage = R"(usage: corvalen_describe --out FOLDER [options]
  --cases FILE     a table of renders: one case per line, "name|ID=VALUE|ID=VALUE...";
                   each renders a fixed mono test signal through a fresh instance
                   into FOLDER/name.f32 (raw 32-bit float, little endian)
  --rate HZ        sample rate of the renders (default 44100)
  --seconds S      length of the rendered signal (default 1)
  --editor         also open the editor in a window once, as a host does
  --plugin PATH    another Corvalen.vst3 bundle (default: the one this build made)
)";

// Used for loading, for prepareToPlay and for the block buffers, which must agree: a block may not
// be longer than the size the plug-in was prepared for.
constexpr int blockSize = 512;

// Returns the exit code, so main can report and leave in one statement.
int fail (const juce::String& message)
{
    std::cerr << message << "\n\n"
              << usage;
    return 1;
}

juce::String number (double value)
{
    // Nine significant digits identify a float exactly, on every platform.
    char text[64];
    // 44100.0 prints as 44100, and 0.1f widened to double prints as 0.100000001.
    std::snprintf (text, sizeof (text), "%.9g", value);
    return text;
}

/** A sine, a second partial and noise, the same on every platform. */
juce::AudioBuffer<float> testSignal (double rate, double seconds)
{
    // At least one sample, even for a length of zero seconds.
    const auto length = juce::jmax (1, (int) std::lround (seconds * rate));
    juce::AudioBuffer<float> audio (1, length);
    // The fixed seed repeats the same noise on each run, which keeps renders from two builds
    // comparable.
    juce::Random random (7);

    for (int n = 0; n < length; ++n)
    {
        const auto t = (double) n / rate;
        const auto tone = 0.4 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t) + 0.2 * std::sin (juce::MathConstants<double>::twoPi * 3150.0 * t);
        // The noise spans -0.2 to 0.2, so the sum of the three parts stays within 0.8 of full
        // scale.
        audio.setSample (0, n, (float) tone + 0.2f * (2.0f * random.nextFloat() - 1.0f));
    }

    return audio;
}

// Asks for one channel in and one out; false when the plug-in refuses. Callers do this before
// their own prepareToPlay, because the layout decides how many channels the processing buffers
// need.
bool useMono (juce::AudioPluginInstance& plugin)
{
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (juce::AudioChannelSet::mono());
    buses.outputBuses.add (juce::AudioChannelSet::mono());
    return plugin.setBusesLayout (buses);
}

// Reads the parameters without setting them, so the instance keeps its values.
juce::String describeParameters (juce::AudioPluginInstance& plugin)
{
    juce::String text;
    const auto params = plugin.getParameters();
    text << "parameters: " << params.size() << "\n";

    for (auto* param : params)
    {
        // A parameter that offers no ID is still listed, with "?" in its place.
        auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (param);
        const auto defaultValue = param->getDefaultValue();

        text << "parameter " << param->getParameterIndex()
             << " id=" << (withId != nullptr ? withId->getParameterID() : juce::String ("?"))
             << " name=\"" << param->getName (128) << "\" label=\"" << param->getLabel()
             << "\" steps=" << param->getNumSteps() << " discrete=" << (int) param->isDiscrete()
             << " boolean=" << (int) param->isBoolean() << " automatable=" << (int) param->isAutomatable()
             << " default=" << number (defaultValue) << " \"" << param->getText (defaultValue, 128) << "\"\n";

        text << "  texts:";
        // Eleven positions from 0 to 1 in steps of 0.1 sample how the value maps to text, so a
        // changed range or curve shows up in a comparison.
        for (int i = 0; i <= 10; ++i)
            text << " \"" << param->getText ((float) i / 10.0f, 128) << "\"";
        text << "\n";
    }

    return text;
}

// Steps os through its choices at three sample rates and notes the latency reported for each. This
// changes the instance, so the state and the parameter list have to be taken before it.
juce::String describeLatencies (juce::AudioPluginInstance& plugin)
{
    juce::String text;
    auto* os = HostedPlugin::findParameter (plugin, "os");

    if (os == nullptr)
        return "no parameter os\n";

    for (const auto rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (int factor = 0; factor < os->getNumSteps(); ++factor)
        {
            // With four steps the normalised values are 0, 1/3, 2/3 and 1.
            os->setValueNotifyingHost ((float) factor / (float) (os->getNumSteps() - 1));
            plugin.prepareToPlay (rate, blockSize);
            juce::AudioBuffer<float> block (plugin.getTotalNumInputChannels(), blockSize);
            block.clear();
            juce::MidiBuffer midi;
            // The silent block gives the plug-in a process call in which to take up the new value.
            // The message loop then runs for a moment so that a latency change can arrive before
            // getLatencySamples is read.
            plugin.processBlock (block, midi);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            text << "latency rate=" << number (rate) << " os=\"" << os->getText (os->getValue(), 16)
                 << "\" samples=" << plugin.getLatencySamples() << "\n";
            plugin.releaseResources();
        }
    }

    // Leaves os on its first step, whatever value it had on entry.
    os->setValueNotifyingHost (0.0f);
    return text;
}

// Writes the size and then the raw bytes as hex, so a difference between two builds can be traced
// to a byte position.
juce::String describeState (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);

    juce::String text;
    text << "state bytes: " << (int) state.getSize() << "\n";

    // Each line holds up to 32 bytes, ungrouped: a state of 70 bytes gives lines of 32, 32 and 6.
    for (size_t start = 0; start < state.getSize(); start += 32)
        text << "  " << juce::String::toHexString (static_cast<const char*> (state.getData()) + start, (int) juce::jmin ((size_t) 32, state.getSize() - start), 0)
             << "\n";

    return text;
}

// Opens the editor in a desktop window for half a second, then closes it. A plug-in without an
// editor is passed over without an error.
void openEditorOnce (juce::AudioPluginInstance& plugin)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor == nullptr)
        return;

    editor->setOpaque (true);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    // The editor has to go before the plug-in it belongs to. The loop then runs again so that
    // messages left over from closing the window are handled while the plug-in still exists.
    editor = nullptr;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
}

/** Renders one case through a fresh instance; the case's line for cases.txt, or an error. */
juce::String renderCase (const juce::File& bundle, const juce::StringArray& fields, const juce::AudioBuffer<float>& input,
                         double rate, const juce::File& folder, juce::String& error)
{
    // A new instance per case keeps settings and audio tails of one case out of the next.
    auto plugin = HostedPlugin::load (bundle, rate, blockSize, error);

    if (plugin == nullptr || ! useMono (*plugin))
    {
        error = "cannot load a mono instance: " + error;
        return {};
    }

    juce::String line = fields[0];

    for (int i = 1; i < fields.size(); ++i)
    {
        // Splits at the last "=", so an ID may itself contain one: "a=b=3" sets "a=b" to "3".
        // Without any "=" the whole field ends up in id, and the check below rejects it.
        const auto id = fields[i].upToLastOccurrenceOf ("=", false, false);
        auto* param = HostedPlugin::findParameter (*plugin, id);

        if (param == nullptr || ! fields[i].contains ("="))
        {
            error = "no parameter \"" + id + "\" in case " + fields[0];
            return {};
        }

        param->setValueNotifyingHost (HostedPlugin::normalisedValue (*param, fields[i].fromLastOccurrenceOf ("=", false, false)));
        // Records the text read back from the parameter, not the one asked for, so rounding and
        // clamping are visible in cases.txt.
        line << " " << id.quoted() << "=" << param->getText (param->getValue(), 64).quoted();
    }

    plugin->prepareToPlay (rate, blockSize);
    // Works on a copy, because the input is shared by all cases and the output overwrites it block
    // by block.
    juce::AudioBuffer<float> audio (input);
    juce::AudioBuffer<float> block (1, blockSize);
    juce::MidiBuffer midi;

    // Silence first, so the gains' start-up ramps are over.
    for (int start = 0; start < (int) std::lround (0.1 * rate); start += blockSize)
    {
        // Cleared on each pass, since processBlock leaves its output in the same buffer. At 44100
        // Hz, 4410 samples are wanted and nine whole blocks, 4608 samples, are run.
        block.clear();
        plugin->processBlock (block, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        const auto n = juce::jmin (blockSize, audio.getNumSamples() - start);
        // The last block may be shorter: 44100 samples make 86 full blocks and one of 68. The
        // final argument keeps the allocated memory when the buffer shrinks.
        block.setSize (1, n, false, false, true);
        block.copyFrom (0, 0, audio, 0, start, n);
        plugin->processBlock (block, midi);
        // Output goes back to the position its input came from, so the file has the input's length
        // and still contains the plug-in's delay.
        audio.copyFrom (0, start, block, 0, 0, n);
    }

    // Lets a pending latency change arrive before the value goes into the case's line.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    line << " latency=" << plugin->getLatencySamples();
    plugin->releaseResources();

    juce::MemoryOutputStream samples;
    for (int n = 0; n < audio.getNumSamples(); ++n)
        samples.writeFloat (audio.getSample (0, n)); // little endian

    // A failure is reported through error, which the caller checks; the returned line alone does
    // not show it.
    if (! folder.getChildFile (fields[0] + ".f32").replaceWithData (samples.getData(), samples.getDataSize()))
        error = "cannot write " + folder.getChildFile (fields[0] + ".f32").getFullPathName();

    return line;
}
} // namespace

// Describes one instance first, then renders the cases, each with its own. The order matters:
// state, parameters and default buses are read while the instance is untouched, and only then come
// the mono layout, the latency runs and the editor.
int main (int argc, char** argv)
{
    // Sets up JUCE's message manager and makes this the message thread, which loading needs.
    // Declared first, so it is destroyed after the plug-in.
    juce::ScopedJuceInitialiser_GUI juce;

    juce::File folder, cases, bundle = HostedPlugin::builtBundle();
    double rate = 44100.0, seconds = 1.0;
    bool withEditor = false;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg (argv[i]);

        if (arg == "--help" || arg == "-h")
        {
            std::cout << usage;
            return 0;
        }

        if (arg == "--editor")
        {
            withEditor = true;
            continue;
        }

        // The options without a value are handled above; whatever gets here takes the next
        // argument.
        if (i + 1 >= argc)
            return fail ("missing value after " + arg);

        const juce::String value (argv[++i]);

        if (arg == "--out")
            folder = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--cases")
            cases = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--plugin")
            bundle = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (arg == "--rate")
            rate = value.getDoubleValue();
        else if (arg == "--seconds")
            seconds = value.getDoubleValue();
        else
            return fail ("unknown option " + arg);
    }

    // An empty File means --out was not given. A folder that already exists is accepted.
    if (folder == juce::File() || ! folder.createDirectory())
        return fail ("--out needs a folder that can be made");

    juce::String error;
    // Loaded at a fixed rate, so --rate affects the renders and not the description.
    auto plugin = HostedPlugin::load (bundle, 44100.0, blockSize, error);

    if (plugin == nullptr)
        return fail ("cannot load " + bundle.getFullPathName() + ": " + error);

    // State first, as a host finds a fresh instance.
    const auto state = describeState (*plugin);
    juce::String description;
    description << "name: " << plugin->getName() << "\n"
                << "buses: in " << plugin->getTotalNumInputChannels() << " out " << plugin->getTotalNumOutputChannels() << "\n"
                << describeParameters (*plugin) << state;

    if (! useMono (*plugin))
        return fail ("the plug-in refuses mono");

    description << describeLatencies (*plugin);

    if (withEditor)
        openEditorOnce (*plugin);

    plugin = nullptr;

    // The explicit "\n" gives the same line ends on Windows and Linux, so the files can be
    // compared byte for byte.
    if (! folder.getChildFile ("description.txt").replaceWithText (description, false, false, "\n"))
        return fail ("cannot write into " + folder.getFullPathName());

    if (cases != juce::File())
    {
        juce::StringArray lines, results;
        lines.addLines (cases.loadFileAsString());
        const auto input = testSignal (rate, seconds);

        for (const auto& line : lines)
        {
            if (line.trim().isEmpty() || line.trimStart().startsWithChar ('#'))
                continue;

            // "loud|os=2" gives the name "loud" and one setting, "os=2".
            const auto fields = juce::StringArray::fromTokens (line.trim(), "|", "");
            results.add (renderCase (bundle, fields, input, rate, folder, error));

            // The first failing case ends the run: cases.txt is not written then, while sample
            // files of earlier cases stay in the folder.
            if (error.isNotEmpty())
                return fail (error);
        }

        if (! folder.getChildFile ("cases.txt").replaceWithText (results.joinIntoString ("\n") + "\n", false, false, "\n"))
            return fail ("cannot write into " + folder.getFullPathName());

        std::cout << "rendered " << results.size() << " cases at " << rate << " Hz\n";
    }

    std::cout << "described " << bundle.getFullPathName() << " into " << folder.getFullPathName() << "\n";
    return 0;
}
