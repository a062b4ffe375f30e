#include "HostedPlugin.h"
#include "SilentAudio.h"
#include "VirtualDisplay.h"

#include <iostream>
#include <sys/resource.h>
#include <unistd.h>

namespace juce
{
// The framework's own step of its message loop; this tool drives the loop
// itself, since JUCE's modal loops are left out of the hosting library.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 512;
constexpr double settleSeconds = 1.0;

double cpuSecondsUsed()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (timeval t) { return (double) t.tv_sec + (double) t.tv_usec / 1.0e6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

double residentMegabytes()
{
    const auto fields = juce::StringArray::fromTokens (juce::File ("/proc/self/statm").loadFileAsString(), false);
    return fields[1].getDoubleValue() * (double) sysconf (_SC_PAGESIZE) / (1024.0 * 1024.0);
}

// Runs the message loop, with every window, timer and plug-in callback on it,
// for the given time; answers the process's CPU use meanwhile in % of one core.
double runMessageLoopFor (double seconds)
{
    const auto cpuBefore = cpuSecondsUsed();
    const auto start = juce::Time::getMillisecondCounterHiRes();

    bool finished = false;
    juce::Timer::callAfterDelay (juce::roundToInt (seconds * 1000.0), [&finished] { finished = true; });

    while (! finished)
        juce::dispatchNextMessageOnSystemQueue (false);

    const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    return 100.0 * (cpuSecondsUsed() - cpuBefore) / wallSeconds;
}

// A plug-in instance fed silence, with a window of its own, as a host gives
// it, where its editor can be shown.
struct OpenPlugin
{
    explicit OpenPlugin (std::unique_ptr<juce::AudioPluginInstance> loaded)
        : instance (std::move (loaded)), audio (*instance, sampleRate, blockSize)
    {
    }

    void openWindow (juce::Rectangle<int> contentSize)
    {
        window = std::make_unique<juce::DocumentWindow> (instance->getName(), juce::Colours::black, 0);
        window->setContentComponentSize (contentSize.getWidth(), contentSize.getHeight());
        window->setVisible (true);
    }

    // At a host's scale, as on a screen with that many pixels to each of the editor's.
    bool showEditor (float scale)
    {
        editor.reset (instance->createEditorIfNeeded());

        if (editor == nullptr)
            return false;

        editor->setScaleFactor (scale);

        window->setContentNonOwned (editor.get(), true);
        return true;
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    SilentAudio audio;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
};

int fail (const juce::String& message)
{
    std::cerr << "strevik-editor-idle: " << message << std::endl;
    return 2;
}

std::unique_ptr<OpenPlugin> openPlugin (const juce::File& file, juce::String& error)
{
    auto instance = HostedPlugin::load (file, sampleRate, blockSize, error);
    return instance == nullptr ? nullptr : std::make_unique<OpenPlugin> (std::move (instance));
}
} // namespace

int main (int argc, char* argv[])
{
    if (! prepareVirtualDisplayForWindows())
        return fail ("no X display (run it under xvfb-run -a)");

    juce::ScopedJuceInitialiser_GUI gui;

    juce::File pluginFile (STREVIK_DEFAULT_PLUGIN);
    double seconds = 10.0;
    float scale = 1.0f;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String option (argv[i]);

        if (i + 1 == argc || (option != "--plugin" && option != "--seconds" && option != "--scale"))
            return fail ("usage: strevik-editor-idle [--plugin PATH] [--seconds N] [--scale S]");

        const juce::String value (argv[++i]);

        if (option == "--plugin")
            pluginFile = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (option == "--scale" && (scale = value.getFloatValue()) < 1.0f)
            return fail ("--scale " + value + ": not a scale of 1 or more");
        else if (option == "--seconds" && (seconds = value.getDoubleValue()) <= 0.0)
            return fail ("--seconds " + value + ": not a positive number of seconds");
    }

    juce::String error;
    auto first = openPlugin (pluginFile, error);

    if (first == nullptr)
        return fail (error);

    runMessageLoopFor (settleSeconds);
    const auto withoutEditor = runMessageLoopFor (seconds);

    const auto beforeFirstEditor = residentMegabytes();
    first->openWindow ({ 400, 300 });

    if (! first->showEditor (scale))
        return fail (pluginFile.getFileName() + " has no editor");

    runMessageLoopFor (settleSeconds);
    const auto firstEditorMemory = residentMegabytes() - beforeFirstEditor;
    const auto withEditor = runMessageLoopFor (seconds);

    // The second window is open at the editor's size before the editor comes,
    // so that only the editor itself adds to the figure.
    auto second = openPlugin (pluginFile, error);

    if (second == nullptr)
        return fail (error);

    second->openWindow (first->editor->getLocalBounds());
    runMessageLoopFor (settleSeconds);
    const auto beforeSecondEditor = residentMegabytes();
    second->showEditor (scale);
    runMessageLoopFor (settleSeconds);
    const auto secondEditorMemory = residentMegabytes() - beforeSecondEditor;

    std::cout << juce::String::formatted (
        "%s with silent audio, %.0f s each:\n"
        "  CPU, no editor open:      %5.2f %% of one core\n"
        "  CPU, editor open, idle:   %5.2f %% of one core\n"
        "  resident memory of the first editor and its window:      %+6.2f MB\n"
        "  resident memory of a second editor, on a second instance: %+6.2f MB\n",
        pluginFile.getFileName().toRawUTF8(), seconds, withoutEditor, withEditor,
        firstEditorMemory, secondEditorMemory);
    return 0;
}
