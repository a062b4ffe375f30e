#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

// What the saved-state reader relies on in the XML parser it is built with.
namespace
{
std::string nested (const std::string& open, const std::string& close, int depth)
{
    std::string text;

    for (int i = 0; i < depth; ++i)
        text += open;

    for (int i = 0; i < depth; ++i)
        text += close;

    return text;
}

TEST (XmlParser, SkipsAProcessingInstructionInsideText)
{
    const auto document = juce::parseXML ("<Root><PreGain><?x?>1<?y?>5</PreGain></Root>");

    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getChildElementAllSubText ("PreGain", {}), "15");
}

TEST (XmlParser, RefusesNestingDeeperThanItsBound)
{
    EXPECT_NE (juce::parseXML (nested ("<a>", "</a>", 256)), nullptr);
    EXPECT_EQ (juce::parseXML (nested ("<a>", "</a>", 257)), nullptr);
    EXPECT_EQ (juce::parseXML (nested ("<a>", "</a>", 1000000)), nullptr);
    EXPECT_EQ (juce::parseXML ("<r>" + nested ("&<a>", ";</a>", 100000) + "</r>"), nullptr);
    EXPECT_EQ (juce::parseXML ("<!DOCTYPE r [x y <!ENTITY e \"<a>&e;</a>\">]><r>&e;</r>"), nullptr);
}

// Each text ends where a character reference or a character is cut short.
// Whatever the parser makes of them, it must not read past the end, which the
// sanitizer build checks.
TEST (XmlParser, StaysWithinATextCutShort)
{
    for (const auto* text : { "<a>&#x", "<a>&#X4", "<a>&#1", "<a b=\"&#x", "<a>\xf0", "<a>1</a\xe2" })
        juce::parseXML (juce::String::fromUTF8 (text));
}
}
