#include "StrevikAudioProcessorEditor.h"

#include "PanelLayout.h"
#include "PanelSize.h"

#include <cmath>
#include <utility>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
constexpr int framesPerStrip = 241;
constexpr double knobInterval = 0.01;

// Scales closer than this, as transforms in floating point give them, are the same.
bool isSameScale (float a, float b)
{
    return std::abs (a - b) < 0.01f;
}

const juce::String productPage { STREVIK_PRODUCT_PAGE };
}

StrevikAudioProcessorEditor::StrevikAudioProcessorEditor (StrevikAudioProcessor& owner,
                                                          std::optional<juce::File> skinFolderToShow)
    : AudioProcessorEditor (owner),
      skinFolderInPlaceOfUsers (std::move (skinFolderToShow)),
      ownerProcessor (owner),
      panelSize (PanelSize::forNewEditor (sizeOfInstance()))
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
    showStrip (clipLed, clipLedImage);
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
    AudioProcessorEditor::setScaleFactor (PanelSize::scaleOf (panelSize));
    ownerProcessor.uiNeedsUpdate.store (true, relaxed);
    startTimer (5);

    agcSwitch.setClickingTogglesState (true);
    cutSwitch.setClickingTogglesState (true);

    addMouseListener (&panelMenuOpener, true);
}

//==============================================================================
// Hosts give their scale just after making the editor, so the images are
// decoded then, for the scale they will be shown at, or else at the first turn
// of the message loop, before the first paint.
void StrevikAudioProcessorEditor::loadSkinImages()
{
    findSkinFolder();
    skinImageSources.emplace (skinFolder);

    juce::MessageManager::callAsync ([editor = SafePointer (this)]
    {
        if (editor != nullptr && editor->imagesScale == 0.0f)
            editor->showImagesFor (editor->hostScale * PanelSize::scaleOf (editor->panelSize));
    });
}

void StrevikAudioProcessorEditor::fillImageSlots (const SkinImages& images)
{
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
                                             const SkinImage& strip, ParameterIndex parameterIndex)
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
    showStrip (knob, strip);
    knob.numFrames = framesPerStrip;
    showParameterOnKnob (knob, parameterIndex);
}

void StrevikAudioProcessorEditor::setUpSwitch (juce::ImageButton& button, const SkinImage& offImage,
                                               const SkinImage& onImage, int parameterIndex)
{
    addAndMakeVisible (button);
    button.addListener (this);
    showSwitchImages (button, offImage, onImage);
    button.setToggleState (isSwitchOn (parameterIndex), juce::dontSendNotification);
}

void StrevikAudioProcessorEditor::showStrip (wxmSlider& knob, const SkinImage& strip)
{
    knob.filmstrip = strip.image;
    knob.filmstripPixelRatio = strip.pixelRatio;
}

// The switch scales its images to fit its bounds, whatever their pixel ratio.
void StrevikAudioProcessorEditor::showSwitchImages (juce::ImageButton& button, const SkinImage& offImage,
                                                    const SkinImage& onImage)
{
    button.setImages (false, true, true,
                      offImage.image, 1.0f, juce::Colours::transparentBlack,
                      offImage.image, 1.0f, juce::Colour (0x10ffffff),
                      onImage.image, 1.0f, juce::Colours::transparentBlack,
                      0.0f);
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
    followScaleOf (g);

    g.fillAll (juce::Colour (0xff555555));

    // Kept to its own size in the panel's pixels, reduced to fit, never enlarged.
    const auto placement = juce::RectanglePlacement (juce::RectanglePlacement::centred
                                                     | juce::RectanglePlacement::onlyReduceInSize);
    const auto& faceplate = faceplateImage.image;
    const auto placed = placement.appliedTo (faceplateImage.logicalBounds().toDouble(),
                                             juce::Rectangle<double> (PanelLayout::width, PanelLayout::height));

    if (faceplate.isValid())
        g.drawImage (faceplate, juce::roundToInt (placed.getX()), juce::roundToInt (placed.getY()),
                     juce::roundToInt (placed.getWidth()), juce::roundToInt (placed.getHeight()),
                     0, 0, faceplate.getWidth(), faceplate.getHeight());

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

// A screen whose pixels no longer match the images (the window moved to
// another display, or the host changed its scale unannounced) gets images
// for its scale after this paint: decoding never happens while painting.
void StrevikAudioProcessorEditor::followScaleOf (const juce::Graphics& g)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    if (isSameScale (scale, imagesScale))
        return;

    juce::MessageManager::callAsync ([editor = SafePointer (this), scale]
    {
        if (editor != nullptr && ! isSameScale (scale, editor->imagesScale))
            editor->showImagesFor (scale);
    });
}

void StrevikAudioProcessorEditor::showImagesFor (float scale)
{
    imagesScale = scale;
    fillImageSlots (skinImageSources->forScale (scale));

    showStrip (preGainKnob, preGainKnobImage);
    showStrip (ceilingKnob, ceilingKnobImage);
    showStrip (postGainKnob, postGainKnobImage);
    showStrip (clipLed, clipLedImage);
    showSwitchImages (agcSwitch, agcOffImage, agcOnImage);
    showSwitchImages (cutSwitch, cutOffImage, cutOnImage);
    repaint();
}

// The host's window grown to a new scale shows the panel whole: on Linux the
// plug-in's window, resized by the host just after opening, gets no paint of
// the part it gained otherwise.
void StrevikAudioProcessorEditor::parentSizeChanged()
{
    repaint();
}

void StrevikAudioProcessorEditor::setScaleFactor (float newScale)
{
    hostScale = newScale;
    showAtSize (panelSize);
}

void StrevikAudioProcessorEditor::showAtSize (int size)
{
    panelSize = size;
    const auto scale = hostScale * PanelSize::scaleOf (size);
    AudioProcessorEditor::setScaleFactor (scale);
    showImagesFor (scale);
}

void StrevikAudioProcessorEditor::resized()
{
    // The panel keeps its size at every scale: a host's window sizes, rounded
    // to whole pixels at fractional scales, must not creep into it.
    setSize (PanelLayout::width, PanelLayout::height);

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

    // A size restored from a state, which the window follows as it follows a
    // choice in the menu.
    if (const auto size = sizeOfInstance(); size.has_value() && *size != panelSize)
        showAtSize (*size);
}

std::optional<int> StrevikAudioProcessorEditor::sizeOfInstance() const
{
    if (! ownerProcessor.isSettingChosen (editorSizeSetting))
        return std::nullopt;

    return ownerProcessor.getSetting (editorSizeSetting);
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
    // The size ticked is the one the panel shows: the instance's own, or else
    // the process's last choice.
    return PanelMenu::build ([this] (SettingIndex index)
                             {
                                 return index == editorSizeSetting ? panelSize : ownerProcessor.getSetting (index);
                             },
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

    // The window follows through the host, which may refuse: then it keeps
    // its size and shows the panel's top left part until sized again.
    if (index == editorSizeSetting)
    {
        PanelSize::chosen (value);
        showAtSize (value);
    }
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
