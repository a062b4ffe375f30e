#pragma once

#include "../processor/StrevikAudioProcessor.h"
#include "PanelMenu.h"
#include "EditorTooltipWindow.h"
#include "SkinImages.h"
#include "StrevikLookAndFeel.h"
#include "wxmSlider.h"

#include <array>
#include <optional>

// The 150 x 525 plug-in window: a faceplate under three filmstrip knobs, a
// clipping lamp, two switches and a link over the logo. User changes go
// straight to the processor; a 5 ms timer brings the controls up to date.
// The host's scale and the user's size scale the whole panel, which draws
// its images from the pixel ratio that suits the screen's pixels.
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
    void parentSizeChanged() override;
    void timerCallback() override;
    void sliderValueChanged (juce::Slider* slider) override;
    void buttonClicked (juce::Button* button) override;

    // The host's scale, times the user's size, is the panel's transform.
    void setScaleFactor (float newScale) override;

    // The panel's context menu, as a popup-menu click opens it.
    juce::PopupMenu createPanelMenu();

    // Finds the skin folder and the files it holds; the images follow for the
    // first scale the editor is shown at (showImagesFor).
    void loadSkinImages();
    void findSkinFolder();
    bool skinFileExists (const juce::String& name) const;

    // Dresses the controls from the images for a scale (screen pixels to each
    // of the panel's), decoding what was not decoded yet; the panel shows
    // them at its next paint. Never called while painting.
    void showImagesFor (float scale);

private:
    void setUpKnob (wxmSlider& knob, StrevikLookAndFeel& knobLook, const SkinImage& strip,
                    ParameterIndex parameterIndex);
    void setUpSwitch (juce::ImageButton& button, const SkinImage& offImage, const SkinImage& onImage,
                      int parameterIndex);
    void fillImageSlots (const SkinImages& images);
    static void showStrip (wxmSlider& knob, const SkinImage& strip);
    static void showSwitchImages (juce::ImageButton& button, const SkinImage& offImage, const SkinImage& onImage);
    void followScaleOf (const juce::Graphics& g);
    void showAtSize (int size);
    std::optional<int> sizeOfInstance() const;
    void showParameterOnKnob (wxmSlider& knob, int parameterIndex);
    bool isSwitchOn (int parameterIndex);
    void settingChosen (SettingIndex index, int value);
    void showOversamplingFactor();
    static void drawEngravedText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                  float lightAlpha);

    const std::optional<juce::File> skinFolderInPlaceOfUsers;
    juce::File skinFolder;
    std::optional<SkinImageSources> skinImageSources;
    std::array<StrevikLookAndFeel, 4> sliderLookAndFeels;

    wxmSlider preGainKnob, ceilingKnob, postGainKnob, clipLed;
    juce::ImageButton agcSwitch, cutSwitch;
    juce::HyperlinkButton webLink;
    juce::Label clipLedCover;

    juce::String versionString { JucePlugin_VersionString };
    StrevikAudioProcessor& ownerProcessor;

    SkinImage faceplateImage, preGainKnobImage, ceilingKnobImage, postGainKnobImage,
              agcOffImage, agcOnImage, cutOffImage, cutOnImage, clipLedImage;

    // The user's size (PanelSize.h), the host's scale, and the scale the
    // images were last chosen for (0 before the first).
    int panelSize;
    float hostScale = 1.0f;
    float imagesScale = 0.0f;

    // The processor's knob values as last shown or sent, indexed by parameter.
    // A knob returned to its default by a double-click notifies the editor
    // asynchronously; until then the timer must not put the old value back.
    std::array<float, totalNumParams> knobValuesInStep {};

    // The playback oversampling factor the panel shows while it is above 1.
    int shownOversampling = 1;

    // Set by a knob, switch or menu choice the user changed since the last tick.
    bool userChangedSettings = false;

    // The menu opens at the pointer, at the panel's scale.
    PanelMenu::Opener panelMenuOpener { [this] {
        createPanelMenu().showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withMousePosition());
    } };

    EditorTooltipWindow tooltipWindow { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StrevikAudioProcessorEditor)
};
