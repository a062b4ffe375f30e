#include "Lv2Host.h"
#include "Lv2StateText.h"
#include "processor/parameters/Parameters.h"
#include "support/ClippingFormula.h"
#include "support/SavedStateBlock.h"

#include <StrevikVersion.h>
#include <gtest/gtest.h>
#include <lv2/core/lv2.h>
#include <lv2/units/units.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
class Lv2Host : public ::testing::Test
{
protected:
    std::string valueOf (const LilvNode* subject, const char* predicate) const
    {
        const auto property = world.uri (predicate);
        const Node value { lilv_world_get (world.get(), subject, property.get(), nullptr), &lilv_node_free };
        return value != nullptr ? lilv_node_as_string (value.get()) : "";
    }

    Lv2World world;
};

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}
}

//==============================================================================
TEST_F (Lv2Host, DescribesALimiterByItsMakerAndVersion)
{
    const auto* plugin = world.plugin();
    const Node name { lilv_plugin_get_name (plugin), &lilv_node_free };
    const Node author { lilv_plugin_get_author_name (plugin), &lilv_node_free };
    const Node email { lilv_plugin_get_author_email (plugin), &lilv_node_free };
    const Node homepage { lilv_plugin_get_author_homepage (plugin), &lilv_node_free };
    const auto* uri = lilv_plugin_get_uri (plugin);

    EXPECT_STREQ (lilv_node_as_uri (uri), STREVIK_LV2_URI);
    EXPECT_STREQ (lilv_node_as_string (name.get()), "Strevik");
    EXPECT_STREQ (lilv_node_as_uri (lilv_plugin_class_get_uri (lilv_plugin_get_class (plugin))), LV2_CORE__LimiterPlugin);
    EXPECT_STREQ (lilv_node_as_string (author.get()), "Wexmoor");
    EXPECT_STREQ (lilv_node_as_uri (email.get()), "mailto:" STREVIK_MANUFACTURER_EMAIL);
    EXPECT_STREQ (lilv_node_as_uri (homepage.get()), STREVIK_MANUFACTURER_WEBSITE);

    const std::string version = StrevikVersion::text;
    EXPECT_EQ (valueOf (uri, LV2_CORE__minorVersion), version.substr (2, 1));
    EXPECT_EQ (valueOf (uri, LV2_CORE__microVersion), version.substr (4, 1));

    const auto release = world.uri ("http://usefulinc.com/ns/doap#release");
    const Node releaseNode { lilv_world_get (world.get(), uri, release.get(), nullptr), &lilv_node_free };
    ASSERT_NE (releaseNode, nullptr);
    EXPECT_EQ (valueOf (releaseNode.get(), "http://usefulinc.com/ns/doap#revision"), version);
}

TEST_F (Lv2Host, IsAStereoEffectWithAnX11Editor)
{
    const auto* plugin = world.plugin();
    const auto audio = world.uri (LV2_CORE__AudioPort), input = world.uri (LV2_CORE__InputPort),
               output = world.uri (LV2_CORE__OutputPort);

    EXPECT_EQ (lilv_plugin_get_num_ports_of_class (plugin, audio.get(), input.get(), nullptr), 2u);
    EXPECT_EQ (lilv_plugin_get_num_ports_of_class (plugin, audio.get(), output.get(), nullptr), 2u);

    auto* uis = lilv_plugin_get_uis (plugin);
    ASSERT_EQ (lilv_uis_size (uis), 1u);
    const auto* ui = lilv_uis_get (uis, lilv_uis_begin (uis));
    const auto x11 = world.uri ("http://lv2plug.in/ns/extensions/ui#X11UI");
    EXPECT_TRUE (lilv_ui_is_a (ui, x11.get()));
    EXPECT_TRUE (lilv_node_equals (lilv_ui_get_binary_uri (ui), lilv_plugin_get_library_uri (plugin)));
    lilv_uis_free (uis);
}

// Each knob is a control in dB over its range, with its default; each switch
// but Cut a toggle. Cut is the host's own bypass, the enabled port.
TEST_F (Lv2Host, ControlsHaveTheKnobsRangesDefaultsAndUnits)
{
    const auto* plugin = world.plugin();
    const auto unit = world.uri (LV2_UNITS__unit), decibels = world.uri (LV2_UNITS__db),
               toggled = world.uri (LV2_CORE__toggled);

    for (const auto& row : parameterTable)
    {
        if (row.index == cutParam)
        {
            EXPECT_EQ (world.port (row.id), nullptr) << "Cut has a control of its own";
            continue;
        }

        const auto* port = world.port (row.id);
        ASSERT_NE (port, nullptr) << row.id;

        const Node portName { lilv_port_get_name (plugin, port), &lilv_node_free };
        EXPECT_STREQ (lilv_node_as_string (portName.get()), row.name);

        LilvNode *defaultValue = nullptr, *minimum = nullptr, *maximum = nullptr;
        lilv_port_get_range (plugin, port, &defaultValue, &minimum, &maximum);
        EXPECT_EQ (bitsOf (lilv_node_as_float (defaultValue)), bitsOf (row.defaultValue)) << row.id;
        EXPECT_EQ (lilv_node_as_float (minimum), row.knobMinimum) << row.id;
        EXPECT_EQ (lilv_node_as_float (maximum), row.knobMaximum) << row.id;

        for (auto* node : { defaultValue, minimum, maximum })
            lilv_node_free (node);

        const Node portUnit { lilv_port_get (plugin, port, unit.get()), &lilv_node_free };
        const auto isGain = row.kind == ParameterKind::gain;
        EXPECT_EQ (portUnit != nullptr && lilv_node_equals (portUnit.get(), decibels.get()), isGain) << row.id;
        EXPECT_EQ (lilv_port_has_property (plugin, port, toggled.get()), ! isGain) << row.id;
    }
}

TEST_F (Lv2Host, CutIsTheHostsBypassThroughTheEnabledPort)
{
    const auto* plugin = world.plugin();
    const auto input = world.uri (LV2_CORE__InputPort), enabled = world.uri (LV2_CORE__enabled),
               toggled = world.uri (LV2_CORE__toggled);

    const auto* port = lilv_plugin_get_port_by_designation (plugin, input.get(), enabled.get());
    ASSERT_NE (port, nullptr);
    EXPECT_TRUE (lilv_port_has_property (plugin, port, toggled.get()));

    LilvNode* defaultValue = nullptr;
    lilv_port_get_range (plugin, port, &defaultValue, nullptr, nullptr);
    EXPECT_EQ (lilv_node_as_float (defaultValue), 1.0f);
    lilv_node_free (defaultValue);
}

//==============================================================================
namespace
{
struct ProcessingCase
{
    const char* name;
    ClippingFormula::Settings settings;
};

void setControls (Lv2Instance& plugin, const ClippingFormula::Settings& settings)
{
    plugin.control (parameterTable[preGainParam].id) = settings.preGain;
    plugin.control (parameterTable[ceilingParam].id) = settings.ceiling;
    plugin.control (parameterTable[postGainParam].id) = settings.postGain;
    plugin.control (parameterTable[autoGainParam].id) = settings.autoGain;
}

// Pairs of samples across the clipping range and beyond, both polarities, and
// what the plug-in made of them.
struct ProcessedSignal
{
    explicit ProcessedSignal (Lv2Instance& plugin, size_t numFrames = 2000)
        : inLeft (numFrames), inRight (numFrames)
    {
        for (size_t i = 0; i < numFrames; ++i)
        {
            inLeft[i] = std::sin ((float) i * 0.013f) * 2.0f;
            inRight[i] = std::cos ((float) i * 0.031f) * 1.5f;
        }

        left = inLeft;
        right = inRight;
        plugin.process (left, right);
    }

    bool isUntouched() const  { return left == inLeft && right == inRight; }

    // Whether every pair is what the formula makes of it at these settings, to the bit.
    ::testing::AssertionResult matchesTheFormula (const ClippingFormula::Settings& s) const
    {
        for (size_t i = 0; i < inLeft.size(); ++i)
        {
            auto expectedLeft = inLeft[i], expectedRight = inRight[i];
            ClippingFormula::processPair (s.preGain, s.ceiling, s.postGain, s.autoGain, expectedLeft, expectedRight);

            if (bitsOf (expectedLeft) != bitsOf (left[i]) || bitsOf (expectedRight) != bitsOf (right[i]))
                return ::testing::AssertionFailure() << "pair " << i << ": " << left[i] << ", " << right[i]
                                                     << " where the formula gives " << expectedLeft << ", " << expectedRight;
        }

        return ::testing::AssertionSuccess();
    }

    std::vector<float> inLeft, inRight, left, right;
};

class Lv2Processing : public ::testing::TestWithParam<std::tuple<ProcessingCase, bool>>
{
protected:
    Lv2World world;
};
}

// A control's value reaches the engine as it is, in dB, inside and outside
// the knob's range, with a host's features (in blocks of its maximum) or
// without them as lv2apply runs it (in one long block).
TEST_P (Lv2Processing, MatchesTheFormulaBitForBit)
{
    const auto& [processingCase, withHostFeatures] = GetParam();
    Lv2Instance plugin (world, withHostFeatures);
    setControls (plugin, processingCase.settings);

    EXPECT_TRUE (ProcessedSignal (plugin, 5000).matchesTheFormula (processingCase.settings));
}

INSTANTIATE_TEST_SUITE_P (Settings, Lv2Processing,
    ::testing::Combine (::testing::Values (
        ProcessingCase { "Defaults", {} },
        ProcessingCase { "CeilingMinus6PreGainPlus12", { 12.0f, -6.0f, -0.01f, 1.0f } },
        ProcessingCase { "AutoGainOffPostGainPlus6", { -3.5f, -12.25f, 6.0f, 0.0f } },
        ProcessingCase { "OutsideTheKnobRanges", { 30.0f, -30.0f, 30.0f, 1.0f } },
        ProcessingCase { "SwitchValueOfAHalf", { 0.0f, -1.0f, 0.0f, 0.5f } },
        ProcessingCase { "NotANumber", { std::numeric_limits<float>::quiet_NaN(), -6.0f, 0.0f, 1.0f } }),
        ::testing::Bool()),
    [] (const auto& testInfo) {
        return std::string (std::get<0> (testInfo.param).name) + (std::get<1> (testInfo.param) ? "" : "WithoutHostFeatures");
    });

TEST_F (Lv2Host, EnabledPortAtZeroPassesTheSignalUntouched)
{
    Lv2Instance plugin (world);
    const ClippingFormula::Settings clipping { 12.0f, -6.0f, 0.0f, 1.0f };
    setControls (plugin, clipping);
    auto& enabled = plugin.control ("enabled");

    enabled = 0.0f;
    EXPECT_TRUE (ProcessedSignal (plugin).isUntouched());

    enabled = 1.0f;
    EXPECT_TRUE (ProcessedSignal (plugin).matchesTheFormula (clipping));
}

//==============================================================================
namespace
{
const std::string stateKey = STREVIK_LV2_URI ":StateString";
}

TEST_F (Lv2Host, StateOfANewInstanceIsTheDefaultBlock)
{
    Lv2Instance plugin (world);
    const auto stored = plugin.storedProperties();

    ASSERT_EQ (stored.count (stateKey), 1u);
    EXPECT_EQ (stored.at (stateKey), lv2StateText (savedStateBlock (defaultStateXml)));
}

TEST_F (Lv2Host, StateHoldsTheBlockOfTheControlsValues)
{
    Lv2Instance plugin (world);
    setControls (plugin, { 12.0f, -30.0f, 2.5f, 0.0f });
    plugin.control ("enabled") = 0.0f;
    plugin.processSilence (64);

    const auto xml = "<Root><PreGain>12</PreGain><Ceiling>-30</Ceiling><PostGain>2.5</PostGain>"
                     "<AutoGain>0</AutoGain><Cut>1</Cut></Root>";
    EXPECT_EQ (plugin.storedProperties().at (stateKey), lv2StateText (savedStateBlock (xml)));
}

// A host saves the port values and the plug-in's state, and restores both
// into a new instance, which then sounds and saves as the first one did.
TEST_F (Lv2Host, SaveAndRestoreBringBackEveryValue)
{
    const ClippingFormula::Settings settings { 12.0f, -6.0f, 3.0f, 0.0f };
    Lv2Instance original (world);
    setControls (original, settings);
    original.processSilence (64);

    std::unique_ptr<LilvState, decltype (&lilv_state_free)> state (original.saveState(), &lilv_state_free);
    ASSERT_NE (state, nullptr);

    Lv2Instance restored (world);
    restored.restore (*state);

    EXPECT_TRUE (ProcessedSignal (restored).matchesTheFormula (settings));
    EXPECT_EQ (restored.storedProperties(), original.storedProperties());
}

// A state restored on its own (a preset, or values the editor set before the
// host saved) holds until the host moves a control, which then counts.
TEST_F (Lv2Host, RestoredValuesHoldUntilTheHostMovesAControl)
{
    Lv2Instance plugin (world);
    plugin.restoreProperty (stateKey.c_str(), lv2StateText (savedStateBlock ("<Root><Ceiling>-6</Ceiling></Root>")));
    EXPECT_TRUE (ProcessedSignal (plugin).matchesTheFormula ({ 0.0f, -6.0f, -0.01f, 1.0f }));

    plugin.control (parameterTable[ceilingParam].id) = -3.0f;
    EXPECT_TRUE (ProcessedSignal (plugin).matchesTheFormula ({ 0.0f, -3.0f, -0.01f, 1.0f }));
}

// The same holds for Cut, which the editor's switch or a restored state may
// set while the host's enabled port stays on.
TEST_F (Lv2Host, RestoredCutHoldsUntilTheHostSwitchesItsBypass)
{
    Lv2Instance plugin (world);
    plugin.restoreProperty (stateKey.c_str(), lv2StateText (savedStateBlock ("<Root><Cut>1</Cut></Root>")));
    EXPECT_TRUE (ProcessedSignal (plugin).isUntouched());

    auto& enabled = plugin.control ("enabled");
    enabled = 0.0f;
    plugin.processSilence (64);
    enabled = 1.0f;
    EXPECT_TRUE (ProcessedSignal (plugin).matchesTheFormula ({}));
}
