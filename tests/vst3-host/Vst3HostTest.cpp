#include "support/ClippingFormula.h"
#include "processor/parameters/Parameters.h"
#include "support/ClassIds.h"
#include "support/SavedStateBlock.h"
#include "Vst3Host.h"

#include <StrevikVersion.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <gtest/gtest.h>

using namespace Steinberg;

namespace
{
constexpr int parameterCount = totalNumParams;

FUID classIdFromText (const char* text)
{
    FUID id;
    EXPECT_TRUE (id.fromString (text)) << text;
    return id;
}

class Vst3Host : public ::testing::Test
{
protected:
    Vst3Instance plugin;
};
}

//==============================================================================
TEST (Vst3Factory, DescribesTheMaker)
{
    PFactoryInfo info;
    ASSERT_EQ (pluginFactory().getFactoryInfo (&info), kResultOk);

    EXPECT_STREQ (info.vendor, "Wexmoor");
    EXPECT_STREQ (info.url, STREVIK_MANUFACTURER_WEBSITE);
    EXPECT_STREQ (info.email, STREVIK_MANUFACTURER_EMAIL);
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

// The expected class IDs go through the SDK's own FUID::fromString, which on
// Windows fills a GUID from the text, as the plug-in's factory does, and
// elsewhere keeps the sixteen bytes in the order the text writes them.
TEST (Vst3Factory, RegistersComponentThenController)
{
    const struct { const char* category; const char* classIdText; } expected[] {
        { kVstAudioEffectClass, componentClassIdText },
        { kVstComponentControllerClass, controllerClassIdText }
    };

    FUnknownPtr<IPluginFactory3> factory (&pluginFactory());
    ASSERT_TRUE (factory);
    ASSERT_EQ (factory->countClasses(), 2);

    for (int index = 0; index < 2; ++index)
    {
        PClassInfo2 info;
        ASSERT_EQ (factory->getClassInfo2 (index, &info), kResultOk);

        EXPECT_EQ (FUID::fromTUID (info.cid), classIdFromText (expected[index].classIdText)) << index;
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ (info.category, expected[index].category);
        EXPECT_STREQ (info.name, "Strevik");
        EXPECT_EQ (info.classFlags, 0u);
        EXPECT_STREQ (info.subCategories, "Fx");
        EXPECT_STREQ (info.vendor, "Wexmoor");
        EXPECT_STREQ (info.version, StrevikVersion::text);
        EXPECT_STREQ (info.sdkVersion, "VST 3.6.0");

        // Hosts that read the classes in UTF-16 see the same version.
        PClassInfoW infoW;
        ASSERT_EQ (factory->getClassInfoUnicode (index, &infoW), kResultOk);
        EXPECT_EQ (toUtf8 (infoW.sdkVersion), info.sdkVersion);
    }
}

//==============================================================================
TEST_F (Vst3Host, HasOneStereoInputAndOutputAndNoEventBuses)
{
    const struct { Vst::BusDirection direction; const char* name; } buses[] {
        { Vst::kInput, "Audio Input" }, { Vst::kOutput, "Audio Output" }
    };

    for (const auto& bus : buses)
    {
        ASSERT_EQ (plugin.component().getBusCount (Vst::kAudio, bus.direction), 1);
        EXPECT_EQ (plugin.component().getBusCount (Vst::kEvent, bus.direction), 0);

        Vst::BusInfo info;
        ASSERT_EQ (plugin.component().getBusInfo (Vst::kAudio, bus.direction, 0, info), kResultOk);
        EXPECT_EQ (toUtf8 (info.name), bus.name);
        EXPECT_EQ (info.channelCount, 2);
        EXPECT_EQ (info.busType, Vst::kMain);
        EXPECT_EQ (info.flags, (uint32) Vst::BusInfo::kDefaultActive);

        Vst::SpeakerArrangement arrangement = 0;
        FUnknownPtr<Vst::IAudioProcessor> processor (&plugin.component());
        ASSERT_EQ (processor->getBusArrangement (bus.direction, 0, arrangement), kResultOk);
        EXPECT_EQ (arrangement, Vst::SpeakerArr::kStereo);
    }
}

TEST_F (Vst3Host, ProcessesOnlySinglePrecision)
{
    FUnknownPtr<Vst::IAudioProcessor> processor (&plugin.component());
    EXPECT_EQ (processor->canProcessSampleSize (Vst::kSample32), kResultTrue);
    EXPECT_EQ (processor->canProcessSampleSize (Vst::kSample64), kResultFalse);
}

// Cut is the plug-in's bypass, so this framework also marks it kIsBypass.
TEST_F (Vst3Host, PresentsTheFiveParameters)
{
    const struct { const char* text; int32 extraFlags; } expected[parameterCount] {
        { "0", Vst::ParameterInfo::kIsBypass }, { "0", 0 }, { "0", 0 }, { "-0.01", 0 }, { "1", 0 }
    };

    auto& controller = plugin.controller();
    ASSERT_EQ (controller.getParameterCount(), parameterCount);

    for (int index = 0; index < parameterCount; ++index)
    {
        Vst::ParameterInfo info;
        ASSERT_EQ (controller.getParameterInfo (index, info), kResultOk);

        EXPECT_EQ (info.id, (Vst::ParamID) index);
        const std::string name = parameterTable[(size_t) index].name;
        EXPECT_EQ (toUtf8 (info.title), name);
        EXPECT_EQ (toUtf8 (info.shortTitle), name.substr (0, 8));
        EXPECT_EQ (toUtf8 (info.units), "");
        EXPECT_EQ (info.stepCount, 0);
        EXPECT_EQ (info.defaultNormalizedValue, 0.0);
        EXPECT_EQ (info.flags, Vst::ParameterInfo::kCanAutomate | expected[index].extraFlags) << index;

        Vst::String128 text {};
        ASSERT_EQ (controller.getParamStringByValue (info.id, controller.getParamNormalized (info.id), text), kResultOk);
        EXPECT_EQ (toUtf8 (text), expected[index].text) << index;
    }
}

TEST_F (Vst3Host, HasOneProgramList)
{
    FUnknownPtr<Vst::IUnitInfo> units (&plugin.controller());
    ASSERT_TRUE (units);
    ASSERT_EQ (units->getProgramListCount(), 1);

    Vst::ProgramListInfo list;
    ASSERT_EQ (units->getProgramListInfo (0, list), kResultOk);
    EXPECT_EQ (list.programCount, 1);

    Vst::String128 name {};
    ASSERT_EQ (units->getProgramName (list.id, 0, name), kResultOk);
    EXPECT_EQ (toUtf8 (name), "Strevik init");
}

//==============================================================================
// A normalised 1 reaches the processor unchanged, as 1 dB of pre gain.
TEST_F (Vst3Host, AppliesParameterChangesBeforeTheBlock)
{
    ParameterChanges changes;
    changes.add (1, 1.0);

    std::vector<float> left { 0.5f, -0.125f }, right { 0.25f, 0.0f };
    plugin.processStereo (left, right, changes);

    const ClippingFormula::Settings settings { 1.0f, 0.0f, -0.01f, true };
    EXPECT_FLOAT_EQ (left[0], ClippingFormula::outputOf (0.5f, settings));
    EXPECT_FLOAT_EQ (left[1], ClippingFormula::outputOf (-0.125f, settings));
    EXPECT_FLOAT_EQ (right[0], ClippingFormula::outputOf (0.25f, settings));
    EXPECT_EQ (right[1], 0.0f);
    EXPECT_NE (left[0], ClippingFormula::outputOf (0.5f, {}));
}
