// instance_marker_test.cpp: the single-instance marker, exercised by real processes.
#include "instance_marker.h"
#include "instance_names.h"
#include "probe_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using corvane::test::ProbeProcess;
using namespace std::chrono_literals;

namespace {

// Every test works inside its own scratch tree:
//   <root>/run   a private directory standing in for $XDG_RUNTIME_DIR
//   <root>/tmp   the parent in which the fallback directory corvane-<uid> is made
class MarkerTest : public ::testing::Test {
protected:
    // The ASSERT macros return from SetUp at the first failure, and gtest then skips the test
    // body, so a test starts only with both directories in place.
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/corvane-marker-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
        // The modes matter: `run` has to be private to pass as a runtime directory, since the
        // bad-directory cases below differ from it by as little as one group or other permission.
        ASSERT_EQ(::mkdir(runtime().c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(tmp().c_str(), 0755), 0);
    }
    void TearDown() override { fs::remove_all(m_root); }

    std::string runtime() const { return m_root + "/run"; }
    std::string tmp() const { return m_root + "/tmp"; }
    // The name uses the effective uid, the same id BadRuntimeDir expects as the directory's owner.
    std::string fallback() const { return tmp() + "/corvane-" + std::to_string(::geteuid()); }

    // A start with $XDG_RUNTIME_DIR = `runtimeDir` (unset when empty) on `display`.
    std::unique_ptr<ProbeProcess> start(const std::string &runtimeDir, const std::string &display = ":7")
    {
        // DISPLAY is set even when `display` is empty, whereas an empty `runtimeDir` leaves
        // XDG_RUNTIME_DIR out of the map altogether.
        std::map<std::string, std::string> env{{"DISPLAY", display}};
        if (!runtimeDir.empty())
            env["XDG_RUNTIME_DIR"] = runtimeDir;
        return std::make_unique<ProbeProcess>(env, tmp());
    }
    // Uses the default display ":7"; tests that call InstanceMarker::acquire or lockFileName
    // themselves have to pass the same ":7" to meet this marker.
    std::unique_ptr<ProbeProcess> start() { return start(runtime()); }

    // Every path under the scratch root, symlinks listed but not followed.
    std::set<std::string> tree() const
    {
        // Tests compare such sets taken before and after a start, which shows entries added or
        // removed, but not a change of contents or mode.
        std::set<std::string> paths;
        for (const auto &entry : fs::recursive_directory_iterator(m_root))
            paths.insert(entry.path().string());
        return paths;
    }

    std::string m_root;
};

TEST_F(MarkerTest, FirstStartCreatesSecondIsRefused)
{
    // `first` stays in scope so that its process still holds the marker when the second one asks.
    // A report is the role, a space and the directory used.
    auto first = start();
    EXPECT_EQ(first->report(), "creator " + runtime());
    auto second = start();
    EXPECT_EQ(second->report(), "refused " + runtime());
}

// However the holder ends, the kernel lets the marker go with it.
class HolderEnd : public MarkerTest, public ::testing::WithParamInterface<int> {};

// The parameter is the signal that ends the holder, or 0 for an orderly release. SIGKILL cannot be
// caught, so that case passes only if the marker needs no cleanup by its holder.
TEST_P(HolderEnd, NextStartCreatesAgain)
{
    auto first = start();
    ASSERT_EQ(first->role(), "creator");
    if (GetParam() == 0)
        first->release();
    else
        first->killWith(GetParam());
    EXPECT_EQ(start()->role(), "creator");
}

INSTANTIATE_TEST_SUITE_P(Marker, HolderEnd, ::testing::Values(0, SIGKILL, SIGTERM, SIGSEGV),
                         [](const auto &info) {
                             // gtest allows only letters, digits and underscores in these names,
                             // and they must be unique; sigabbrev_np gives the signal's name
                             // without its prefix, so SIGKILL becomes KILL.
                             return info.param == 0 ? std::string("NormalExit")
                                                    : std::string(sigabbrev_np(info.param));
                         });

TEST_F(MarkerTest, RefusedStartStillHoldsTheMarkerAfterTheCreatorDied)
{
    auto creator = start();
    ASSERT_EQ(creator->role(), "creator");
    auto refused = start();
    ASSERT_EQ(refused->role(), "refused");
    creator->killWith(SIGKILL);

    // The creator is dead, so only the earlier refused process can be what turns this start away;
    // once that one is released, the next start becomes the creator.
    EXPECT_EQ(start()->role(), "refused");
    refused->release();
    EXPECT_EQ(start()->role(), "creator");
}

// A refused start asks this once its message is gone, to know whether an instance may
// still answer.
TEST_F(MarkerTest, HeldElsewhereFollowsEveryOtherHolder)
{
    auto creator = start();
    ASSERT_EQ(creator->role(), "creator");
    // This marker lives in the test process itself, with the directories and display the probes
    // get, so that heldElsewhere can be asked directly between the steps.
    auto own = corvane::InstanceMarker::acquire({runtime(), tmp(), ":7"});
    ASSERT_EQ(own.role(), corvane::InstanceMarker::Role::Refused);
    EXPECT_TRUE(own.heldElsewhere());
    // The answer leaves out the marker's own hold, so it is the same before and after this
    // release, and the object can still be asked afterwards.
    own.release();
    EXPECT_TRUE(own.heldElsewhere()) << "the running instance";

    // Started while the creator lives, so that it is refused and then outlasts it: the holder
    // elsewhere changes from creator to `box`, and then to nobody.
    auto box = start();
    ASSERT_EQ(box->role(), "refused");
    creator->killWith(SIGKILL);
    EXPECT_TRUE(own.heldElsewhere()) << "another refused start";
    box->release();
    EXPECT_FALSE(own.heldElsewhere());
    // A released marker refuses nobody.
    EXPECT_EQ(start()->role(), "creator");
}

// Each refused start's message takes a place on screen of its own; a place comes free
// with its message, and the places run out only after kMessageSlots messages.
TEST_F(MarkerTest, MessagesTakeTheLowestFreePlaces)
{
    using corvane::InstanceMarker;
    auto creator = start();
    ASSERT_EQ(creator->role(), "creator");
    // Checks with EXPECT because ASSERT returns without a value, which a lambda that returns a
    // marker cannot do.
    const auto refusedStart = [&](const char *display) {
        auto marker = InstanceMarker::acquire({runtime(), tmp(), display});
        EXPECT_EQ(marker.role(), InstanceMarker::Role::Refused);
        return marker;
    };
    // Keeps the refused markers alive, since a place lasts as long as its message. They all belong
    // to this one process and still have to count as separate holders, taking 0, 1, 2 and so on.
    std::vector<InstanceMarker> open;
    for (int slot = 0; slot < corvane::kMessageSlots; ++slot) {
        open.push_back(refusedStart(":7"));
        EXPECT_EQ(open.back().takeMessageSlot(), std::optional<int>(slot));
    }
    EXPECT_EQ(open[1].takeMessageSlot(), std::optional<int>(1)) << "asked again";
    EXPECT_EQ(refusedStart(":7").takeMessageSlot(), std::nullopt) << "every place taken";

    EXPECT_TRUE(open[0].holdsFirstMessageSlot());
    EXPECT_FALSE(open[1].holdsFirstMessageSlot());
    open[0].release();
    EXPECT_TRUE(open[1].holdsFirstMessageSlot()) << "the lowest place of those still up";
    EXPECT_FALSE(open[0].holdsFirstMessageSlot()) << "a released start holds no place";

    // Places 0, 1 and 5 are now free, and the next start has to get 0, the lowest, rather than the
    // one freed last. This needs kMessageSlots to be at least 6.
    open[1].release();
    open[5].release();
    EXPECT_EQ(refusedStart(":7").takeMessageSlot(), std::optional<int>(0));

    // Another display's messages have places of their own.
    auto otherCreator = start(runtime(), ":8");
    // A creator has to hold display :8 first, or the start on the next line would not be refused.
    ASSERT_EQ(otherCreator->role(), "creator");
    EXPECT_EQ(refusedStart(":8").takeMessageSlot(), std::optional<int>(0));
    // The running instance, refused nothing, takes no place from anyone.
    EXPECT_EQ(creator->role(), "creator");
}

TEST_F(MarkerTest, SimultaneousStartsHaveExactlyOneCreator)
{
    std::vector<std::unique_ptr<ProbeProcess>> starts;
    // All 40 are started before any role is read, so that they compete for the marker, and the
    // vector keeps them until the count is done.
    for (int i = 0; i < 40; ++i)
        starts.push_back(start());
    std::map<std::string, int> roles;
    for (auto &probe : starts)
        ++roles[probe->role()];
    // 1 and 39 add up to the 40 starts, so no start may have ended in another role, such as
    // "alone".
    EXPECT_EQ(roles["creator"], 1);
    EXPECT_EQ(roles["refused"], 39);
}

struct SideBySideCase {
    const char *name;
    const char *firstDir; // "run" or "other", both private directories
    const char *firstDisplay;
    const char *secondDir;
    const char *secondDisplay;
    const char *secondRole;
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of the struct's
// bytes.
void PrintTo(const SideBySideCase &c, std::ostream *out)
{
    *out << c.name;
}

class SideBySide : public MarkerTest, public ::testing::WithParamInterface<SideBySideCase> {};

TEST_P(SideBySide, SecondStartSeesTheFirstOnlyInTheSameSession)
{
    const auto &c = GetParam();
    const std::string other = m_root + "/other";
    ASSERT_EQ(::mkdir(other.c_str(), 0700), 0);
    const auto dir = [&](const std::string &which) { return which == "run" ? runtime() : other; };

    auto first = start(dir(c.firstDir), c.firstDisplay);
    ASSERT_EQ(first->role(), "creator");
    EXPECT_EQ(start(dir(c.secondDir), c.secondDisplay)->role(), c.secondRole);
}

// The pair of runtime directory and display decides. A host before the colon makes another
// display, while a screen after the dot does not: ":1" and ":1.1" share a marker. Two starts with
// an empty display also meet.
INSTANTIATE_TEST_SUITE_P(
    Marker, SideBySide,
    ::testing::Values(SideBySideCase{"OtherDisplay", "run", ":1", "run", ":2", "creator"},
                      SideBySideCase{"OtherHost", "run", "alpha:1", "run", "beta:1", "creator"},
                      SideBySideCase{"OtherRuntimeDir", "run", ":1", "other", ":1", "creator"},
                      SideBySideCase{"SameDisplay", "run", ":1", "run", ":1", "refused"},
                      SideBySideCase{"OtherScreenSameDisplay", "run", ":1", "run", ":1.1", "refused"},
                      SideBySideCase{"NoDisplayTwice", "run", "", "run", "", "refused"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MarkerTest, DisplayNameCannotMoveTheLockFile)
{
    const std::set<std::string> before = tree();
    for (const std::string display : {"../../escaped:0", "/etc/passwd", "a/../../b:1", ".."}) {
        auto probe = start(runtime(), display);
        EXPECT_EQ(probe->role(), "creator") << display;
    }
    std::vector<std::string> added;
    for (const auto &path : tree()) {
        if (!before.count(path))
            added.push_back(path);
    }
    // Four new entries for four names: each display gets a lock file of its own, and no directory
    // is made along the way.
    ASSERT_EQ(added.size(), 4u);
    for (const auto &path : added) {
        EXPECT_EQ(fs::path(path).parent_path(), runtime()) << path;
        // symlink_status looks at the entry itself, so a symlink to a regular file would fail
        // here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path;
    }
}

// How a bad $XDG_RUNTIME_DIR (or fallback entry) is prepared inside the scratch tree.
// `target` is a private directory of ours that a symlink may point at.
using Spoil = std::function<void(const std::string &path, const std::string &target)>;

uid_t nobody()
{
    const passwd *entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : 65534;
}

struct BadDirCase {
    const char *name;
    Spoil spoil;
    // Where set, the tests skip the case unless they run as root.
    bool needsRoot; // chown to another user
};

void PrintTo(const BadDirCase &c, std::ostream *out)
{
    *out << c.name;
}

// The first row stays first: a missing fallback directory is not bad, it gets created.
const BadDirCase kBadDirs[] = {
    {"Missing", [](const std::string &, const std::string &) {}, false},
    {"RegularFile",
     [](const std::string &path, const std::string &) { ::close(::creat(path.c_str(), 0600)); },
     false},
    {"SymlinkToPrivateDir",
     [](const std::string &path, const std::string &target) {
         // A failed ASSERT returns from this lambda only; the failure is recorded, but the test
         // goes on.
         ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
     },
     false},
    {"GroupWritable",
     [](const std::string &path, const std::string &) {
         ::mkdir(path.c_str(), 0700);
         ::chmod(path.c_str(), 0770);
     },
     false},
    {"OthersCanRead",
     [](const std::string &path, const std::string &) {
         ::mkdir(path.c_str(), 0700);
         ::chmod(path.c_str(), 0705);
     },
     false},
    {"NotWritable",
     [](const std::string &path, const std::string &) {
         ::mkdir(path.c_str(), 0700);
         ::chmod(path.c_str(), 0500);
     },
     false},
    {"OwnedByAnotherUser",
     [](const std::string &path, const std::string &) {
         ::mkdir(path.c_str(), 0700);
         // A group of -1 leaves the group as it is. The variable only silences the unused-result
         // warning.
         [[maybe_unused]] const int ignored = ::chown(path.c_str(), nobody(), static_cast<gid_t>(-1));
     },
     true},
};

class BadRuntimeDir : public MarkerTest, public ::testing::WithParamInterface<BadDirCase> {};

TEST_P(BadRuntimeDir, FallsBackToThePrivateDirectoryAndTouchesNothingElse)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "giving a directory to another user needs root";
    const std::string bad = m_root + "/bad";
    // A symlink case points at `run`, which is itself fit for use, so the link alone is the reason
    // to refuse it, and a file written through it would show up in `run`.
    GetParam().spoil(bad, runtime());
    // Taken after the spoiling, so that the bad entry itself does not count as written by the
    // start.
    const std::set<std::string> before = tree();

    auto probe = start(bad);
    EXPECT_EQ(probe->report(), "creator " + fallback());

    // lstat, so that a symlink in the directory's place would fail the S_ISDIR check.
    struct stat st {};
    ASSERT_EQ(::lstat(fallback().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    // The mask keeps the setuid, setgid and sticky bits too, so the mode has to be exactly 0700.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    for (const auto &path : tree()) {
        if (!before.count(path)) {
            EXPECT_EQ(path.rfind(fallback(), 0), 0u) << "written outside the private dir: " << path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Marker, BadRuntimeDir, ::testing::ValuesIn(kBadDirs),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MarkerTest, RelativeRuntimeDirIsNotUsed)
{
    // Relative to the probe's working directory, which is not the scratch tree.
    auto probe = start("run");
    EXPECT_EQ(probe->report(), "creator " + fallback());
}

class BadFallback : public MarkerTest, public ::testing::WithParamInterface<BadDirCase> {};

TEST_P(BadFallback, RunsAloneAndWritesNothing)
{
    if (GetParam().needsRoot && ::geteuid() != 0)
        GTEST_SKIP() << "giving a directory to another user needs root";
    // Here the fallback itself is spoiled, and the starts below get no runtime directory, which
    // leaves them nowhere to put a marker.
    GetParam().spoil(fallback(), runtime());
    const std::set<std::string> before = tree();

    auto first = start("");
    // The trailing space is the report's separator, with an empty directory after it.
    EXPECT_EQ(first->report(), "alone ");
    // Unguarded: a second start runs too.
    EXPECT_EQ(start("")->role(), "alone");
    EXPECT_EQ(tree(), before);
}

INSTANTIATE_TEST_SUITE_P(Marker, BadFallback,
                         ::testing::ValuesIn(std::begin(kBadDirs) + 1, std::end(kBadDirs)),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MarkerTest, MissingFallbackParentRunsAlone)
{
    // fs::remove deletes only an empty directory, which `tmp` still is. The start must not create
    // the missing parent.
    fs::remove(tmp());
    EXPECT_EQ(start("")->report(), "alone ");
    EXPECT_FALSE(fs::exists(tmp()));
}

TEST_F(MarkerTest, LockFileReplacedBySymlinkIsNotFollowed)
{
    const std::string target = m_root + "/target";
    ::close(::creat(target.c_str(), 0600));
    const std::string lock = runtime() + "/" + corvane::lockFileName(":7");
    ASSERT_EQ(::symlink(target.c_str(), lock.c_str()), 0);

    // The runtime directory is unusable for the marker, so the start falls back.
    EXPECT_EQ(start()->report(), "creator " + fallback());
    // The link must also still be there: the start may neither follow it nor put a lock file in
    // its place.
    EXPECT_TRUE(fs::is_symlink(lock));
}

// A process frozen while it holds the gate must not hang later starts.
TEST_F(MarkerTest, StoppedGateHolderDelaysAStartByAtMostTheGateWait)
{
    const std::string lock = runtime() + "/" + corvane::lockFileName(":7");
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child leaves through _exit on both paths, so that it does not run the exit handlers and
    // gtest code it inherited.
    if (holder == 0) {
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
        // Zeroed because open file description locks require l_pid to be 0.
        struct flock gate {};
        gate.l_type = F_WRLCK;
        gate.l_whence = SEEK_SET;
        gate.l_start = corvane::kGateByte;
        gate.l_len = 1;
        // F_OFD_SETLK does not wait. If the lock fails the child exits instead of stopping, and
        // WIFSTOPPED below reports it.
        if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &gate) != 0)
            ::_exit(1);
        ::raise(SIGSTOP);
        ::_exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops, which it does only after taking the
    // gate, so the probe is sure to find it held.
    ASSERT_EQ(::waitpid(holder, &status, WUNTRACED), holder);
    ASSERT_TRUE(WIFSTOPPED(status));

    const auto begin = std::chrono::steady_clock::now();
    auto probe = start();
    const std::string report = probe->report(5s);
    // Measured before the holder is killed, and the checks come after, so that a failed one leaves
    // no stopped process behind.
    const auto waited = std::chrono::steady_clock::now() - begin;
    ::kill(holder, SIGKILL);
    ::waitpid(holder, &status, 0);

    // Unlike a start with no usable directory, this one names the runtime directory: it was
    // accepted, and only the gate could not be had.
    EXPECT_EQ(report, "alone " + runtime());
    EXPECT_GE(waited, corvane::kGateWait - 100ms);
    // The margin above the wait leaves time for the probe process to start and report.
    EXPECT_LT(waited, corvane::kGateWait + 1500ms);
    // Once the frozen holder is gone the marker works again.
    EXPECT_EQ(start()->role(), "creator");
}

} // namespace
