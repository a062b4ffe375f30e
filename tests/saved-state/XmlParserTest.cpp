#include "support/NestedText.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <string>

// What the saved-state reader relies on in the XML parser it is built with.
namespace
{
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

// Appended as it stands, such a number would be stored as malformed UTF-8.
TEST (XmlParser, ReadsAReferenceToNoCharacterAsTheReplacementCharacter)
{
    for (const auto* reference : { "&#xD800;", "&#x110000;", "&#xFFFFFFFF;", "&#4294967296;", "&#0!!;" })
    {
        const auto document = juce::parseXML (juce::String ("<a>") + reference + "</a>");

        ASSERT_NE (document, nullptr) << reference;
        EXPECT_EQ (document->getAllSubText(), juce::String::fromUTF8 ("\xef\xbf\xbd")) << reference;
    }

    EXPECT_EQ (juce::parseXML ("<a>&#x10FFFF;</a>")->getAllSubText(), juce::String::charToString (0x10ffff));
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
