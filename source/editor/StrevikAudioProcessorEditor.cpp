#include "StrevikAudioProcessorEditor.h"

#include "PanelLayout.h"
#include "SkinImages.h"

#include <cmath>
#include <utility>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
constexpr int framesPerStrip = 241;
constexpr double knobInterval = 0.01;

const juce::String productPage { STREVIK_PRODUCT_PAGE };
}

StrevikAudioProcessorEditor::StrevikAudioProcessorEditor (StrevikAudioProcessor& owner,
                                                          std::optional<juce::File> skinFolderToShow)
    : AudioProcessorEditor (owner),
      skinFolderInPlaceOfUsers (std::move (skinFolderToShow)),
      ownerProcessor (owner)
{
    loadSkinImages();

    setUpKnob (preGainKnob, sliderLookAndFeels[0], preGainKnobImage, preGainParam);
    setUpKnob (ceilingKnob, sliderLookAndFeels[1], ceilingKnobImage, ceilingParam);
    setUpKnob (postGainKnob, sliderLookAndFeels[2], postGainKnobImage, postGainParam);

    addAndMakeVisible (clipLed);
    clipLed.setLookAndFeel (&sliderLookAndFeels[3]);
    clipLed.showValueArc = false;
    clipLed.setRange (0.0, 1.0, knobInterval);
    clipLed.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    clipLed.setTextBoxStyle (juce::Slider::NoTextBox, false, 44, 14);
    clipLed.defaultValue = 0.0f;
    clipLed.filmstrip = clipLedImage;
    clipLed.numFrames = framesPerStrip;

    // Lies over the lamp so that the lamp can be neither dragged nor clicked.
    addAndMakeVisible (clipLedCover);
    clipLedCover.setEditable (false);
    clipLedCover.setTooltip ("Indicates clipping activity.");

    setUpSwitch (agcSwitch, agcOffImage, agcOnImage, autoGainParam);
    setUpSwitch (cutSwitch, cutOffImage, cutOnImage, cutParam);

    addAndMakeVisible (webLink);
    webLink.setURL (juce::URL (productPage));
    webLink.setTooltip (productPage);
    webLink.addListener (this);

    setSize (PanelLayout::width, PanelLayout::height);
    showOversamplingFactor();
    ownerProcessor.uiNeedsUpdate.store (true, relaxed);
    startTimer (5);

    agcSwitch.setClickingTogglesState (true);
    cutSwitch.setClickingTogglesState (true);

    addMouseListener (&panelMenuOpener, true);
}

//==============================================================================
void StrevikAudioProcessorEditor::loadSkinImages()
{
    findSkinFolder();
    const auto images = ::loadSkinImages (skinFolder);

    faceplateImage = images.faceplate;
    preGainKnobImage = images.preGainKnob;
    ceilingKnobImage = images.ceilingKnob;
    postGainKnobImage = images.postGainKnob;
    agcOnImage = images.agcOn;
    agcOffImage = images.agcOff;
    cutOnImage = images.cutOn;
    cutOffImage = images.cutOff;
    clipLedImage = images.clipLed;
}

void StrevikAudioProcessorEditor::findSkinFolder()
{
    skinFolder = skinFolderInPlaceOfUsers.has_value() ? *skinFolderInPlaceOfUsers
                                                      : skinFolderFor (juce::SystemStats::getOperatingSystemName());
}

bool StrevikAudioProcessorEditor::skinFileExists (const juce::String& name) const
{
    return ::skinFileExists (skinFolder, name);
}

//==============================================================================
void StrevikAudioProcessorEditor::setUpKnob (wxmSlider& knob, StrevikLookAndFeel& knobLook,
                                             const juce::Image& strip, ParameterIndex parameterIndex)
{
    const auto& parameter = parameterTable[parameterIndex];

    addAndMakeVisible (knob);
    knob.setLookAndFeel (&knobLook);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0x22000000));
    knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (0x22ffffff));
    knob.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xbb222222));
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xbbffffff));
    knob.setColour (juce::Slider::textBoxHighlightColourId, juce::Colour (0xbb777777));
    knob.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff555555));
    knob.setRange (parameter.knobMinimum, parameter.knobMaximum, knobInterval);
    knob.setTooltip (parameter.tooltip);
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, PanelLayout::textBoxWidth, PanelLayout::textBoxHeight);
    knob.addListener (this);
    knob.defaultValue = parameter.defaultValue;
    knob.filmstrip = strip;
    knob.numFrames = framesPerStrip;
    showParameterOnKnob (knob, parameterIndex);
}

void StrevikAudioProcessorEditor::setUpSwitch (juce::ImageButton& button, const juce::Image& offImage,
                                               const juce::Image& onImage, int parameterIndex)
{
    addAndMakeVisible (button);
    button.addListener (this);
    button.setImages (false, true, true,
                      offImage, 1.0f, juce::Colours::transparentBlack,
                      offImage, 1.0f, juce::Colour (0x10ffffff),
                      onImage, 1.0f, juce::Colours::transparentBlack,
                      0.0f);
    button.setToggleState (isSwitchOn (parameterIndex), juce::dontSendNotification);
}

// NaN acts as the lowest gain, so it shows at the knob's minimum; the knob
// itself snaps any other value into its range for display only.
void StrevikAudioProcessorEditor::showParameterOnKnob (wxmSlider& knob, int parameterIndex)
{
    const auto value = ownerProcessor.getParameter (parameterIndex);
    knobValuesInStep[(size_t) parameterIndex] = value;
    knob.setValue (std::isnan (value) ? knob.getMinimum() : (double) value, juce::dontSendNotification);
}

bool StrevikAudioProcessorEditor::isSwitchOn (int parameterIndex)
{
    return ownerProcessor.getParameter (parameterIndex) == 1.0f;
}

//==============================================================================
void StrevikAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff555555));
    g.drawImageWithin (faceplateImage, 0, 0, PanelLayout::width, PanelLayout::height,
                       juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize);

    g.setFont (12.0f);
    drawEngravedText (g, "v" + versionString, PanelLayout::versionText, 0.2f);

    if (shownOversampling > 1)
        drawEngravedText (g, juce::String (shownOversampling) + "x", PanelLayout::oversamplingText, 0.45f);
}

// A dark copy one pixel below and to the right of a light one: engraved.
void StrevikAudioProcessorEditor::drawEngravedText (juce::Graphics& g, const juce::String& text,
                                                    juce::Rectangle<int> area, float lightAlpha)
{
    g.setColour (juce::Colours::black.withAlpha (0.15f));
    g.drawText (text, area.translated (1, 1), juce::Justification::horizontallyCentred, true);
    g.setColour (juce::Colours::white.withAlpha (lightAlpha));
    g.drawText (text, area, juce::Justification::horizontallyCentred, true);
}

void StrevikAudioProcessorEditor::showOversamplingFactor()
{
    const auto factor = ownerProcessor.getSetting (oversamplingSetting);

    if (std::exchange (shownOversampling, factor) != factor)
        repaint (PanelLayout::oversamplingText.expanded (1));
}

void StrevikAudioProcessorEditor::resized()
{
    preGainKnob.setBounds (PanelLayout::preGainKnob);
    ceilingKnob.setBounds (PanelLayout::ceilingKnob);
    postGainKnob.setBounds (PanelLayout::postGainKnob);
    clipLed.setBounds (PanelLayout::clipLed);
    clipLedCover.setBounds (PanelLayout::clipLed.expanded (2));
    agcSwitch.setBounds (PanelLayout::agcSwitch);
    cutSwitch.setBounds (PanelLayout::cutSwitch);
    webLink.setBounds (PanelLayout::logo);
}

//==============================================================================
void StrevikAudioProcessorEditor::timerCallback()
{
    clipLed.setValue ((double) ownerProcessor.clipAmount.load (relaxed), juce::dontSendNotification);

    // The host is told of the user's changes, at most once a tick during a drag,
    // as a change of the plug-in's state: hosts record parameter values as 0..1,
    // which these values in their own units are not.
    if (std::exchange (userChangedSettings, false))
        ownerProcessor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged (true));

    // Cleared before the values are read, so that a change landing meanwhile is
    // shown at the next tick.
    if (! ownerProcessor.uiNeedsUpdate.exchange (false, relaxed))
        return;

    for (auto [knob, index] : { std::pair { &preGainKnob, (int) preGainParam },
                                std::pair { &ceilingKnob, (int) ceilingParam },
                                std::pair { &postGainKnob, (int) postGainParam } })
    {
        const auto value = ownerProcessor.getParameter (index);

        if (value == knobValuesInStep[(size_t) index])
            continue;

        showParameterOnKnob (*knob, index);
    }

    agcSwitch.setToggleState (isSwitchOn (autoGainParam), juce::dontSendNotification);
    cutSwitch.setToggleState (isSwitchOn (cutParam), juce::dontSendNotification);
    showOversamplingFactor();
}

void StrevikAudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    const auto index = slider == &preGainKnob  ? (int) preGainParam
                     : slider == &ceilingKnob  ? (int) ceilingParam
                     : slider == &postGainKnob ? (int) postGainParam
                                               : -1;
    if (index < 0)
        return;

    const auto value = (float) slider->getValue();
    knobValuesInStep[(size_t) index] = value;
    ownerProcessor.setParameter (index, value);
    userChangedSettings = true;
}

juce::PopupMenu StrevikAudioProcessorEditor::createPanelMenu()
{
    return PanelMenu::build ([this] (SettingIndex index) { return ownerProcessor.getSetting (index); },
                             [editor = SafePointer (this)] (SettingIndex index, int value)
                             {
                                 if (editor != nullptr)
                                     editor->settingChosen (index, value);
                             });
}

void StrevikAudioProcessorEditor::settingChosen (SettingIndex index, int value)
{
    if (! ownerProcessor.setSetting (index, value))
        return;

    userChangedSettings = true;
    showOversamplingFactor();
}

void StrevikAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    const auto index = button == &agcSwitch ? (int) autoGainParam
                     : button == &cutSwitch ? (int) cutParam
                                            : -1;
    if (index < 0)
        return;

    ownerProcessor.setParameter (index, button->getToggleState() ? 1.0f : 0.0f);
    userChangedSettings = true;
}
