// guard_faults_test.cpp: the single-instance guard under faults: a frozen start, bad directories, a hostile socket.
// The program's headers (Qt among them) before Xlib's, whose macros break Qt's.
#include "instance_marker.h"
#include "instance_names.h"
#include "restore_channel.h"

#include "instance_fixture.h"
#include "buttons.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace corvane::e2e {
namespace {


std::set<std::string> treeOf(const std::string &root)
{
    std::set<std::string> paths;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error))
        paths.insert(it->path().string());
    return paths;
}

// A connection to a Unix socket from this process; -1 when it cannot be made.
int connectTo(const std::string &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

class GuardFaults : public InstanceE2E {
protected:
    void TearDown() override
    {
        if (m_stoppedHolder > 0) {
            ::kill(m_stoppedHolder, SIGKILL);
            ::waitpid(m_stoppedHolder, nullptr, 0);
        }
        InstanceE2E::TearDown();
    }

    std::string lockPath() { return session().runtimeDir() + "/" + lockFileName(session().displayName()); }
    std::string socketPath() { return session().runtimeDir() + "/" + channelFileName(session().displayName()); }

    // A second start is refused and brings the minimized main window back: the guard and
    // the running instance's restore service both work.
    void refusedStartRestoresTheWindow(const Environment &env = {})
    {
        Process refused = start({.env = env});
        const auto box = waitForBox(refused);
        ASSERT_TRUE(box.has_value()) << "the second start was not refused";
        dismiss(*box, Dismissal::ReturnKey);
        EXPECT_EQ(refused.wait(5s), 0);
        EXPECT_TRUE(cameForward());
    }

    // A child that takes the gate of the lock file and stops itself, frozen with it.
    void freezeGateHolder()
    {
        const std::string lock = lockPath();
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            struct flock gate {};
            gate.l_type = F_WRLCK;
            gate.l_whence = SEEK_SET;
            gate.l_start = kGateByte;
            gate.l_len = 1;
            if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &gate) != 0)
                ::_exit(1);
            ::raise(SIGSTOP);
            ::_exit(0);
        }
        m_stoppedHolder = holder;
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the gate holder did not get the gate";
    }

    pid_t m_stoppedHolder = -1;
};

TEST_F(GuardFaults, StartWaitsForAFrozenGateHolderAtMostTheGateWait)
{
    startSession();
    freezeGateHolder();
    const auto begin = std::chrono::steady_clock::now();
    Process first = start();
    const auto window = waitForWindowTitled(first, kMainTitle, kGateWait + 8s);
    const auto waited = std::chrono::steady_clock::now() - begin;
    ASSERT_TRUE(window.has_value()) << "the start hung behind the frozen gate";
    EXPECT_GE(waited, kGateWait - 100ms);
    // Unguarded, a later start runs as well rather than hang or be refused.
    Process second = start();
    EXPECT_TRUE(waitForWindowTitled(second, kMainTitle, kGateWait + 8s).has_value());
}

TEST_F(GuardFaults, LockFileDeletedWhileHeldStillRunsAndWritesOnlyItsOwnFiles)
{
    startSession();
    launchCorvane();
    ASSERT_TRUE(fs::exists(lockPath()));
    fs::remove(lockPath());

    // The marker is gone, so the next start runs and becomes the one later starts meet.
    launchCorvane();
    ASSERT_TRUE(minimizeMain());
    refusedStartRestoresTheWindow();
    const std::set<std::string> expected{lockPath(), socketPath()};
    EXPECT_EQ(treeOf(session().runtimeDir()), expected);
}

// How a bad $XDG_RUNTIME_DIR is prepared; `target` is a private directory of ours that a
// symlink may point at.
struct BadDirRow {
    const char *name;
    std::function<void(const std::string &path, const std::string &target)> spoil;
    bool needsRoot;
    // Qt makes a missing runtime directory itself, private, before the guard looks; it is
    // then ours and the guard uses it rather than the fallback.
    bool madePrivateInPlace = false;
};

void PrintTo(const BadDirRow &row, std::ostream *os)
{
    *os << row.name;
}

uid_t nobody()
{
    const passwd *entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : 65534;
}

const BadDirRow kBadDirs[] = {
    {"Missing", [](const std::string &, const std::string &) {}, false, true},
    {"NotWritable", [](const std::string &path, const std::string &) { ::mkdir(path.c_str(), 0500); }, false},
    {"OwnedByAnotherUser",
     [](const std::string &path, const std::string &) {
         ::mkdir(path.c_str(), 0700);
         [[maybe_unused]] const int ignored = ::chown(path.c_str(), nobody(), static_cast<gid_t>(-1));
     },
     true},
    {"SymlinkToAPrivateDirectory",
     [](const std::string &path, const std::string &target) {
         ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
     },
     false},
};

class BadRuntimeDir : public GuardFaults, public ::testing::WithParamInterface<BadDirRow> {};

TEST_P(BadRuntimeDir, RunsGuardedFromItsOwnDirectoryAndTouchesNothingElse)
{
    SKIP_WHEN(GetParam().needsRoot && ::geteuid() != 0
                  ? "giving a directory to another user needs root" : "");
    startSession();
    // The scratch tree lives beside the session's own runtime directory.
    const std::string scratch = fs::path(session().runtimeDir()).parent_path().string() + "/scratch";
    const std::string bad = scratch + "/bad";
    const std::string target = scratch + "/target";
    fs::create_directories(target);
    fs::permissions(target, fs::perms::owner_all);
    GetParam().spoil(bad, target);
    const std::set<std::string> before = treeOf(scratch);

    // Where a start goes when its runtime directory is unusable.
    const std::string fallback = GetParam().madePrivateInPlace
        ? bad
        : "/tmp/corvane-" + std::to_string(::geteuid());
    const std::string ownFiles[] = {fallback + "/" + lockFileName(session().displayName()),
                                    fallback + "/" + channelFileName(session().displayName())};
    for (const auto &file : ownFiles)
        fs::remove(file);

    const Environment env{{"XDG_RUNTIME_DIR", bad}};
    launchCorvane({.env = env});
    ASSERT_TRUE(minimizeMain());
    refusedStartRestoresTheWindow(env);

    std::set<std::string> expected = before;
    if (GetParam().madePrivateInPlace)
        expected.insert({bad, ownFiles[0], ownFiles[1]});
    EXPECT_EQ(treeOf(scratch), expected) << "wrote into or through the bad runtime directory";
    struct stat st {};
    ASSERT_EQ(::lstat(fallback.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    for (const auto &file : ownFiles) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(file))) << file;
        fs::remove(file);
    }
}

INSTANTIATE_TEST_SUITE_P(Guard, BadRuntimeDir, ::testing::ValuesIn(kBadDirs),
                         [](const auto &info) { return std::string(info.param.name); });

// What a hostile or broken local client does to the restore socket. The connection stays
// open for the rest of the test, as a stuck client would keep it.
struct AbuseRow {
    const char *name;
    QByteArray payload;
};

void PrintTo(const AbuseRow &row, std::ostream *os)
{
    *os << row.name;
}

QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    unsigned state = 12345;
    for (char &c : bytes) {
        state = state * 1103515245 + 12345;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

const AbuseRow kAbuse[] = {
    {"RandomBytes", noise(4096)},
    {"HugePayload", QByteArray(64 * 1024 * 1024, 'A')},
    {"ConnectsAndSaysNothing", QByteArray()},
};

class SocketAbuse : public GuardFaults, public ::testing::WithParamInterface<AbuseRow> {};

TEST_P(SocketAbuse, NeitherFreezesNorRaisesTheRunningWindow)
{
    startSession();
    launchCorvane();
    ASSERT_TRUE(minimizeMain());

    const int fd = connectTo(socketPath());
    ASSERT_GE(fd, 0) << "the running instance does not serve its socket";
    // A send blocked on a full socket gives up after a while instead of hanging the test.
    const timeval sendTimeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    auto sent = std::async(std::launch::async, [fd, payload = GetParam().payload] {
        qsizetype done = 0;
        while (done < payload.size()) {
            const ssize_t n = ::send(fd, payload.constData() + done,
                                     static_cast<std::size_t>(payload.size() - done), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            done += n;
        }
        return done;
    });

    // Past the time a client gets for its request: the window was not brought back.
    EXPECT_TRUE(staysMinimized(kRequestTimeout + 500ms));
    EXPECT_TRUE(corvane().running());
    // The instance still answers a real refused start, and still handles clicks.
    refusedStartRestoresTheWindow();
    const Rect board = client();
    const Rect right{board.x + board.width / 3, board.y, board.width * 2 / 3, board.height};
    const Screenshot before = Screenshot::take(display(), right);
    const Point get = clientPoint(kGet.centre());
    input().click(get.x, get.y);
    EXPECT_TRUE(waitUntil(
        [&] {
            const Screenshot now = Screenshot::take(display(), right);
            for (int y = right.y; y < right.y + right.height; y += 2)
                for (int x = right.x; x < right.x + right.width; x += 2)
                    if (now.pixel(x, y) != before.pixel(x, y))
                        return true;
            return false;
        },
        3s))
        << "GET changed nothing on the board";

    ::shutdown(fd, SHUT_RDWR);
    sent.wait_for(10s);
    ::close(fd);
    EXPECT_TRUE(corvane().running());
}

INSTANTIATE_TEST_SUITE_P(Guard, SocketAbuse, ::testing::ValuesIn(kAbuse),
                         [](const auto &info) { return std::string(info.param.name); });

// Another user tries the socket, with more and more of the file system opened to them.
struct OtherUserRow {
    const char *name;
    bool openDirectory; // the runtime directory made 0755, its parent passable
    bool openSocket;    // the socket file made 0777
    int exitCode;       // channel_client's: 3 no connection, 4 connected but dropped
};

void PrintTo(const OtherUserRow &row, std::ostream *os)
{
    *os << row.name;
}

class OtherUser : public GuardFaults, public ::testing::WithParamInterface<OtherUserRow> {};

TEST_P(OtherUser, CannotBringTheWindowForward)
{
    SKIP_WHEN(::geteuid() != 0 ? "acting as another user needs root" : "");
    startSession();
    launchCorvane();
    ASSERT_TRUE(minimizeMain());
    if (GetParam().openDirectory) {
        // The runtime directory and the session folder above it.
        fs::permissions(fs::path(session().runtimeDir()).parent_path(), fs::perms(0711));
        fs::permissions(session().runtimeDir(), fs::perms(0755));
    }
    if (GetParam().openSocket)
        fs::permissions(socketPath(), fs::perms(0777));

    const auto asNobody = runToEnd({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                    CHANNEL_CLIENT, socketPath()},
                                   {}, 10s);
    EXPECT_EQ(asNobody, GetParam().exitCode);
    EXPECT_TRUE(staysMinimized(300ms));

    // The same client as the instance's own user is answered: the refusal was the user.
    EXPECT_EQ(runToEnd({CHANNEL_CLIENT, socketPath()}, {}, 10s), 0);
    EXPECT_TRUE(cameForward());
}

INSTANTIATE_TEST_SUITE_P(
    Guard, OtherUser,
    ::testing::Values(OtherUserRow{"PrivateDirectory", false, false, 3},
                      OtherUserRow{"DirectoryOpen", true, false, 3},
                      OtherUserRow{"DirectoryAndSocketOpen", true, true, 4}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane::e2e
