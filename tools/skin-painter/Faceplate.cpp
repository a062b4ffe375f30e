#include "editor/PanelLayout.h"
#include "PaintKit.h"
#include "SkinImages.h"
#include "processor/parameters/Parameters.h"

using namespace PaintKit;

namespace
{
constexpr float wellRadius = 45.5f;
constexpr int scaleTicks = 11;

juce::Rectangle<float> disc (juce::Point<float> centre, float radius)
{
    return juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
}

void paintPanel (juce::Image& image, int pixelRatio)
{
    const juce::Rectangle<float> bounds (PanelLayout::width, PanelLayout::height);

    {
        juce::Graphics g (image);
        paintInEditorPixels (g, pixelRatio);
        g.setGradientFill ({ Palette::panelTop, 0.0f, 0.0f, Palette::panelBottom, 0.0f, bounds.getHeight(), false });
        g.fillAll();
    }

    brushImage (image, 0x5752455649, 0.022f, pixelRatio);

    juce::Graphics g (image);
    paintInEditorPixels (g, pixelRatio);
    g.setColour (juce::Colours::white.withAlpha (0.16f));
    g.fillRect (bounds.withHeight (1.0f));
    g.fillRect (bounds.withWidth (1.0f));
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (bounds.withTrimmedTop (bounds.getHeight() - 1.0f));
    g.fillRect (bounds.withTrimmedLeft (bounds.getWidth() - 1.0f));
}

void paintScrews (juce::Graphics& g)
{
    const float inset = 9.0f;
    const float right = (float) PanelLayout::width - inset;
    const float bottom = (float) PanelLayout::height - inset;
    drawScrew (g, { inset, inset }, 4.5f, 0.6f);
    drawScrew (g, { right, inset }, 4.5f, 2.1f);
    drawScrew (g, { inset, bottom }, 4.5f, 1.2f);
    drawScrew (g, { right, bottom }, 4.5f, 0.2f);
}

// A wave with its crests cut flat: what the plug-in does to a signal.
void paintLogo (juce::Graphics& g)
{
    const auto badge = PanelLayout::logo.toFloat();

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRoundedRectangle (badge.translated (0.0f, 1.0f), 3.5f);
    g.setGradientFill ({ Palette::accent.brighter (0.35f), badge.getX(), badge.getY(),
                         Palette::accent.darker (0.45f), badge.getX(), badge.getBottom(), false });
    g.fillRoundedRectangle (badge, 3.5f);
    g.setColour (juce::Colours::white.withAlpha (0.35f));
    g.drawRoundedRectangle (badge.reduced (0.5f), 3.0f, 0.8f);

    const auto inner = badge.reduced (4.0f, 6.5f);
    const auto clipLevel = inner.getHeight() * 0.5f * 0.62f;
    juce::Path wave;

    for (float x = 0.0f; x <= inner.getWidth(); x += 0.25f)
    {
        const auto phase = x / inner.getWidth() * juce::MathConstants<float>::twoPi * 1.5f;
        const auto level = juce::jlimit (-clipLevel, clipLevel, std::sin (phase) * inner.getHeight() * 0.5f);
        const juce::Point<float> point (inner.getX() + x, inner.getCentreY() - level);

        if (x == 0.0f)
            wave.startNewSubPath (point);
        else
            wave.lineTo (point);
    }

    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    g.setColour (juce::Colours::black.withAlpha (0.3f));
    g.strokePath (wave, stroke, juce::AffineTransform::translation (0.0f, 0.8f));
    g.setColour (juce::Colour (0xff1d1e21));
    g.strokePath (wave, stroke);
}

void paintHeader (juce::Graphics& g)
{
    paintLogo (g);

    const auto logo = PanelLayout::logo.toFloat();
    const juce::Rectangle<float> text (logo.getRight() + 7.0f, logo.getY() + 3.0f, 80.0f, 10.0f);
    drawPrintedText (g, "BRICKWALL", text, juce::Justification::centredLeft, panelFont (9.0f, true), Palette::printing);
    drawPrintedText (g, "CLIPPER", text.translated (0.0f, 10.0f), juce::Justification::centredLeft,
                     panelFont (9.0f), Palette::dimPrinting);
}

void paintScale (juce::Graphics& g, juce::Point<float> centre, const juce::String& minimum, const juce::String& maximum)
{
    for (int i = 0; i < scaleTicks; ++i)
    {
        const auto angle = sweepAngle ((float) i / (float) (scaleTicks - 1));
        const auto major = i == 0 || i == scaleTicks / 2 || i == scaleTicks - 1;
        const juce::Line<float> tick (pointAt (centre, wellRadius + 1.5f, angle),
                                      pointAt (centre, wellRadius + (major ? 4.5f : 3.0f), angle));
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawLine (tick.getStartX(), tick.getStartY() + 0.8f, tick.getEndX(), tick.getEndY() + 0.8f, major ? 1.3f : 1.0f);
        g.setColour (major ? Palette::printing : Palette::dimPrinting);
        g.drawLine (tick, major ? 1.3f : 1.0f);
    }

    const auto font = panelFont (8.0f);
    const auto labelAt = [&] (float proportion, const juce::String& text)
    {
        const auto where = pointAt (centre, wellRadius + 6.0f, sweepAngle (proportion)).translated (0.0f, 3.0f);
        drawPrintedText (g, text, juce::Rectangle<float> (20.0f, 9.0f).withCentre (where),
                         juce::Justification::centred, font, Palette::dimPrinting);
    };
    labelAt (0.0f, minimum);
    labelAt (1.0f, maximum);
}

void paintKnobWell (juce::Graphics& g, juce::Rectangle<int> knob, const juce::String& minimum, const juce::String& maximum)
{
    const auto centre = PanelLayout::knobCentre (knob);

    juce::Path well;
    well.addEllipse (disc (centre, wellRadius));
    drawRecess (g, well, Palette::wellFloor, 2.2f);

    // A shadowed seat under the knob, inside the value ring.
    juce::ColourGradient seat (juce::Colours::black.withAlpha (0.35f), centre,
                               juce::Colours::transparentBlack, centre.translated (PanelLayout::valueRingInnerRadius, 0.0f), true);
    g.setGradientFill (seat);
    g.fillEllipse (disc (centre, PanelLayout::valueRingInnerRadius));

    paintScale (g, centre, minimum, maximum);
}

enum class CaptionSide { left, right };

void paintValueBox (juce::Graphics& g, juce::Rectangle<int> knob, const juce::String& caption, CaptionSide side)
{
    const auto box = PanelLayout::textBox (knob).toFloat();

    juce::Path well;
    well.addRoundedRectangle (box.expanded (2.0f), 3.0f);
    drawRecess (g, well, juce::Colour (0xff1b1c1f), 1.5f);

    const auto unitArea = juce::Rectangle<float> (box.getRight() + 4.0f, box.getY(), 16.0f, box.getHeight());
    drawPrintedText (g, "dB", unitArea, juce::Justification::centredLeft, panelFont (9.5f), Palette::dimPrinting);

    const auto captionFont = panelFont (10.5f, true);
    if (side == CaptionSide::left)
        drawPrintedText (g, caption, { 4.0f, box.getY(), box.getX() - 9.0f, box.getHeight() },
                         juce::Justification::centredRight, captionFont, Palette::printing);
    else
        drawPrintedText (g, caption, { unitArea.getRight() - 1.0f, box.getY(), (float) PanelLayout::width - unitArea.getRight() - 3.0f, box.getHeight() },
                         juce::Justification::centredLeft, captionFont, Palette::printing);
}

void paintLampSocket (juce::Graphics& g)
{
    const auto centre = PanelLayout::clipLed.toFloat().getCentre();

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillEllipse (disc (centre.translated (0.0f, 1.0f), 14.0f));
    g.setGradientFill ({ juce::Colour (0xffd0d2d5), centre.x, centre.y - 13.5f,
                         juce::Colour (0xff3f4246), centre.x, centre.y + 13.5f, false });
    g.fillEllipse (disc (centre, 13.5f));
    g.setGradientFill ({ juce::Colour (0xff303236), centre.x, centre.y - 12.0f,
                         juce::Colour (0xffa9acb0), centre.x, centre.y + 12.0f, false });
    g.fillEllipse (disc (centre, 12.0f));
    g.setColour (juce::Colour (0xff0c0c0e));
    g.fillEllipse (disc (centre, 10.5f));

    drawSpacedText (g, "CLIP", juce::Rectangle<float> (40.0f, 9.0f).withCentre (centre.translated (0.0f, -21.0f)),
                    panelFont (8.0f, true), 1.2f, Palette::printing);
}

void paintSwitchSocket (juce::Graphics& g, juce::Rectangle<int> button)
{
    const auto centre = button.toFloat().getCentre();
    juce::Path socket;
    socket.addEllipse (disc (centre, 21.5f));
    drawRecess (g, socket, juce::Colour (0xff202124), 1.8f);
}

void paintWordmarks (juce::Graphics& g)
{
    const auto centreX = PanelLayout::width * 0.5f;
    drawSpacedText (g, "WEXMOOR", juce::Rectangle<float> (120.0f, 9.0f).withCentre ({ centreX, 478.5f }),
                    panelFont (7.5f, true), 2.2f, Palette::dimPrinting);
    drawSpacedText (g, "Strevik", juce::Rectangle<float> (120.0f, 20.0f).withCentre ({ centreX, 493.0f }),
                    panelFont (19.0f, true), 0.6f, Palette::printing);

    g.setColour (Palette::accent);
    g.fillRect (juce::Rectangle<float> (24.0f, 1.5f).withCentre ({ centreX, 505.5f }));
}
}

juce::Image paintFaceplate (int pixelRatio)
{
    auto image = blankImage (juce::Image::RGB, PanelLayout::width, PanelLayout::height, pixelRatio);
    paintPanel (image, pixelRatio);

    juce::Graphics g (image);
    paintInEditorPixels (g, pixelRatio);
    paintHeader (g);

    paintKnobWell (g, PanelLayout::preGainKnob, "-24", "+24");
    paintKnobWell (g, PanelLayout::ceilingKnob, "-24", "0");
    paintKnobWell (g, PanelLayout::postGainKnob, "-24", "+24");
    paintValueBox (g, PanelLayout::preGainKnob, parameterTable[preGainParam].name, CaptionSide::left);
    paintValueBox (g, PanelLayout::ceilingKnob, parameterTable[ceilingParam].name, CaptionSide::right);
    paintValueBox (g, PanelLayout::postGainKnob, parameterTable[postGainParam].name, CaptionSide::left);

    paintLampSocket (g);
    paintSwitchSocket (g, PanelLayout::agcSwitch);
    paintSwitchSocket (g, PanelLayout::cutSwitch);

    paintWordmarks (g);
    paintScrews (g);
    return image;
}
