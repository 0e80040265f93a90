// font_warm_up.cpp: the font configuration loaded on a thread of its own.
#include "font_warm_up.h"

#include <QFont>
#include <QFontMetrics>

#include <fontconfig/fontconfig.h>

#include <utility>

namespace corvane {

// Runs FcInit() on a thread started with the object and joined by wait() or, failing that, the
// destructor. On the window's side, a visible show runs the stored wait before a first map loads
// its fonts.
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

void FirstShowFonts::afterShowing(bool visible, bool firstMap,
                                  const std::function<void()> &loadFirstPaintFonts)
{
    // The member is emptied before the call, so later shows run nothing.
    if (visible && m_wait)
        std::exchange(m_wait, nullptr)();
    if (firstMap)
        loadFirstPaintFonts();
}

void loadFontFiles(const QFont &font)
{
    QFontMetrics(font).height();
}

} // namespace corvane
