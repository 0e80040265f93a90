// wayland_fixture.cpp: sessions, the accessibility bus and corvane's start for the tests on weston.
#include "wayland_fixture.h"

#include <cstdlib>

namespace corvane::e2e {

void WaylandE2E::TearDown()
{
    // The picture needs a live compositor, so it comes before any teardown. With no session, as
    // after a skip because weston could not start, weston() would have no front element to return.
    if (HasFailure() && !m_sessions.empty())
        saveFailureShot([this] { return weston().screenshot(); });
    m_accessibility.reset();
    // A second compositor of the same user shares the first one's runtime directory.
    while (!m_sessions.empty())
        m_sessions.pop_back();
}

WestonSession &WaylandE2E::startWeston(const WestonOptions &options, const WestonSession *sameUserAs)
{
    // A constructor that throws adds no session. Held by pointer, sessions keep their address when
    // the vector grows, so references returned earlier stay valid.
    m_sessions.push_back(std::make_unique<WestonSession>(options, sameUserAs));
    WestonSession &session = *m_sessions.back();
    // Later sessions reuse the bus made with the first one's runtime directory and environment.
    if (!m_accessibility)
        m_accessibility = std::make_unique<AccessibilityBus>(session.runtimeDir(), session.environment());
    return session;
}

Started WaylandE2E::launchCorvaneOn(const WestonSession &session, const Launch &launch)
{
    Launch withBus = launch;
    withBus.env = m_accessibility->environment();
    // Qt's Wayland platform starts Mesa's EGL as a window first shows, and the DRI driver
    // EGL loads keeps one allocation for the process's life; the driver is unloaded before
    // the leak check. Mesa is built without frame pointers, so only the full unwinder
    // reaches the libEGL_mesa frames the sanitizer build's suppressions name.
    if (const char *leakOptions = std::getenv("LSAN_OPTIONS"))
        withBus.env["LSAN_OPTIONS"] = std::string(leakOptions) + ":fast_unwind_on_malloc=0";
    for (const auto &[name, value] : launch.env)
        withBus.env[name] = value;
    Started started{Process(), std::make_unique<TempFile>("corvane-stderr")};
    withBus.stderrPath = started.stderrFile->path();
    started.process = startCorvane(session, withBus);
    return started;
}

std::string WaylandE2E::statusLineOf(const Started &program)
{
    const auto bar = m_accessibility->waitFor(program.pid(), "status bar");
    return bar ? bar->name : std::string();
}

bool WaylandE2E::pressButton(const Started &program, const std::string &name)
{
    const auto button = m_accessibility->waitFor(program.pid(), "push button", name);
    return button && m_accessibility->press(*button);
}

} // namespace corvane::e2e
