// x11_selection.cpp: the ICCCM conversion of a selection on a window of the read's own: the request, the answer, the pieces.
#include "x11_selection.h"

#include "qt_xcb.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace corvane::x11 {
namespace {

// The property the holder writes its answer into, on the read's own window.
constexpr const char *kPropertyName = "CORVANE_SELECTION";

} // namespace

std::unique_ptr<SelectionRead> SelectionRead::start(Selection selection, TargetNames wished,
                                                    const SelectionLimits &limits, Done done)
{
    xcb_connection_t *c = connection();
    if (!c)
        return nullptr;
    std::unique_ptr<SelectionRead> read(new SelectionRead(c, selection));
    read->begin(std::move(wished), limits, std::move(done));
    return read;
}

SelectionRead::SelectionRead(xcb_connection_t *connection, Selection selection)
    : m_connection(connection)
{
    xcb_connection_t *c = m_connection;
    const char *names[] = {selection == Selection::Clipboard ? "CLIPBOARD" : "PRIMARY", kPropertyName, "INCR",
                           "TARGETS"};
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

    m_answerTimer.setSingleShot(true);
    m_wholeTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, [this] { finish(SelectionData::Outcome::NoAnswer); });
    connect(&m_wholeTimer, &QTimer::timeout, this, [this] { finish(SelectionData::Outcome::NoAnswer); });
}

SelectionRead::~SelectionRead()
{
    release();
}

void SelectionRead::readAgain(TargetNames wished, const SelectionLimits &limits, Done done)
{
    Q_ASSERT(m_finished);
    begin(std::move(wished), limits, std::move(done));
}

void SelectionRead::begin(TargetNames wished, const SelectionLimits &limits, Done done)
{
    xcb_connection_t *c = m_connection;
    m_limits = limits;
    m_done = std::move(done);
    m_wished = std::move(wished);
    m_finished = false;
    m_inPieces = false;
    m_data.clear();
    m_answerTimer.setInterval(m_limits.answerTime);
    m_wholeTimer.setInterval(m_limits.wholeTime);

    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        // Nobody to ask: said from the event loop all the same.
        QMetaObject::invokeMethod(this, [this] { finish(SelectionData::Outcome::NoData); }, Qt::QueuedConnection);
        return;
    }

    // A window that only receives: the holder's answer arrives as its property. Each read
    // has a new one, so that a transfer left unfinished cannot write into the next.
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    m_window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_wholeTimer.start();
    if (!m_targetsKnown) {
        ask(m_targetList);
        return;
    }
    internAsked();
    askNext(0);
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
    while (m_target < m_askedAtoms.size() && m_askedAtoms[m_target] == XCB_ATOM_NONE)
        ++m_target;
    if (m_target == m_askedAtoms.size()) {
        finish(SelectionData::Outcome::NoData);
        return;
    }
    ask(m_askedAtoms[m_target]);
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
    if (!m_targetsKnown) {
        if (target != m_targetList)
            return;
        m_targetsKnown = true;
        m_offered = property != XCB_ATOM_NONE ? offered() : std::nullopt;
        internAsked();
        askNext(0);
        return;
    }
    if (m_inPieces || m_target >= m_askedAtoms.size() || target != m_askedAtoms[m_target])
        return;
    if (property == XCB_ATOM_NONE) {
        askNext(m_target + 1);
        return;
    }
    switch (take()) {
    case Taken::Piece:
        finish(SelectionData::Outcome::Data);
        return;
    case Taken::Incr:
        // Reading the INCR property deleted it, which asks the holder for the first piece.
        m_data.clear();
        m_inPieces = true;
        m_answerTimer.start();
        return;
    case Taken::TooLarge:
        finish(SelectionData::Outcome::TooLarge);
        return;
    case Taken::NotBytes:
        askNext(m_target + 1);
        return;
    }
}

std::optional<TargetNames> SelectionRead::offered()
{
    xcb_connection_t *c = m_connection;
    // Programs offer a few dozen formats at the most.
    constexpr uint32_t kMostTargets = 256;
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostTargets), nullptr));
    if (!reply || reply->format != 32)
        return std::nullopt;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const std::size_t count = static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / 4;
    // Their names, all in one round trip.
    std::vector<xcb_get_atom_name_cookie_t> cookies(count);
    for (std::size_t i = 0; i < count; ++i)
        cookies[i] = xcb_get_atom_name(c, atoms[i]);
    TargetNames names;
    for (const xcb_get_atom_name_cookie_t cookie : cookies) {
        const Reply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(c, cookie, nullptr));
        if (name)
            names.emplace_back(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
    }
    return names;
}

void SelectionRead::internAsked()
{
    xcb_connection_t *c = m_connection;
    m_asked = targetsToAsk(m_wished, m_offered);
    std::vector<xcb_intern_atom_cookie_t> cookies;
    for (const QByteArray &name : m_asked)
        cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()));
    m_askedAtoms.clear();
    for (const xcb_intern_atom_cookie_t cookie : cookies) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
        m_askedAtoms.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    }
}

void SelectionRead::pieceWritten()
{
    const qsizetype before = m_data.size();
    switch (take()) {
    case Taken::NotBytes:
    case Taken::Incr:
        finish(SelectionData::Outcome::NoData);
        return;
    case Taken::TooLarge:
        finish(SelectionData::Outcome::TooLarge);
        return;
    case Taken::Piece:
        break;
    }
    // An empty piece ends the transfer; so does the limit, where it cuts.
    if (m_data.size() == before || (m_limits.cutAtLimit && m_data.size() >= m_limits.maxBytes)) {
        finish(SelectionData::Outcome::Data);
        return;
    }
    m_answerTimer.start();
}

SelectionRead::Taken SelectionRead::take()
{
    xcb_connection_t *c = m_connection;
    // Where the limit refuses, one byte beyond it tells that there is more.
    const qsizetype room = m_limits.cutAtLimit ? std::max<qsizetype>(m_limits.maxBytes - m_data.size(), 1)
                                               : m_limits.maxBytes - m_data.size() + 1;
    // Deleted once read whole: in a transfer in pieces that asks for the next one.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                            static_cast<uint32_t>((room + 3) / 4)),
        nullptr));
    if (!reply)
        return Taken::NotBytes;
    const int length = xcb_get_property_value_length(reply.get());
    const void *value = xcb_get_property_value(reply.get());
    if (reply->type == m_incr && !m_inPieces) {
        // Its value is a lower bound of the size: a picture beyond the limit is refused
        // before a byte of it is sent.
        std::uint32_t bound = 0;
        if (reply->format == 32 && length >= 4)
            std::memcpy(&bound, value, sizeof bound);
        return !m_limits.cutAtLimit && qsizetype{bound} > m_limits.maxBytes ? Taken::TooLarge : Taken::Incr;
    }
    if (length > 0 && reply->format != 8)
        return Taken::NotBytes;
    if (!m_limits.cutAtLimit && (m_data.size() + length > m_limits.maxBytes || reply->bytes_after > 0))
        return Taken::TooLarge;
    m_data.append(static_cast<const char *>(value), std::min<qsizetype>(length, m_limits.maxBytes - m_data.size()));
    return Taken::Piece;
}

void SelectionRead::finish(SelectionData::Outcome outcome)
{
    if (m_finished)
        return;
    m_finished = true;
    SelectionData result{outcome, {}, {}};
    if (outcome == SelectionData::Outcome::Data) {
        result.target = m_asked[m_target];
        result.data = std::exchange(m_data, {});
    }
    m_data.clear();
    release();
    // `done` may start the next read, which sets a `done` of its own.
    std::exchange(m_done, nullptr)(result);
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
