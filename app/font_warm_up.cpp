// font_warm_up.cpp: the font configuration loaded on a thread of its own.
#include "font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace corvane {

FontWarmUp::FontWarmUp(const PlatformChoice &)
    : m_thread([] { FcInit(); })
{
}

FontWarmUp::~FontWarmUp()
{
    wait();
}

void FontWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace corvane
