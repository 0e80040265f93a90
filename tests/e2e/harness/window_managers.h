// window_managers.h: the lists of window-manager rows the tables run under, and the fixture that runs a test under each.
#pragma once

// GoogleTest (through corvane_fixture.h) before any Xlib header.
#include "corvane_fixture.h"

#include <array>
#include <string>
#include <tuple>

namespace corvane::e2e {

// The window managers on Xvfb, as Debian 12 installs them: every window table runs
// under each.
inline constexpr std::array<WindowManagerRow, 3> kX11WindowManagers{{kOpenbox, kMutter, kKWin}};
// Those and GNOME's own Wayland session, for the tables that run there too.
inline constexpr std::array<WindowManagerRow, 4> kAllWindowManagers{
    {kOpenbox, kMutter, kKWin, kGnomeWayland}};

// The window manager of a test parameter: the row itself, or the first of a tuple.
inline const WindowManagerRow &windowManagerOf(const WindowManagerRow &row)
{
    return row;
}
template <typename... Rest>
const WindowManagerRow &windowManagerOf(const std::tuple<WindowManagerRow, Rest...> &param)
{
    return std::get<0>(param);
}

// A test fixture run under each window manager: the test is skipped, saying why, where
// the runner left its window manager out (CORVANE_E2E_WINDOW_MANAGERS) or it cannot
// start on this machine. Param is a WindowManagerRow, or a
// tuple of one and a row of the test's own (::testing::Combine).
template <typename Fixture, typename Param>
class UnderEachWindowManager : public Fixture, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        SKIP_WHEN(leftOut(wm()));
        SKIP_WHEN(cannotStart(wm()));
    }
    const WindowManagerRow &wm() const { return windowManagerOf(this->GetParam()); }
    // A session like `options` under this test's window manager.
    XSession &startSessionUnderIt(const SessionOptions &options = {})
    {
        return this->startSession(options.withWindowManager(wm()).withFonts(wm().fonts));
    }
};

// Test names: "KWin", or "KWin_<the row's name>" for a tuple.
struct WindowManagerName {
    std::string operator()(const ::testing::TestParamInfo<WindowManagerRow> &info) const
    {
        return info.param.name;
    }
    template <typename Row>
    std::string operator()(const ::testing::TestParamInfo<std::tuple<WindowManagerRow, Row>> &info) const
    {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    }
};

} // namespace corvane::e2e
