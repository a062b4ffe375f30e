#pragma once

#include "../processor/StrevikAudioProcessor.h"
#include "PanelMenu.h"
#include "EditorTooltipWindow.h"
#include "StrevikLookAndFeel.h"
#include "wxmSlider.h"

#include <array>
#include <optional>

// The fixed 150 x 525 plug-in window: a faceplate under three filmstrip knobs,
// a clipping lamp, two switches and a link over the logo. User changes go
// straight to the processor; a 5 ms timer brings the controls up to date.
class StrevikAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                          public juce::Timer,
                                          public juce::Slider::Listener,
                                          public juce::Button::Listener
{
public:
    // Dressed from the user's skin folder, or from skinFolderInPlaceOfUsers by
    // the same rules when one is given (the preview tool shows skins this way).
    explicit StrevikAudioProcessorEditor (StrevikAudioProcessor& owner,
                                          std::optional<juce::File> skinFolderInPlaceOfUsers = std::nullopt);
    ~StrevikAudioProcessorEditor() override = default;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    // The panel's context menu, as a popup-menu click opens it.
    juce::PopupMenu createPanelMenu();

    void loadSkinImages();
    void findSkinFolder();
    bool skinFileExists (const juce::String& name) const;

private:
    void setUpKnob (wxmSlider& knob, StrevikLookAndFeel& knobLook, const juce::Image& strip,
                    ParameterIndex parameterIndex);
    void setUpSwitch (juce::ImageButton& button, const juce::Image& offImage, const juce::Image& onImage,
                      int parameterIndex);
    void showParameterOnKnob (wxmSlider& knob, int parameterIndex);
    bool isSwitchOn (int parameterIndex);
    void settingChosen (SettingIndex index, int value);
    void showOversamplingFactor();
    static void drawEngravedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                  float lightAlpha);

    const std::optional<juce::File> skinFolderInPlaceOfUsers;
    juce::File skinFolder;
    std::array<StrevikLookAndFeel, 4> sliderLookAndFeels;

    wxmSlider preGainKnob, ceilingKnob, postGainKnob, clipLed;
    juce::ImageButton agcSwitch, cutSwitch;
    juce::HyperlinkButton webLink;
    juce::Label clipLedCover;

    juce::String versionString { JucePlugin_VersionString };
    StrevikAudioProcessor& ownerProcessor;

    juce::Image faceplateImage, preGainKnobImage, ceilingKnobImage, postGainKnobImage,
                agcOffImage, agcOnImage, cutOffImage, cutOnImage, clipLedImage;

    // The processor's knob values as last shown or sent, indexed by parameter.
    // A knob returned to its default by a double-click notifies the editor
    // asynchronously; until then the timer must not put the old value back.
    std::array<float, totalNumParams> knobValuesInStep {};

    // The playback oversampling factor the panel shows while it is above 1.
    int shownOversampling = 1;

    // Set by a knob, switch or menu choice the user changed since the last tick.
    bool userChangedSettings = false;

    PanelMenu::Opener panelMenuOpener { [this] { createPanelMenu().showMenuAsync ({}); } };

    EditorTooltipWindow tooltipWindow { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StrevikAudioProcessorEditor)
};
