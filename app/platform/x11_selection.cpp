// x11_selection.cpp: the ICCCM conversion of a selection on a window of the read's own: the request, the answer, the pieces.
#include "x11_selection.h"

#include "qt_xcb.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace corvane::x11 {
namespace {

// In the order they are asked for: text first, in the encodings that say what they are.
constexpr const char *kTargetNames[] = {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING",
                                        "text/html"};
constexpr std::size_t kLatin1Target = 3;
constexpr std::size_t kHtmlTarget = 4;

// The property the holder writes its answer into, on the read's own window.
constexpr const char *kPropertyName = "CORVANE_SELECTION";

} // namespace

std::unique_ptr<SelectionRead> SelectionRead::start(Selection selection, const SelectionLimits &limits,
                                                    Done done)
{
    xcb_connection_t *c = connection();
    if (!c)
        return nullptr;
    return std::unique_ptr<SelectionRead>(new SelectionRead(c, selection, limits, std::move(done)));
}

SelectionRead::SelectionRead(xcb_connection_t *connection, Selection selection, const SelectionLimits &limits,
                             Done done)
    : m_connection(connection)
    , m_limits(limits)
    , m_done(std::move(done))
{
    static_assert(std::size(kTargetNames) == std::tuple_size_v<decltype(m_targets)>);
    xcb_connection_t *c = m_connection;
    const char *names[4 + std::size(kTargetNames)] = {
        selection == Selection::Clipboard ? "CLIPBOARD" : "PRIMARY", kPropertyName, "INCR", "TARGETS"};
    std::copy(std::begin(kTargetNames), std::end(kTargetNames), names + 4);
    // All in one round trip.
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    xcb_atom_t atoms[std::size(names)] = {};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    m_selection = atoms[0];
    m_property = atoms[1];
    m_incr = atoms[2];
    m_targetList = atoms[3];
    std::copy(atoms + 4, std::end(atoms), m_targets.begin());

    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(m_limits.answerTime);
    m_wholeTimer.setSingleShot(true);
    m_wholeTimer.setInterval(m_limits.wholeTime);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] { finish(SelectionText::Outcome::NoAnswer); });
    connect(&m_wholeTimer, &QTimer::timeout, this, [this] { finish(SelectionText::Outcome::NoAnswer); });

    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        // Nobody to ask: said from the event loop all the same.
        QMetaObject::invokeMethod(this, [this] { finish(SelectionText::Outcome::NoText); }, Qt::QueuedConnection);
        return;
    }

    // A window that only receives: the holder's answer arrives as its property.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    m_window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_wholeTimer.start();
    ask(m_targetList);
}

SelectionRead::~SelectionRead()
{
    release();
}

void SelectionRead::ask(std::uint32_t target)
{
    xcb_convert_selection(m_connection, m_window, m_selection, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    m_answerTimer.start();
}

void SelectionRead::askNext(std::size_t after)
{
    m_target = after;
    while (m_target < m_targets.size() && !m_offered[m_target])
        ++m_target;
    if (m_target == m_targets.size()) {
        finish(SelectionText::Outcome::NoText);
        return;
    }
    ask(m_targets[m_target]);
}

bool SelectionRead::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_finished || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks an event another client sent, as the holder sends its answer.
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_NOTIFY: {
        const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
        if (notify->requestor != m_window)
            return false;
        answered(notify->target, notify->property);
        return true;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
        if (change->window != m_window)
            return false;
        if (m_inPieces && change->atom == m_property && change->state == XCB_PROPERTY_NEW_VALUE)
            pieceWritten();
        return true;
    }
    default:
        return false;
    }
}

void SelectionRead::answered(std::uint32_t target, std::uint32_t property)
{
    if (m_askingTargets) {
        if (target != m_targetList)
            return;
        m_askingTargets = false;
        m_offered.fill(true); // unless it says otherwise
        if (property != XCB_ATOM_NONE)
            offered();
        askNext(0);
        return;
    }
    if (m_inPieces || target != m_targets[m_target])
        return;
    std::uint32_t type = XCB_ATOM_NONE;
    if (property != XCB_ATOM_NONE && take(&type)) {
        if (type != m_incr) {
            finish(m_target == kHtmlTarget ? SelectionText::Outcome::Html : SelectionText::Outcome::Text);
            return;
        }
        // Reading the INCR property deleted it, which asks the holder for the first piece.
        m_data.clear();
        m_inPieces = true;
        m_answerTimer.start();
        return;
    }
    askNext(m_target + 1);
}

void SelectionRead::offered()
{
    xcb_connection_t *c = m_connection;
    // Programs offer a few dozen formats at the most.
    constexpr uint32_t kMostTargets = 256;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostTargets), nullptr));
    if (!reply || reply->format != 32)
        return;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const auto *end = atoms + xcb_get_property_value_length(reply.get()) / 4;
    for (std::size_t k = 0; k < m_targets.size(); ++k)
        m_offered[k] = std::find(atoms, end, m_targets[k]) != end;
}

void SelectionRead::pieceWritten()
{
    const qsizetype before = m_data.size();
    std::uint32_t type = XCB_ATOM_NONE;
    if (!take(&type)) {
        finish(SelectionText::Outcome::NoText);
        return;
    }
    // An empty piece ends the transfer; so does the limit.
    if (m_data.size() == before || m_data.size() >= m_limits.maxBytes) {
        finish(m_target == kHtmlTarget ? SelectionText::Outcome::Html : SelectionText::Outcome::Text);
        return;
    }
    m_answerTimer.start();
}

bool SelectionRead::take(std::uint32_t *type)
{
    xcb_connection_t *c = m_connection;
    const qsizetype room = std::max<qsizetype>(m_limits.maxBytes - m_data.size(), 1);
    // Deleted once read whole: in a transfer in pieces that asks for the next one.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                            static_cast<uint32_t>((room + 3) / 4)),
        nullptr));
    if (!reply)
        return false;
    *type = reply->type;
    if (reply->type == m_incr && !m_inPieces)
        return true;
    const int length = xcb_get_property_value_length(reply.get());
    if (length > 0 && reply->format != 8)
        return false;
    m_data.append(static_cast<const char *>(xcb_get_property_value(reply.get())),
                  std::min<qsizetype>(length, m_limits.maxBytes - m_data.size()));
    return true;
}

void SelectionRead::finish(SelectionText::Outcome outcome)
{
    if (m_finished)
        return;
    m_finished = true;
    SelectionText result{outcome, {}};
    if (outcome == SelectionText::Outcome::Html) {
        QStringDecoder decoder(QStringConverter::encodingForHtml(m_data).value_or(QStringConverter::Utf8));
        result.text = decoder(m_data);
    } else if (outcome == SelectionText::Outcome::Text) {
        result.text = m_target == kLatin1Target ? QString::fromLatin1(m_data) : QString::fromUtf8(m_data);
    }
    release();
    m_done(result);
}

void SelectionRead::release()
{
    m_answerTimer.stop();
    m_wholeTimer.stop();
    if (m_window) {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
        m_window = 0;
    }
}

} // namespace corvane::x11
