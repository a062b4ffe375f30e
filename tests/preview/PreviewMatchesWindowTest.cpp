#include "PreviewTest.h"
#include "processor/StrevikAudioProcessor.h"
#include "support/MessageLoop.h"

#include "hosting/VirtualDisplay.h"

#include <X11/Xutil.h>

namespace
{
const bool windowManagerAtomsCreated = prepareVirtualDisplayForWindows();

// What the display shows of a window, read back through a connection of its own.
juce::Image grabWindow (juce::ComponentPeer& window, juce::Rectangle<int> size)
{
    auto* display = XOpenDisplay (nullptr);
    XSync (display, False);

    // Nothing yet while the window is still on its way to the screen.
    XWindowAttributes attributes {};
    XGetWindowAttributes (display, (::Window) window.getNativeHandle(), &attributes);
    auto* pixels = attributes.map_state != IsViewable
                     ? nullptr
                     : XGetImage (display, (::Window) window.getNativeHandle(), 0, 0, (unsigned) size.getWidth(),
                                  (unsigned) size.getHeight(), AllPlanes, ZPixmap);
    juce::Image grabbed (juce::Image::RGB, size.getWidth(), size.getHeight(), false);

    for (int y = 0; pixels != nullptr && y < size.getHeight(); ++y)
        for (int x = 0; x < size.getWidth(); ++x)
            grabbed.setPixelAt (x, y, juce::Colour ((juce::uint32) XGetPixel (pixels, x, y)).withAlpha ((juce::uint8) 255));

    if (pixels != nullptr)
        XDestroyImage (pixels);

    XCloseDisplay (display);
    return grabbed;
}
}

// The host's window shows what the editor paints; the preview must be the
// same picture. The window is polled until its first paint has arrived.
TEST_F (PreviewTest, FreshEditorMatchesTheEditorInAWindowPixelForPixel)
{
    ASSERT_TRUE (windowManagerAtomsCreated) << "no X display";

    const auto picture = preview ("fresh-editor", {});
    ASSERT_EQ (picture.getBounds(), juce::Rectangle<int> (150, 525));

    StrevikAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->addToDesktop (0);
    editor->setVisible (true);

    auto* window = editor->getPeer();
    ASSERT_NE (window, nullptr);

    juce::Image inWindow;
    int differing = -1;

    for (int attempt = 0; attempt < 500 && differing != 0; ++attempt)
    {
        runMessageLoopFor (20);
        inWindow = grabWindow (*window, editor->getLocalBounds());
        differing = countDifferingPixels (picture, inWindow);
    }

    saveForInspection (inWindow, "editor-in-window");
    EXPECT_EQ (differing, 0);

    editor->removeFromDesktop();
}
