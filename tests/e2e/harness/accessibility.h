// accessibility.h: the desktop's accessibility bus as a screen reader uses it: what a program shows, and its buttons pressed.
#pragma once

#include "process.h"

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace corvane::e2e {

// One object a program shows to assistive technology (AT-SPI).
struct Accessible {
    std::string service; // the program's connection on the accessibility bus
    std::string path;    // the object's path there
    std::string role;    // AT-SPI's role name: "push button", "label", "alert" ...
    std::string name;    // what a screen reader reads out
};

// A session bus of the test's own with the accessibility bus on it, switched on the way a
// screen reader switches it on (org.a11y.Status IsEnabled): programs started with
// environment() then show their windows on it, on any window system. This is how the
// tests read what a program shows where nothing else can (a native Wayland window), and
// press its buttons where no input can be sent (weston's headless backend has no seat).
// Needs dbus-daemon and at-spi2-core (scripts/install-deps.sh); the process must have a
// QCoreApplication.
class AccessibilityBus {
public:
    // What switches accessibility on: a program that asks for it (org.a11y.Status
    // IsEnabled), or a screen reader as Orca says it runs (ScreenReaderEnabled).
    enum class Switch { Accessibility, ScreenReader };

    // The bus's socket goes into `dir`; `env` is the session's environment, which the
    // accessibility services the bus starts inherit (XDG_RUNTIME_DIR above all).
    AccessibilityBus(const std::string &dir, const Environment &env,
                     Switch on = Switch::Accessibility);
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus &) = delete;
    AccessibilityBus &operator=(const AccessibilityBus &) = delete;

    // DBUS_SESSION_BUS_ADDRESS for the programs under test.
    Environment environment() const;

    // Every object of the program `pid`, depth first, as it stands now; the cells of a
    // table are left out. Empty while the program has not registered.
    std::vector<Accessible> objectsOf(pid_t pid) const;
    // The first object of `pid` with that role whose name is `name` (any name when
    // empty), once it shows within the timeout.
    std::optional<Accessible> waitFor(pid_t pid, const std::string &role, const std::string &name = {},
                                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // The names of `pid`'s objects with that role, in tree order.
    std::vector<std::string> namesOf(pid_t pid, const std::string &role) const;
    // What `pid`'s status line says now, as a screen reader reads it; empty while it
    // shows none.
    std::string statusLineOf(pid_t pid) const;

    // Runs the object's "Press" action, as a screen reader's user activating a button;
    // false when it has none or the program did not answer.
    bool press(const Accessible &button) const;

private:
    Process m_bus;
    std::string m_address;
    std::string m_busName;  // our connections' names in QtDBus
    std::string m_a11yName;
};

} // namespace corvane::e2e
