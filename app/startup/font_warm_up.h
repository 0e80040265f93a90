// font_warm_up.h: loads the font configuration on a second thread while the rest of start-up runs.
#pragma once

#include "platform_choice.h"

#include <functional>
#include <thread>

class QFont;

namespace corvane {

// Reading the font configuration (dozens of XML files, then the font caches) is the
// largest single cost of starting a window that shows text, and nothing Qt does before
// the first widget needs it. Started first thing in main(), it overlaps with the
// connection to the display and the creation of the application object. It reads the
// environment, so it takes the platform choice that may change it: that comes first.
//
// wait() must be called before anything draws or measures text: a second thread asking
// for the configuration while this one still reads it would read it all again.
class FontWarmUp {
public:
    explicit FontWarmUp(const PlatformChoice &);
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    void wait();

private:
    std::thread m_thread;
};

// The window's part of the warm-up. The window measures no text before it is first
// shown; there the warm-up's wait runs, once, so that it is complete before Qt's own font
// set-up begins. At the first map request the fonts of the first paint load while the
// window manager frames and maps the window, a round trip through another process.
class FirstShowFonts {
public:
    void setWarmUpWait(std::function<void()> wait) { m_wait = std::move(wait); }
    // After each show or hide request; `loadFirstPaintFonts` measures what the first paint
    // will, and runs at the first map only.
    void afterShowing(bool visible, bool firstMap, const std::function<void()> &loadFirstPaintFonts);

private:
    std::function<void()> m_wait;
};

// Opens a font's files now, where Qt would at the font's first measurement.
void loadFontFiles(const QFont &font);

} // namespace corvane
