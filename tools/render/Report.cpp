/*
 * Turns render results into text for people or for programs. line describes one result and summary
 * counts a batch, while json puts the entries and the counts into one document. A failed result
 * carries its error and no measurements in either form. Peaks are shown in dBFS, with zero handled
 * apart because it has no finite decibel value.
 */
#include "Report.h"

namespace
{
juce::String dbfsText (float peak)
{
    // A peak of 0.5 gives "-6.02 dBFS". The floor of -1000 replaces JUCE's default of -100, which
    // would hide how quiet a very low peak is.
    return peak > 0.0f ? juce::String (juce::Decibels::gainToDecibels (peak, -1000.0f), 2) + " dBFS" : "-inf dBFS";
}

juce::var dbfsValue (float peak)
{
    // JSON has no infinity, so a silent file gets an empty var, which is written as null.
    return peak > 0.0f ? juce::var ((double) juce::Decibels::gainToDecibels (peak, -1000.0f)) : juce::var();
}

int countFailed (const juce::Array<RenderResult>& results)
{
    return (int) std::count_if (results.begin(), results.end(), [] (const auto& r) { return ! r.succeeded(); });
}

juce::var jsonOf (const RenderResult& result)
{
    // Reference-counted: the var made from it on return takes ownership, so it is not deleted
    // here.
    auto* object = new juce::DynamicObject();
    object->setProperty ("input", result.input.getFullPathName());
    object->setProperty ("output", result.output.getFullPathName());
    object->setProperty ("ok", result.succeeded());

    if (! result.succeeded())
    {
        object->setProperty ("error", result.error);
        return object;
    }

    object->setProperty ("inputPeakDbfs", dbfsValue (result.inputPeak));
    object->setProperty ("outputPeakDbfs", dbfsValue (result.outputPeak));
    object->setProperty ("clippedSamples", result.clippedSamples);
    object->setProperty ("samples", result.lengthInSamples);
    object->setProperty ("sampleRate", result.sampleRate);
    object->setProperty ("seconds", result.seconds);
    object->setProperty ("realTimeFactor", result.realTimeFactor());
    object->setProperty ("oversampling", result.oversampling);
    object->setProperty ("latencySamples", result.latencySamples);
    return object;
}
}

juce::String Report::line (const RenderResult& result)
{
    if (! result.succeeded())
        return result.input.getFileName() + ": " + result.error;

    // The oversampling part appears only for factors above 1, and the speed is rounded to a whole
    // number: 42.6 reads "43x real time".
    return result.input.getFileName() + " -> " + result.output.getFileName()
         + ": peak " + dbfsText (result.inputPeak) + " in, " + dbfsText (result.outputPeak) + " out, "
         + juce::String (result.clippedSamples) + " samples clipped, "
         + (result.oversampling > 1 ? juce::String (result.oversampling) + "x oversampled, " : juce::String())
         + juce::String (result.seconds, 2) + " s (" + juce::String (juce::roundToInt (result.realTimeFactor()))
         + "x real time)";
}

juce::String Report::summary (const juce::Array<RenderResult>& results)
{
    const auto failed = countFailed (results);
    const auto rendered = results.size() - failed;
    return juce::String (rendered) + (rendered == 1 ? " file" : " files") + " rendered, "
         + juce::String (failed) + " failed";
}

juce::String Report::json (const juce::Array<RenderResult>& results)
{
    juce::Array<juce::var> files;

    for (const auto& result : results)
        files.add (jsonOf (result));

    auto* report = new juce::DynamicObject();
    report->setProperty ("files", files);
    // Both counts come from the same test, so rendered and failed add up to the number of entries.
    report->setProperty ("rendered", results.size() - countFailed (results));
    report->setProperty ("failed", countFailed (results));
    return juce::JSON::toString (juce::var (report));
}
