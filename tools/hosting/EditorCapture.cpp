// The window system's own headers, to read a window's pixels back.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "hosting/EditorCapture.h"

#if JUCE_LINUX
#include <X11/extensions/Xcomposite.h>
#elif JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <memory>

namespace hosting
{
namespace
{
#if JUCE_LINUX
    juce::uint8 maskedChannel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;

        auto value = pixel & mask;
        auto full = mask;

        while ((full & 1) == 0)
        {
            value >>= 1;
            full >>= 1;
        }

        return (juce::uint8) (value * 255 / full);
    }

    int ignoreXError (::Display*, XErrorEvent*)
    {
        return 0;
    }

    /** JUCE installs a forgiving X error handler only for a JUCEApplication.
        Without one, Xlib's default handler ends the process at the first
        harmless error, such as setting the window-manager atoms that a bare
        Xvfb does not know yet.
    */
    class ScopedWindowSystem
    {
    public:
        ScopedWindowSystem()
        {
            if (juce::XWindowSystem::getInstance()->getDisplay() != nullptr)
                previousHandler = XSetErrorHandler (ignoreXError);
        }

        ~ScopedWindowSystem()
        {
            if (previousHandler != nullptr)
                XSetErrorHandler (previousHandler);
        }

    private:
        XErrorHandler previousHandler = nullptr;
    };

    /** Redirected, the window and the plug-in's window embedded in it are
        drawn whole into storage of their own, so the window reads back in
        full even where it reaches past the edge of a small screen.
    */
    void drawOffScreen (juce::ComponentPeer& peer)
    {
        if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
        {
            const juce::XWindowSystemUtilities::ScopedXLock xLock;
            XCompositeRedirectWindow (display, (::Window) peer.getNativeHandle(), CompositeRedirectAutomatic);
        }
    }

    juce::Image grabWindow (juce::ComponentPeer& peer, int width, int height)
    {
        auto* display = juce::XWindowSystem::getInstance()->getDisplay();
        const auto window = (::Window) peer.getNativeHandle();

        if (display == nullptr)
            return {};

        const juce::XWindowSystemUtilities::ScopedXLock xLock;
        XSync (display, False);
        auto* image = XGetImage (display, window, 0, 0, (unsigned int) width, (unsigned int) height, AllPlanes, ZPixmap);

        if (image == nullptr)
            return {};

        juce::Image shot (juce::Image::RGB, width, height, false);

        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const auto pixel = XGetPixel (image, x, y);
                shot.setPixelAt (x,
                                 y,
                                 juce::Colour (maskedChannel (pixel, image->red_mask),
                                               maskedChannel (pixel, image->green_mask),
                                               maskedChannel (pixel, image->blue_mask)));
            }
        }

        XDestroyImage (image);
        return shot;
    }
#elif JUCE_WINDOWS
    juce::Image grabWindow (juce::ComponentPeer& peer, int width, int height)
    {
        auto window = (HWND) peer.getNativeHandle();
        auto windowContext = GetDC (window);

        if (windowContext == nullptr)
            return {};

        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // rows from the top down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;

        void* bits = nullptr;
        auto bitmap = CreateDIBSection (windowContext, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto memoryContext = CreateCompatibleDC (windowContext);
        juce::Image shot;

        if (bitmap != nullptr && memoryContext != nullptr)
        {
            auto previous = SelectObject (memoryContext, bitmap);

            // Copies from the screen, so the plug-in's child window comes along.
            if (BitBlt (memoryContext, 0, 0, width, height, windowContext, 0, 0, SRCCOPY | CAPTUREBLT))
            {
                GdiFlush();
                shot = juce::Image (juce::Image::RGB, width, height, false);
                const auto* pixels = static_cast<const juce::uint32*> (bits);

                for (int y = 0; y < height; ++y)
                {
                    for (int x = 0; x < width; ++x)
                    {
                        const auto pixel = pixels[y * width + x];
                        shot.setPixelAt (x, y, juce::Colour ((juce::uint8) (pixel >> 16), (juce::uint8) (pixel >> 8), (juce::uint8) pixel));
                    }
                }
            }

            SelectObject (memoryContext, previous);
        }

        if (memoryContext != nullptr)
            DeleteDC (memoryContext);

        if (bitmap != nullptr)
            DeleteObject (bitmap);

        ReleaseDC (window, windowContext);
        return shot;
    }
#else
    juce::Image grabWindow (juce::ComponentPeer&, int, int)
    {
        return {};
    }
#endif

#if ! JUCE_LINUX
    struct ScopedWindowSystem
    {
    };

    void drawOffScreen (juce::ComponentPeer&)
    {
    }
#endif

    bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }

    bool isOneColour (const juce::Image& image)
    {
        const auto first = image.getPixelAt (0, 0);

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != first)
                    return false;

        return true;
    }
} // namespace

juce::Result captureEditor (juce::AudioPluginInstance& plugin, juce::Image& shot)
{
    [[maybe_unused]] const ScopedWindowSystem windowSystem;
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor == nullptr)
        return juce::Result::fail ("the plug-in has no editor");

    editor->setTopLeftPosition (juce::Desktop::getInstance().getDisplays().getTotalBounds (true).getPosition());
    editor->addToDesktop (0);

    if (auto* peer = editor->getPeer())
        drawOffScreen (*peer);

    editor->setVisible (true);

    // The plug-in paints on its own schedule: read the window back until two
    // readings agree and show more than the host's blank backdrop, for a few
    // seconds at most, and keep the last reading if it never settles.
    constexpr int pauseMilliseconds = 100;
    constexpr int maximumReadings = 50;
    juce::Image previous;

    for (int reading = 0; reading < maximumReadings; ++reading)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (pauseMilliseconds);

        auto* peer = editor->getPeer();

        if (peer == nullptr)
            continue;

        const auto scale = peer->getPlatformScaleFactor();
        const auto current = grabWindow (*peer, juce::roundToInt (editor->getWidth() * scale), juce::roundToInt (editor->getHeight() * scale));

        if (! current.isValid())
            continue;

        const auto settled = previous.isValid() && samePixels (current, previous) && ! isOneColour (current);
        previous = current;

        if (settled)
            break;
    }

    editor->removeFromDesktop();
    editor.reset();

    if (! previous.isValid())
        return juce::Result::fail ("cannot read the editor's window back");

    shot = previous;
    return juce::Result::ok();
}
} // namespace hosting
