#include "support/ParameterValues.h"
#include "support/ProcessorState.h"
#include "support/SavedStateBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string element (const std::string& tag, const std::string& text)
{
    return "<" + tag + ">" + text + "</" + tag + ">";
}

// The default document with these elements after the five parameters.
std::string stateWith (const std::string& settingElements)
{
    const auto end = defaultStateXml.rfind ("</Root>");
    return savedStateBlock (defaultStateXml.substr (0, end) + settingElements + "</Root>");
}

// Every setting away from its default, to its last choice or, for a setting
// whose last choice is the default, its first.
void setAllAwayFromDefaults (StrevikAudioProcessor& processor)
{
    for (const auto& setting : settingTable)
    {
        const auto& last = setting.choices[setting.numChoices - 1];
        processor.setSetting (setting.index, last.value != setting.defaultValue ? last.value : setting.choices[0].value);
    }
}
}

TEST (SettingsInSavedState, NewProcessorHoldsEveryDefault)
{
    StrevikAudioProcessor processor;

    for (const auto& setting : settingTable)
        EXPECT_EQ (processor.getSetting (setting.index), setting.defaultValue) << setting.name;
}

TEST (SettingsInSavedState, OnlyChoicesAreTaken)
{
    StrevikAudioProcessor processor;

    for (const auto& setting : settingTable)
        for (const auto value : { -1, 3, 1000, setting.defaultValue + 1 })
            if (! setting.allows (value))
            {
                EXPECT_FALSE (processor.setSetting (setting.index, value)) << setting.name << " " << value;
                EXPECT_EQ (processor.getSetting (setting.index), setting.defaultValue) << setting.name;
            }
}

// Each choice away from the default is written after the five parameters, and
// comes back; the default leaves the element out.
TEST (SettingsInSavedState, EachChoiceIsWrittenOnlyAwayFromTheDefaultAndComesBack)
{
    for (const auto& setting : settingTable)
        for (const auto& choice : setting)
        {
            StrevikAudioProcessor writer;
            ASSERT_TRUE (writer.setSetting (setting.index, choice.value));
            const auto block = savedState (writer);

            const auto expected = choice.value == setting.defaultValue
                                      ? std::string()
                                      : element (setting.name, std::to_string (choice.value));
            EXPECT_EQ (block, stateWith (expected)) << setting.name << " " << choice.value;

            StrevikAudioProcessor reader;
            setAllAwayFromDefaults (reader);
            restore (reader, block);

            for (const auto& other : settingTable)
                EXPECT_EQ (reader.getSetting (other.index), other.index == setting.index ? choice.value : other.defaultValue)
                    << other.name << " after restoring " << setting.name << " " << choice.value;
        }
}

TEST (SettingsInSavedState, AllTogetherFollowTheParametersInTableOrder)
{
    StrevikAudioProcessor writer;
    setAllAwayFromDefaults (writer);

    std::string elements;

    for (const auto& setting : settingTable)
        elements += element (setting.name, std::to_string (writer.getSetting (setting.index)));

    EXPECT_EQ (savedState (writer), stateWith (elements));
}

struct SettingReadingCase
{
    const char* name;
    std::string elements;
    int expectedOversampling;
};

std::ostream& operator<< (std::ostream& out, const SettingReadingCase& c) { return out << c.name; }

class SettingReading : public testing::TestWithParam<SettingReadingCase> {};

// The reader holds 8x before each case.
TEST_P (SettingReading, TakesAChoiceAndReadsAnythingElseAsTheDefault)
{
    StrevikAudioProcessor processor;
    ASSERT_TRUE (processor.setSetting (oversamplingSetting, 8));
    restore (processor, stateWith (GetParam().elements));
    EXPECT_EQ (processor.getSetting (oversamplingSetting), GetParam().expectedOversampling);
}

INSTANTIATE_TEST_SUITE_P (SettingsInSavedState, SettingReading, testing::Values (
    SettingReadingCase { "Choice", "<Oversampling>4</Oversampling>", 4 },
    SettingReadingCase { "SpacesAround", "<Oversampling> 16 </Oversampling>", 16 },
    SettingReadingCase { "AnyLetterCase", "<oversampling>2</oversampling>", 2 },
    SettingReadingCase { "LaterWins", "<Oversampling>2</Oversampling><Oversampling>16</Oversampling>", 16 },
    SettingReadingCase { "Missing", "", 1 },
    SettingReadingCase { "NotAChoice", "<Oversampling>3</Oversampling>", 1 },
    SettingReadingCase { "RenderOnlyChoice", "<Oversampling>32</Oversampling>", 1 },
    SettingReadingCase { "Negative", "<Oversampling>-4</Oversampling>", 1 },
    SettingReadingCase { "Fraction", "<Oversampling>4.0</Oversampling>", 1 },
    SettingReadingCase { "Word", "<Oversampling>four</Oversampling>", 1 },
    SettingReadingCase { "UnitAfter", "<Oversampling>4x</Oversampling>", 1 },
    SettingReadingCase { "Empty", "<Oversampling/>", 1 },
    SettingReadingCase { "Huge", "<Oversampling>4294967300</Oversampling>", 1 },
    SettingReadingCase { "Nested", "<Oversampling><a>4</a></Oversampling>", 4 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

TEST (SettingsInSavedState, ARefusedBlockChangesNoSetting)
{
    StrevikAudioProcessor processor;
    setAllAwayFromDefaults (processor);
    const auto before = savedState (processor);

    restore (processor, savedStateBlock ("<Root><Oversampling>2</Oversampling>"));
    EXPECT_EQ (savedState (processor), before);
}

// A reader that knows no settings skips their elements: the five values come
// through beside them.
TEST (SettingsInSavedState, ParametersBesideSettingsAreRead)
{
    StrevikAudioProcessor writer;
    writer.setParameter (ceilingParam, -6.0f);
    setAllAwayFromDefaults (writer);

    StrevikAudioProcessor reader;
    restore (reader, savedState (writer));
    EXPECT_EQ (ParameterValues::of (reader), ParameterValues::of (writer));
}
