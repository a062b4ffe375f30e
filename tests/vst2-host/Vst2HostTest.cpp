#include "support/ClippingFormula.h"
#include "processor/parameters/Parameters.h"
#include "support/ClassIds.h"
#include "support/SavedStateBlock.h"
#include "Vst2Host.h"

#include <StrevikVersion.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr int fourCharCode (const char (&code)[5])
{
    return (int) CCONST (code[0], code[1], code[2], code[3]);
}

constexpr int parameterCount = totalNumParams;

class Vst2Host : public ::testing::Test
{
protected:
    Vst2Instance plugin;
};
}

//==============================================================================
TEST_F (Vst2Host, RecordDescribesAStereoEffect)
{
    const auto& effect = plugin.effect();

    EXPECT_EQ (effect.magic, kEffectMagic);
    EXPECT_EQ (effect.uniqueID, fourCharCode ("Stvq"));
    EXPECT_EQ (effect.version, StrevikVersion::vst2);
    EXPECT_EQ (effect.numPrograms, 1);
    EXPECT_EQ (effect.numParams, parameterCount);
    EXPECT_EQ (effect.numInputs, 2);
    EXPECT_EQ (effect.numOutputs, 2);
    EXPECT_EQ (effect.initialDelay, 0);
    EXPECT_EQ (effect.flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsNoSoundInStop);
    EXPECT_NE (effect.processReplacing, nullptr);
}

TEST_F (Vst2Host, AnswersIdentityTexts)
{
    EXPECT_EQ (plugin.text (effGetEffectName), "Strevik");
    EXPECT_EQ (plugin.text (effGetProductString), "Strevik");
    EXPECT_EQ (plugin.text (effGetVendorString), "Wexmoor");
    EXPECT_EQ (plugin.dispatch (effGetPlugCategory), kPlugCategEffect);
}

TEST_F (Vst2Host, RefusesEveryMidiCapability)
{
    for (auto* capability : { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents",
                              "sendVstEvents", "sendVstMidiEvent", "sendVstMidiEvents" })
    {
        char text[64] = {};
        std::strcpy (text, capability);
        EXPECT_EQ (plugin.dispatch (effCanDo, 0, 0, text), -1) << capability;
    }
}

TEST_F (Vst2Host, NamesParametersInFifteenCharactersAndShowsDefaults)
{
    const char* const defaultDisplays[parameterCount] { "0", "0", "0", "-0.01", "1" };

    for (int index = 0; index < parameterCount; ++index)
    {
        EXPECT_EQ (plugin.text (effGetParamName, index), std::string (parameterTable[(size_t) index].name).substr (0, 15));
        EXPECT_EQ (plugin.text (effGetParamDisplay, index), defaultDisplays[index]);
    }
}

TEST_F (Vst2Host, HasOneProgram)
{
    EXPECT_EQ (plugin.text (effGetProgramName), "Strevik init");
    EXPECT_EQ (plugin.text (effGetProgramNameIndexed, 0), "Strevik init");
}

TEST_F (Vst2Host, ExchangesParameterValuesInTheirOwnUnits)
{
    const struct { int index; float value; const char* display; } cases[] {
        { 2, -6.0f, "-6" }, { 1, 30.0f, "30" }, { 3, 2.5f, "2.5" },
        { 2, -30.0f, "-30" }, { 0, 1.0f, "1" }, { 4, 0.0f, "0" }
    };

    for (const auto& c : cases)
    {
        plugin.effect().setParameter (&plugin.effect(), c.index, c.value);
        EXPECT_EQ (plugin.effect().getParameter (&plugin.effect(), c.index), c.value) << c.index;
        EXPECT_EQ (plugin.text (effGetParamDisplay, c.index), c.display) << c.index;
    }
}

//==============================================================================
TEST_F (Vst2Host, ChunkIsTheBareDefaultBlock)
{
    const auto chunk = plugin.chunk();

    ASSERT_EQ (chunk.size(), 122u);
    EXPECT_EQ (chunk, savedStateBytes (defaultStateXml));
}

TEST_F (Vst2Host, SetChunkRestoresValues)
{
    plugin.setChunk (savedStateBytes ("<Root><PreGain>6</PreGain><Ceiling>-6</Ceiling></Root>"));

    auto& effect = plugin.effect();
    EXPECT_EQ (effect.getParameter (&effect, 1), 6.0f);
    EXPECT_EQ (effect.getParameter (&effect, 2), -6.0f);
    EXPECT_EQ (effect.getParameter (&effect, 3), -0.01f);
    EXPECT_EQ (plugin.text (effGetParamDisplay, 2), "-6");
}

//==============================================================================
TEST_F (Vst2Host, ProcessesTheWorkedExample)
{
    auto& effect = plugin.effect();
    effect.setParameter (&effect, 2, -6.0f);
    effect.setParameter (&effect, 3, 0.0f);
    plugin.resume (44100.0f, 64);

    std::vector<float> left { 0.8f, 0.25f }, right { -0.3f, -1.0f };
    plugin.processStereo (left, right);

    EXPECT_NEAR (left[0], 0.660693f, 1.0e-6f);
    EXPECT_NEAR (right[0], -0.395477f, 1.0e-6f);

    const ClippingFormula::Settings settings { 0.0f, -6.0f, 0.0f, true };
    EXPECT_FLOAT_EQ (left[1], ClippingFormula::outputOf (0.25f, settings));
    EXPECT_FLOAT_EQ (right[1], ClippingFormula::outputOf (-1.0f, settings));
}

TEST_F (Vst2Host, ProcessesWithDefaultSettings)
{
    plugin.resume (48000.0f, 32);

    std::vector<float> left { 1.5f, 0.5f }, right { 0.1f, -0.75f };
    plugin.processStereo (left, right);

    EXPECT_FLOAT_EQ (left[0], 0.998849392f);
    for (auto [output, input] : { std::pair { left[1], 0.5f }, { right[0], 0.1f }, { right[1], -0.75f } })
        EXPECT_FLOAT_EQ (output, ClippingFormula::outputOf (input, {}));
}

// The number a VST 2.4 host sends for a soft bypass.
constexpr int setBypassOpcode = 44;

TEST_F (Vst2Host, SoftBypassSwitchesCut)
{
    char bypass[] = "bypass";
    ASSERT_EQ (plugin.dispatch (effCanDo, 0, 0, bypass), 1);
    plugin.resume (44100.0f, 64);
    auto& effect = plugin.effect();
    const std::vector<float> inputLeft { 1.5f, -0.25f }, inputRight { 0.1f, -2.0f };

    plugin.dispatch (setBypassOpcode, 0, 1);
    auto left = inputLeft, right = inputRight;
    plugin.processStereo (left, right);

    EXPECT_EQ (effect.getParameter (&effect, 0), 1.0f);
    EXPECT_EQ (left, inputLeft);
    EXPECT_EQ (right, inputRight);

    plugin.dispatch (setBypassOpcode, 0, 0);
    left = inputLeft, right = inputRight;
    plugin.processStereo (left, right);

    EXPECT_EQ (effect.getParameter (&effect, 0), 0.0f);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        EXPECT_FLOAT_EQ (left[i], ClippingFormula::outputOf (inputLeft[i], {}));
        EXPECT_FLOAT_EQ (right[i], ClippingFormula::outputOf (inputRight[i], {}));
    }
}

//==============================================================================
TEST_F (Vst2Host, AcceptsOnlyThePreferredChannelConfigurations)
{
    const struct { int type; int channels; VstIntPtr accepted; } cases[] {
        { kSpeakerArrMono, 1, 1 }, { kSpeakerArr51, 6, 0 }, { kSpeakerArrStereo, 2, 1 }
    };

    for (const auto& c : cases)
    {
        VstSpeakerArrangement input {}, output {};
        input.type = output.type = c.type;
        input.numChannels = output.numChannels = c.channels;

        EXPECT_EQ (plugin.dispatch (effSetSpeakerArrangement, 0, (VstIntPtr) &input, &output), c.accepted) << c.channels;
    }
}

// Outside Windows a VST 3 class ID holds the bytes of its text form in the
// order they are written, two hexadecimal digits each.
TEST_F (Vst2Host, TellsTheVst3ComponentClassId)
{
    std::vector<unsigned char> expected;
    for (int digit = 0; digit < 32; digit += 2)
        expected.push_back ((unsigned char) std::stoi (std::string (componentClassIdText + digit, 2), nullptr, 16));

    for (auto* vendor : { "stCA", "stCa" })
    {
        std::vector<unsigned char> classId (16);
        const auto index = (int) CCONST (vendor[0], vendor[1], vendor[2], vendor[3]);

        EXPECT_EQ (plugin.dispatch (effVendorSpecific, index, fourCharCode ("FUID"), classId.data()), 1) << vendor;
        EXPECT_EQ (classId, expected) << vendor;
    }
}

TEST_F (Vst2Host, LeavesMonoAudioUnchanged)
{
    VstSpeakerArrangement input {}, output {};
    input.type = output.type = kSpeakerArrMono;
    input.numChannels = output.numChannels = 1;
    ASSERT_EQ (plugin.dispatch (effSetSpeakerArrangement, 0, (VstIntPtr) &input, &output), 1);

    plugin.resume (44100.0f, 16);

    std::vector<float> samples { 1.5f, 0.5f }, in (samples);
    float* inputs[] = { in.data() };
    float* outputs[] = { samples.data() };
    plugin.effect().processReplacing (&plugin.effect(), inputs, outputs, (int) samples.size());

    EXPECT_EQ (samples, in);
}
