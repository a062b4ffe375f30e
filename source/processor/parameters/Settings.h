#pragma once

#include <array>
#include <cstddef>

// The plug-in's settings: choices the user makes that are not host
// parameters, so hosts neither see nor automate them. Each is a whole number
// kept in the saved state, as an element of its own after the parameters,
// written only when it differs from its default.
enum SettingIndex
{
    oversamplingSetting = 0,
    renderOversamplingSetting,
    holdCeilingSetting,
    editorSizeSetting,
    totalNumSettings
};

struct SettingChoice
{
    int value;
    const char* menuText;
};

struct Setting
{
    SettingIndex index;
    const char* name;     // the saved state's element, and the name the tools take in --set
    const char* menuText; // the panel's context menu entry
    const SettingChoice* choices;
    std::size_t numChoices;
    int defaultValue;

    constexpr const SettingChoice* begin() const noexcept   { return choices; }
    constexpr const SettingChoice* end() const noexcept     { return choices + numChoices; }

    constexpr bool allows (int value) const noexcept
    {
        for (const auto& choice : *this)
            if (choice.value == value)
                return true;

        return false;
    }
};

namespace SettingChoices
{
inline constexpr SettingChoice oversampling[] { { 1, "Off" }, { 2, "2x" }, { 4, "4x" }, { 8, "8x" }, { 16, "16x" } };
inline constexpr SettingChoice renderOversampling[] { { 0, "Same as playback" }, { 1, "1x" }, { 2, "2x" }, { 4, "4x" },
                                                      { 8, "8x" }, { 16, "16x" }, { 32, "32x" } };
inline constexpr SettingChoice holdCeiling[] { { 0, "Off" }, { 1, "Sample peak" }, { 2, "True peak" } };
inline constexpr SettingChoice editorSize[] { { 100, "100 %" }, { 125, "125 %" }, { 150, "150 %" }, { 200, "200 %" },
                                              { 300, "300 %" } };

template <std::size_t size>
constexpr std::size_t count (const SettingChoice (&)[size]) noexcept { return size; }
}

// One row a setting, in index order.
inline constexpr std::array<Setting, totalNumSettings> settingTable { {
    { oversamplingSetting, "Oversampling", "Oversampling", SettingChoices::oversampling,
      SettingChoices::count (SettingChoices::oversampling), 1 },
    { renderOversamplingSetting, "RenderOversampling", "When rendering", SettingChoices::renderOversampling,
      SettingChoices::count (SettingChoices::renderOversampling), 0 },
    { holdCeilingSetting, "HoldCeiling", "Hold ceiling after oversampling", SettingChoices::holdCeiling,
      SettingChoices::count (SettingChoices::holdCeiling), 1 },
    { editorSizeSetting, "EditorSize", "Size", SettingChoices::editorSize,
      SettingChoices::count (SettingChoices::editorSize), 100 },
} };

static_assert ([] {
    for (int i = 0; i < totalNumSettings; ++i)
        if (settingTable[(std::size_t) i].index != i || ! settingTable[(std::size_t) i].allows (settingTable[(std::size_t) i].defaultValue))
            return false;

    return true;
}(), "one row a setting, in index order, each default among its choices");

// The oversampling factor the engine runs at: while rendering offline, the
// render factor unless it is 0, which means the same as playback.
constexpr int effectiveOversampling (int playbackFactor, int renderFactor, bool rendering) noexcept
{
    return rendering && renderFactor != 0 ? renderFactor : playbackFactor;
}
