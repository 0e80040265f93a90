// accessibility.cpp: AT-SPI over QtDBus: the bus, the switch a screen reader turns, the tree and the actions.
#include "accessibility.h"
#include "wait_until.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <atomic>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace corvane::e2e {
namespace {

// Bounds one blocking call, not a whole walk: objectsOf makes three calls for most objects, so a
// program that has stopped answering can hold it for many times this long.
constexpr int kCallTimeoutMs = 3000;
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kAction = QStringLiteral("org.a11y.atspi.Action");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Blocks until the answer, an error or the timeout. QtDBus hands errors back as a message of
// another type and does not throw, so each caller has to look at the reply before it reads it.
QDBusMessage call(const QDBusConnection &bus, const QString &service, const QString &path,
                  const QString &interface, const QString &method, const QVariantList &args = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

// A reply without arguments counts as failed too, which is what lets callers take
// arguments().front() after this check. It does not suit methods that return nothing, such as
// Properties.Set.
bool failed(const QDBusMessage &reply)
{
    return reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty();
}

// Get answers with a variant, which arrives as a QDBusVariant and is unwrapped here. On failure
// the result is an invalid QVariant, which callers turn into an empty string or 0 with toString()
// or toInt().
QVariant property(const QDBusConnection &bus, const QString &service, const QString &path,
                  const QString &interface, const QString &name)
{
    const QDBusMessage reply = call(bus, service, path, kProperties, QStringLiteral("Get"), {interface, name});
    if (failed(reply))
        return {};
    return reply.arguments().front().value<QDBusVariant>().variant();
}

// GetChildren's answer, a(so): the children's connections and paths.
std::vector<std::pair<QString, QString>> children(const QDBusConnection &bus, const QString &service,
                                                  const QString &path)
{
    std::vector<std::pair<QString, QString>> result;
    const QDBusMessage reply = call(bus, service, path, kAccessible, QStringLiteral("GetChildren"));
    if (failed(reply))
        return result;
    // The const matters: QDBusArgument has const overloads of beginArray and beginStructure for
    // reading and non-const ones for writing. The begin and end calls have to pair up around each
    // (so) element for the cursor to reach the next one.
    const auto list = reply.arguments().front().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString childService;
        QDBusObjectPath childPath;
        list.beginStructure();
        list >> childService >> childPath;
        list.endStructure();
        result.emplace_back(childService, childPath.path());
    }
    list.endArray();
    return result;
}

// QtDBus keeps connections by name for the whole process, and connectToBus with a name in use
// gives back the connection that is already there. The counter, shared by both kinds, keeps a
// second bus apart from the first: corvane-e2e-session-0 and corvane-e2e-a11y-1, then
// corvane-e2e-session-2.
QString connectionName(const char *what)
{
    static std::atomic<int> count{0};
    return QStringLiteral("corvane-e2e-%1-%2").arg(QLatin1String(what)).arg(count++);
}

} // namespace

AccessibilityBus::AccessibilityBus(const std::string &dir, const Environment &env, Switch on)
{
    const std::string socket = dir + "/session-bus";
    m_address = "unix:path=" + socket;
    const std::string &address = m_address;
    Environment busEnv = env;
    // Replaces any session bus address the caller's environment carries, so that the daemon's
    // children find this bus and not the desktop's.
    busEnv["DBUS_SESSION_BUS_ADDRESS"] = address;
    // It and the services it starts talk on stdout and stderr; that goes to a file beside
    // the socket. It prints its address once it takes connections: its socket file is
    // there a moment before (bound, not yet listening), and a connection then is refused.
    const std::string printed = dir + "/session-bus.address";
    // The shell only sets up the redirections: $0 is the address, $1 the log and $2 the file that
    // descriptor 3 writes the printed address to. Passed as arguments, the paths need no quoting
    // inside the script. With exec and --nofork the daemon keeps the shell's process id, so m_bus
    // watches and stops the daemon itself.
    m_bus = Process::start({"/bin/sh", "-c",
                            "exec dbus-daemon --session --nofork --nopidfile --address=\"$0\" --print-address=3 "
                            "3>\"$2\" >>\"$1\" 2>&1",
                            address, dir + "/session-bus.log", printed},
                           busEnv);
    // The shell creates the file before the daemon has run, so its existence proves nothing; a
    // non-empty first line does.
    const auto ready = [&] {
        std::ifstream in(printed);
        std::string line;
        return static_cast<bool>(std::getline(in, line)) && !line.empty();
    };
    // The wait also ends when the daemon dies, so a bad start fails at once instead of after ten
    // seconds; the second running() tells the two endings apart.
    if (!waitUntil([&] { return ready() || !m_bus.running(); }, 10s) || !m_bus.running())
        throw std::runtime_error("dbus-daemon did not start on " + socket);

    m_busName = connectionName("session").toStdString();
    QDBusConnection session = QDBusConnection::connectToBus(QString::fromStdString(address),
                                                            QString::fromStdString(m_busName));
    if (!session.isConnected())
        throw std::runtime_error("cannot connect to the session bus " + address);
    const QString launcher = QStringLiteral("org.a11y.Bus");
    const QString launcherPath = QStringLiteral("/org/a11y/bus");
    // The first call starts the accessibility bus launcher (D-Bus activation); a screen
    // reader then switches accessibility on, which every toolkit on the bus watches.
    const QDBusMessage addressReply = call(session, launcher, launcherPath, launcher, QStringLiteral("GetAddress"));
    if (failed(addressReply))
        throw std::runtime_error("no accessibility bus: " + addressReply.errorMessage().toStdString());
    // Set has the signature ssv. The value is wrapped in a QDBusVariant to travel as a variant; a
    // bare true would go out as a plain boolean and not match.
    const QDBusMessage enabled =
        call(session, launcher, launcherPath, kProperties, QStringLiteral("Set"),
             {QStringLiteral("org.a11y.Status"),
              on == Switch::ScreenReader ? QStringLiteral("ScreenReaderEnabled") : QStringLiteral("IsEnabled"),
              QVariant::fromValue(QDBusVariant(true))});
    // Only the type is checked, because a successful Set has no arguments and failed() would take
    // it for an error.
    if (enabled.type() != QDBusMessage::ReplyMessage)
        throw std::runtime_error("cannot switch accessibility on: " + enabled.errorMessage().toStdString());

    // The accessibility bus is a separate bus with its own address, hence a second connection.
    // Only its name is kept: objectsOf and press look the connection up again by it.
    m_a11yName = connectionName("a11y").toStdString();
    const QDBusConnection a11y = QDBusConnection::connectToBus(addressReply.arguments().front().toString(),
                                                               QString::fromStdString(m_a11yName));
    if (!a11y.isConnected())
        throw std::runtime_error("cannot connect to the accessibility bus");
}

AccessibilityBus::~AccessibilityBus()
{
    QDBusConnection::disconnectFromBus(QString::fromStdString(m_a11yName));
    QDBusConnection::disconnectFromBus(QString::fromStdString(m_busName));
    // The launcher, its bus and the registry were started by this dbus-daemon, in its
    // process group, and go with it.
    m_bus.stop();
}

Environment AccessibilityBus::environment() const
{
    return {{"DBUS_SESSION_BUS_ADDRESS", m_address}};
}

// The children of the registry's root are the applications, each with its own connection. The bus
// daemon is asked which process owns that connection, and the trees of those that belong to pid
// are walked.
std::vector<Accessible> AccessibilityBus::objectsOf(pid_t pid) const
{
    const QDBusConnection a11y(QString::fromStdString(m_a11yName));
    std::vector<Accessible> found;
    for (const auto &[service, path] : children(a11y, kRegistry, kRoot)) {
        const QDBusMessage owner =
            call(a11y, QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"), {service});
        // An application that left between the listing and this question gives an error and is
        // passed over.
        if (failed(owner) || static_cast<pid_t>(owner.arguments().front().toUInt()) != pid)
            continue;
        // A std::function, so that the lambda can call itself. Each object is recorded before its
        // children, and that order decides which match is first for waitFor and statusLineOf.
        const std::function<void(const QString &)> walk = [&](const QString &objectPath) {
            const QDBusMessage role = call(a11y, service, objectPath, kAccessible, QStringLiteral("GetRoleName"));
            // An object that does not answer is still recorded, with an empty role or name, and
            // its children are still asked for.
            Accessible object{service.toStdString(), objectPath.toStdString(),
                              failed(role) ? std::string() : role.arguments().front().toString().toStdString(),
                              property(a11y, service, objectPath, kAccessible, QStringLiteral("Name"))
                                  .toString()
                                  .toStdString()};
            found.push_back(object);
            // A table's cells are many and say nothing the tests ask for.
            if (object.role == "table")
                return;
            // A path means something only together with its connection, and walk asks everything
            // of service, so children that live on another connection are left out.
            for (const auto &[childService, childPath] : children(a11y, service, objectPath)) {
                if (childService == service)
                    walk(childPath);
            }
        };
        walk(path);
    }
    return found;
}

std::optional<Accessible> AccessibilityBus::waitFor(pid_t pid, const std::string &role,
                                                    const std::string &name,
                                                    std::chrono::milliseconds timeout) const
{
    std::optional<Accessible> match;
    // Each check walks the tree afresh, so objects that appear later are found. The result is
    // carried by match, which stays empty when the time runs out.
    waitUntil(
        [&] {
            for (const Accessible &object : objectsOf(pid)) {
                if (object.role == role && (name.empty() || object.name == name)) {
                    match = object;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return match;
}

std::vector<std::string> AccessibilityBus::namesOf(pid_t pid, const std::string &role) const
{
    std::vector<std::string> names;
    for (const Accessible &object : objectsOf(pid)) {
        if (object.role == role)
            names.push_back(object.name);
    }
    return names;
}

std::string AccessibilityBus::statusLineOf(pid_t pid) const
{
    // The first status bar in tree order counts. One with an empty name gives the same answer as
    // none at all.
    const std::vector<std::string> names = namesOf(pid, "status bar");
    return names.empty() ? std::string() : names.front();
}

bool AccessibilityBus::press(const Accessible &button) const
{
    const QDBusConnection a11y(QString::fromStdString(m_a11yName));
    const QString service = QString::fromStdString(button.service);
    const QString path = QString::fromStdString(button.path);
    // An object without actions, or one that is gone, yields 0 here, so the loop is skipped and
    // the answer is false.
    const int count = property(a11y, service, path, kAction, QStringLiteral("NActions")).toInt();
    for (int i = 0; i < count; ++i) {
        const QDBusMessage name = call(a11y, service, path, kAction, QStringLiteral("GetName"), {i});
        if (failed(name) || name.arguments().front().toString() != QLatin1String("Press"))
            continue;
        // The first action named Press decides: its DoAction answer is returned, and no later
        // action is tried if it is refused.
        const QDBusMessage done = call(a11y, service, path, kAction, QStringLiteral("DoAction"), {i});
        return !failed(done) && done.arguments().front().toBool();
    }
    return false;
}

} // namespace corvane::e2e
