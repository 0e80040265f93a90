// font_warm_up.h: loads the font configuration on a second thread while the rest of start-up runs.
#pragma once

#include "platform_choice.h"

#include <thread>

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

} // namespace corvane
