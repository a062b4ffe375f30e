// Loads Strevik.dll (or the module STREVIK_MODULE names) the way a VST 2.4
// host on Windows does and drives it through its AEffect record.
#include <pluginterfaces/vst2.x/aeffectx.h>

#include "EditorChecks.h"
#include "support/ClippingFormula.h"
#include "support/ModulePath.h"
#include "support/SavedStateBlock.h"

#include <StrevikVersion.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace
{
VstIntPtr hostCallback (AEffect*, int opcode, int, VstIntPtr, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

using EntryPoint = AEffect* (*) (audioMasterCallback);

class Vst2Host : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = LoadLibraryA (modulePath());
        ASSERT_NE (module, nullptr);
        entry = reinterpret_cast<EntryPoint> (GetProcAddress (module, "VSTPluginMain"));
        ASSERT_NE (entry, nullptr);
        effect = entry (hostCallback);
        ASSERT_NE (effect, nullptr);
        dispatch (effOpen);
    }

    void TearDown() override
    {
        if (effect != nullptr)
            dispatch (effClose);
        if (module != nullptr)
            FreeLibrary (module);
    }

    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    std::string text (int opcode)
    {
        std::array<char, 256> buffer {};
        dispatch (opcode, 0, 0, buffer.data());
        return buffer.data();
    }

    HMODULE module = nullptr;
    EntryPoint entry = nullptr;
    AEffect* effect = nullptr;
};

constexpr int fourCC (const char (&code)[5])
{
    return (code[0] << 24) | (code[1] << 16) | (code[2] << 8) | code[3];
}
}

TEST_F (Vst2Host, MainIsTheSameEntryPoint)
{
    EXPECT_EQ (reinterpret_cast<EntryPoint> (GetProcAddress (module, "main")), entry);
}

TEST_F (Vst2Host, RecordCarriesTheIdentity)
{
    EXPECT_EQ (effect->magic, kEffectMagic);
    EXPECT_EQ (effect->uniqueID, fourCC ("Stvq"));
    EXPECT_EQ (effect->version, StrevikVersion::vst2);
    EXPECT_EQ (effect->numPrograms, 1);
    EXPECT_EQ (effect->numParams, 5);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    EXPECT_EQ (effect->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks | effFlagsNoSoundInStop);
    EXPECT_EQ (text (effGetEffectName), "Strevik");
    EXPECT_EQ (text (effGetVendorString), "Wexmoor");
}

TEST_F (Vst2Host, ChunkIsTheDefaultSavedState)
{
    void* data = nullptr;
    const auto size = dispatch (effGetChunk, 0, 0, &data);

    ASSERT_NE (data, nullptr);
    EXPECT_EQ (std::string (static_cast<const char*> (data), (size_t) size), savedStateBlock (defaultStateXml));
    EXPECT_EQ (size, 122);
}

TEST_F (Vst2Host, ProcessesABlockByTheEngineFormula)
{
    dispatch (effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch (effSetBlockSize, 0, expected::blockSize);
    dispatch (effMainsChanged, 0, 1);

    std::vector<float> in[2], out[2];
    for (int channel = 0; channel < 2; ++channel)
    {
        for (int i = 0; i < expected::blockSize; ++i)
            in[channel].push_back (expected::testSignal (channel, i));
        out[channel].assign (expected::blockSize, 0.0f);
    }

    float* inputs[] = { in[0].data(), in[1].data() };
    float* outputs[] = { out[0].data(), out[1].data() };
    effect->processReplacing (effect, inputs, outputs, expected::blockSize);
    dispatch (effMainsChanged, 0, 0);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < expected::blockSize; ++i)
            ASSERT_NEAR (out[channel][(size_t) i], ClippingFormula::outputOf (in[channel][(size_t) i]), 1.0e-6f)
                << "channel " << channel << ", sample " << i;
}

TEST_F (Vst2Host, EditorOpensPaintsRepaintsTheSwitchesTheHostSetsAndCloses)
{
    ERect* rect = nullptr;
    dispatch (effEditGetRect, 0, 0, &rect);
    ASSERT_NE (rect, nullptr);
    EXPECT_EQ (rect->right - rect->left, expected::editorWidth);
    EXPECT_EQ (rect->bottom - rect->top, expected::editorHeight);

    EditorWindow window;
    dispatch (effEditOpen, 0, 0, window.handle());
    window.pumpMessages (300);

    expectTheDxgiThisRunAsksFor();
    expectTheFaceplateShown (window);
    expectTheSwitchesToFollowTheHost (window, [this] (int index, bool on)
    {
        effect->setParameter (effect, index, on ? 1.0f : 0.0f);
    });

    dispatch (effEditClose);
    window.pumpMessages (50);
    EXPECT_EQ (window.editor(), nullptr);
}
