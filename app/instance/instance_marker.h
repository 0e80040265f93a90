// instance_marker.h: the "Rosqa" marker that lets one Corvane run per user and display.
#pragma once

#include "unique_fd.h"

#include <chrono>
#include <optional>
#include <string>

namespace corvane {

// Where the marker lives. fromEnvironment() reads $XDG_RUNTIME_DIR, $DISPLAY and
// $WAYLAND_DISPLAY, so two starts see the same marker exactly when they share the user,
// the runtime directory and the display.
struct MarkerPlace {
    std::string runtimeDir;     // tried first; used only if it is a private directory
    std::string fallbackParent; // else <fallbackParent>/corvane-<uid>, created if missing
    std::string display;        // raw display name; made file-name safe by the marker

    static MarkerPlace fromEnvironment();
};

// The lock file's byte layout. Every lock is an open-file-description lock, so it
// belongs to the open file, not to a thread or a stray fd, and the kernel drops it when
// the process ends however it ends. The file is never written and never removed.
//   gate byte:   write-locked briefly around the check, so that the test on the marker
//                byte and the read lock that follows it are one step for other starts.
//   marker byte: read-locked by every process that holds the marker; a write lock on
//                it succeeds only when nobody holds it, i.e. the marker did not exist.
//   slot bytes:  from kFirstSlotByte on, one per place of a refused start's message on
//                screen, write-locked by the refused start whose message is there.
inline constexpr off_t kGateByte = 0;
inline constexpr off_t kMarkerByte = 1;
inline constexpr off_t kFirstSlotByte = 2;
inline constexpr int kMessageSlots = 64;
inline constexpr std::chrono::milliseconds kGateWait{2000};

class InstanceMarker {
public:
    enum class Role {
        Creator, // the marker did not exist: this process is the running instance
        Refused, // another process holds the marker: an instance runs already
        Alone,   // no marker could be made (no usable directory, gate timed out): run
                 // as the only instance without guarding against others
    };

    // Creates or opens the marker and holds it until this object is destroyed (or the
    // process ends). Never throws; every failure ends in Role::Alone.
    static InstanceMarker acquire(const MarkerPlace &place);

    Role role() const { return m_role; }
    // The private directory holding the marker; empty when none was usable.
    const std::string &directory() const { return m_directory; }
    // Full path of the restore socket for this display; empty without a directory.
    const std::string &channelPath() const { return m_channelPath; }

    // Lets go of the marker before the process ends; role and paths stay as they were. A
    // refused start calls it once its message is dismissed: holding on while it only
    // waits for the running instance's answer would refuse a start for nothing when
    // that instance has died meanwhile. Its message's place goes with it. The lock file
    // stays open for heldElsewhere().
    void release();

    // Whether another process holds the marker now: a running instance, or a refused
    // start whose message is still up. False when no marker could be made.
    bool heldElsewhere() const;

    // For a refused start: the lowest of the kMessageSlots places for its message that no
    // other refused start's message takes now, held until release() or the process ends;
    // nothing when no marker could be made or every place is taken. Starts at the same
    // moment get different places.
    std::optional<int> takeMessageSlot();
    // Whether this start's message holds the lowest place of those up now: the one message
    // of all that may take the focus, which several asking at once would scatter.
    bool holdsFirstMessageSlot() const;

private:
    InstanceMarker() = default;

    Role m_role = Role::Alone;
    std::string m_directory;
    std::string m_channelPath;
    UniqueFd m_lock;
    std::optional<int> m_messageSlot;
};

} // namespace corvane
