// instance_marker.cpp: creates or opens the single-instance marker with open-file-description locks.
#include "instance_marker.h"

#include "instance_names.h"
#include "private_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <utility>

namespace corvane {

namespace {

// How often a start that finds the gate taken looks again. The gate is held for a few
// system calls only, so a short poll costs little and keeps the wait bounded without
// signals or timers.
constexpr std::chrono::milliseconds kGatePoll{5};

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool setLock(int fd, short type, off_t byte)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another open file of the lock holds a lock on the byte; locks of this open file
// never conflict with a test made through it.
bool lockedElsewhere(int fd, off_t byte)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = byte;
    probe.l_len = 1;
    return ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

bool heldByOther()
{
    return errno == EAGAIN || errno == EACCES;
}

bool takeGate(int fd)
{
    const auto deadline = std::chrono::steady_clock::now() + kGateWait;
    while (!setLock(fd, F_WRLCK, kGateByte)) {
        if (!heldByOther() && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kGatePoll);
    }
    return true;
}

// The lock file inside an already checked private directory. O_NONBLOCK keeps a FIFO
// planted under the name from stalling the open; only our own regular file is accepted.
UniqueFd openLockFile(const UniqueFd &dir, const std::string &name)
{
    UniqueFd fd(::openat(dir.get(), name.c_str(),
                         O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)
        || st.st_uid != ::geteuid())
        return {};
    return fd;
}

} // namespace

void InstanceMarker::release()
{
    if (!m_lock.valid())
        return;
    setLock(m_lock.get(), F_UNLCK, kMarkerByte);
    if (m_messageSlot)
        setLock(m_lock.get(), F_UNLCK, kFirstSlotByte + *std::exchange(m_messageSlot, std::nullopt));
}

std::optional<int> InstanceMarker::takeMessageSlot()
{
    if (!m_lock.valid())
        return std::nullopt;
    if (m_messageSlot)
        return m_messageSlot;
    for (int slot = 0; slot < kMessageSlots; ++slot) {
        if (setLock(m_lock.get(), F_WRLCK, kFirstSlotByte + slot)) {
            m_messageSlot = slot;
            break;
        }
    }
    return m_messageSlot;
}

bool InstanceMarker::heldElsewhere() const
{
    return m_lock.valid() && lockedElsewhere(m_lock.get(), kMarkerByte);
}

bool InstanceMarker::holdsFirstMessageSlot() const
{
    if (!m_lock.valid() || !m_messageSlot)
        return false;
    for (int slot = 0; slot < *m_messageSlot; ++slot) {
        if (lockedElsewhere(m_lock.get(), kFirstSlotByte + slot))
            return false;
    }
    return true;
}

MarkerPlace MarkerPlace::fromEnvironment()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    return {runtime ? runtime : "", "/tmp",
            sessionDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))};
}

InstanceMarker InstanceMarker::acquire(const MarkerPlace &place)
{
    InstanceMarker marker;
    const std::string lockName = lockFileName(place.display);

    std::string directory = withoutTrailingSlashes(place.runtimeDir);
    UniqueFd lock = openLockFile(openPrivateDir(directory), lockName);
    if (!lock.valid() && !place.fallbackParent.empty()) {
        const std::string parent = withoutTrailingSlashes(place.fallbackParent);
        const std::string own = "corvane-" + std::to_string(::geteuid());
        directory = (parent == "/" ? "" : parent) + "/" + own;
        lock = openLockFile(openOrCreatePrivateDir(parent, own), lockName);
    }
    if (!lock.valid())
        return marker;

    marker.m_directory = directory;
    marker.m_channelPath = directory + "/" + channelFileName(place.display);
    if (!takeGate(lock.get()))
        return marker;

    if (setLock(lock.get(), F_WRLCK, kMarkerByte)) {
        // Converting our write lock to a read lock is atomic, so there is no moment in
        // which the marker byte is free; later starts find it held and are refused.
        setLock(lock.get(), F_RDLCK, kMarkerByte);
        marker.m_role = Role::Creator;
    } else if (heldByOther()) {
        // Only read locks can be on the byte while we hold the gate, so ours joins them.
        setLock(lock.get(), F_RDLCK, kMarkerByte);
        marker.m_role = Role::Refused;
    }
    setLock(lock.get(), F_UNLCK, kGateByte);
    marker.m_lock = std::move(lock);
    return marker;
}

} // namespace corvane
