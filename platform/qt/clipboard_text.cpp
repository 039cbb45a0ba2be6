// SPDX-License-Identifier: MIT
#include "platform/qt/clipboard_text.h"

#include <QApplication>
#include <QGuiApplication>

#ifdef TIRVAL_HAVE_XCB
#include <poll.h>
#include <xcb/xcb.h>

#include <QAccessible>
#include <QtGui/qguiapplication_platform.h>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#endif

namespace tirval::qt {
namespace {

// Gets the text of a clipboard or selection and turns an empty text into no value, so callers have
// one case to test. On the xcb platform, while another program owns the selection, clipboardText
// builds a SelectionReader, whose read() looks up the atoms, requests a conversion and then waits
// in next() for events. take() moves each value from the window's property into one byte string,
// decoded as UTF-8 at the end. One deadline covers the waits for events, however many pieces come.
// Otherwise the text comes from QClipboard.
std::optional<QString> nonEmpty(QString text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

#ifdef TIRVAL_HAVE_XCB

using Clock = std::chrono::steady_clock;

struct Free {
    void operator()(void* p) const { std::free(p); }
};
// XCB hands out replies and events as malloc'ed blocks that the caller must free, hence std::free
// as the deleter.
template <typename T>
using Reply = std::unique_ptr<T, Free>;

// A connection of its own to the display, with a window that receives the answer; asks the owner
// of a selection for its text as UTF-8 and takes the answer, in one piece or in increments (INCR),
// until a deadline.
class SelectionReader {
public:
    // ok_ stays false if the connection or the screen cannot be had, and read() then gives no
    // text. Even a failed xcb_connect returns an object to be disconnected, so the destructor
    // needs no test.
    SelectionReader() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_) != 0) return;
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        if (screen == nullptr) return;
        window_ = xcb_generate_id(connection_);
        // Property changes must be selected here, since the pieces of an INCR transfer are
        // announced by PropertyNotify alone.
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        ok_ = true;
    }
    ~SelectionReader() { xcb_disconnect(connection_); }
    SelectionReader(const SelectionReader&) = delete;
    SelectionReader& operator=(const SelectionReader&) = delete;

    std::optional<QString> read(const char* selectionName, Clock::time_point deadline) {
        if (!ok_) return std::nullopt;
        const xcb_atom_t selection = atom(selectionName);
        const xcb_atom_t utf8 = atom("UTF8_STRING");
        const xcb_atom_t incr = atom("INCR");
        const xcb_atom_t property = atom("TIRVAL_PASTE");
        if (selection == XCB_NONE || utf8 == XCB_NONE || property == XCB_NONE) return std::nullopt;
        const Reply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, selection), nullptr));
        if (!owner || owner->owner == XCB_NONE) return std::nullopt;

        xcb_convert_selection(connection_, window_, selection, utf8, property, XCB_CURRENT_TIME);
        // Requests sit in XCB's buffer until flushed; without this the wait below would be for an
        // answer to a request not yet sent.
        xcb_flush(connection_);
        bool notified = false;
        while (!notified) {
            Reply<xcb_generic_event_t> event = next(deadline);
            if (!event) return timedOut();
            // The mask drops the top bit, which marks events sent by another client, as an owner's
            // SelectionNotify is. Property events from the owner's first write are also skipped
            // here, so the INCR loop does not take them for a piece.
            if ((event->response_type & 0x7F) != XCB_SELECTION_NOTIFY) continue;
            const auto* n = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (n->requestor != window_ || n->selection != selection) continue;
            // The owner refused the conversion: an answer without text, so unanswered_ stays
            // false.
            if (n->property == XCB_NONE) return std::nullopt;
            notified = true;
        }
        std::string bytes;
        xcb_atom_t type = XCB_NONE;
        if (!take(property, bytes, type)) return std::nullopt;
        // For INCR the property held a size, not text, so those bytes are dropped. The take()
        // above has already deleted the property, which tells the owner to start sending.
        if (type == incr) {
            // The text comes in pieces, each put in the property after the last was deleted; an
            // empty piece ends it.
            bytes.clear();
            for (;;) {
                Reply<xcb_generic_event_t> event = next(deadline);
                if (!event) return timedOut();
                if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) continue;
                const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                // Deleting the property raises an event too; the test for a new value passes over
                // it.
                if (p->window != window_ || p->atom != property || p->state != XCB_PROPERTY_NEW_VALUE) continue;
                const std::size_t before = bytes.size();
                xcb_atom_t pieceType = XCB_NONE;
                if (!take(property, bytes, pieceType)) return std::nullopt;
                // take() appends, so an unchanged size means an empty piece.
                if (bytes.size() == before) break;
            }
        } else if (type != utf8) {
            return std::nullopt;
        }
        return nonEmpty(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }

    // Whether the owner let the deadline pass without an answer.
    [[nodiscard]] bool unanswered() const { return unanswered_; }

private:
    // No text: the deadline passed (or the connection broke, which is no owner's silence).
    std::nullopt_t timedOut() {
        // Also set when an owner stalls partway through its increments; the pieces received so far
        // are discarded.
        unanswered_ = xcb_connection_has_error(connection_) == 0;
        return std::nullopt;
    }

    xcb_atom_t atom(const char* name) {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    // The property's whole value, appended to `bytes`, and the property deleted (which asks an
    // owner sending increments for the next).
    bool take(xcb_atom_t property, std::string& bytes, xcb_atom_t& type) {
        uint32_t offset = 0;  // in 32-bit units
        for (;;) {
            const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                connection_,
                xcb_get_property(connection_, 0, window_, property, XCB_GET_PROPERTY_TYPE_ANY, offset, 1 << 20),
                nullptr));
            if (!reply) return false;
            type = reply->type;
            const int length = xcb_get_property_value_length(reply.get());
            bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         static_cast<std::size_t>(length));
            // Offsets count 4-byte units, and one request reads up to 1 << 20 of them, or 4 MiB. A
            // 5 MiB value gives 4194304 bytes first, moving offset to 1048576, then the remaining
            // 1 MiB with bytes_after 0. A part that is not the last is full, so the division loses
            // nothing.
            offset += static_cast<uint32_t>(length) / 4;
            if (reply->bytes_after == 0) break;
        }
        xcb_delete_property(connection_, window_, property);
        xcb_flush(connection_);
        return true;
    }

    // The next event, or nothing once the deadline has passed or the connection broke.
    Reply<xcb_generic_event_t> next(Clock::time_point deadline) {
        for (;;) {
            // Events are looked for before the clock, so one that has already arrived is still
            // delivered after the deadline.
            if (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) return Reply<xcb_generic_event_t>(e);
            if (xcb_connection_has_error(connection_) != 0) return nullptr;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return nullptr;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            // The result of poll is not needed: on data, timeout or interruption the loop looks
            // again for an event, an error and the time left.
            poll(&fd, 1, static_cast<int>(left));
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_NONE;
    bool ok_ = false;
    bool unanswered_ = false;
};

// Qt's reader of another program's clipboard asks the owner with a window of its own and then
// waits up to five seconds for the answer, a SelectionNotify to that window, and does so again for
// each thing it asks (the kinds of data offered, then the text), while the window's thread answers
// nothing. A screen reader's PasteText reaches that reader through Qt's accessibility bridge
// before the box is asked anything. This watch, on a thread and a connection of its own and only
// while a screen reader is active, asks the window's thread twice a second for a sign of life;
// when none has come within clipboardWaitMs, it tells each of this program's top-level windows
// that what it asked for has no answer (a SelectionNotify without a property, every 50 ms until
// the thread answers again), which ends Qt's wait as an owner's refusal would. A window that asked
// nothing takes no notice of it.
class QtClipboardWatch : public QAccessible::ActivationObserver {
public:
    explicit QtClipboardWatch(xcb_connection_t* qtConnection) {
        const xcb_setup_t* setup = xcb_get_setup(qtConnection);
        idBase_ = setup->resource_id_base;
        idMask_ = setup->resource_id_mask;
        active_ = QAccessible::isActive();
        QAccessible::installActivationObserver(this);
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] {
            const std::lock_guard<std::mutex> lock(mutex_);
            ending_ = true;
        });
        std::thread([this] { watch(); }).detach();  // it lives as long as the program
    }

    void accessibilityActiveChanged(bool active) override {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            active_ = active;
        }
        changed_.notify_one();
    }

private:
    void watch() {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) != 0) return;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return active_ || ending_; });
            if (ending_) return;
            const std::uint64_t ping = ++pinged_;
            QMetaObject::invokeMethod(
                qApp,
                [this, ping] {
                    {
                        const std::lock_guard<std::mutex> answered(mutex_);
                        answered_ = ping;
                    }
                    changed_.notify_one();
                },
                Qt::QueuedConnection);
            const auto alive = [this, ping] { return answered_ == ping || ending_; };
            if (!changed_.wait_for(lock, std::chrono::milliseconds(clipboardWaitMs), alive)) {
                while (!alive()) {
                    lock.unlock();
                    answerEveryWindow(connection, root);
                    lock.lock();
                    changed_.wait_for(lock, std::chrono::milliseconds(50), alive);
                }
            }
            changed_.wait_for(lock, std::chrono::milliseconds(500), [this] { return ending_; });
        }
    }

    void answerEveryWindow(xcb_connection_t* connection, xcb_window_t root) const {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
        if (!tree) return;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const xcb_window_t w = children[i];
            if ((w & ~idMask_) != idBase_) continue;  // not one of this program's
            // xcb_send_event sends 32 bytes whatever the event's own size.
            char event[32] = {};
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = XCB_CURRENT_TIME;
            notify.requestor = w;
            notify.property = XCB_NONE;
            std::memcpy(event, &notify, sizeof(notify));
            xcb_send_event(connection, 0, w, XCB_EVENT_MASK_NO_EVENT, event);
        }
        xcb_flush(connection);
    }

    std::uint32_t idBase_ = 0;
    std::uint32_t idMask_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool active_ = false;
    bool ending_ = false;
    std::uint64_t pinged_ = 0;
    std::uint64_t answered_ = 0;
};

#endif

}  // namespace

void boundQtClipboardWaits() {
#ifdef TIRVAL_HAVE_XCB
    static bool started = false;
    if (started || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    started = true;
    new QtClipboardWatch(x11->connection());  // lives as long as the program
#endif
}

std::optional<QString> clipboardText(QClipboard::Mode mode, bool* unanswered) {
    if (unanswered != nullptr) *unanswered = false;
    QClipboard* clipboard = QApplication::clipboard();
#ifdef TIRVAL_HAVE_XCB
    // Text this program owns must come from Qt: the thread waiting in the reader could not also
    // answer its own request.
    const bool ours = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !ours) {
        SelectionReader reader;
        std::optional<QString> text = reader.read(mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD",
                                                  Clock::now() + std::chrono::milliseconds(clipboardWaitMs));
        if (unanswered != nullptr) *unanswered = reader.unanswered();
        return text;
    }
#endif
    return nonEmpty(clipboard->text(mode));
}

}  // namespace tirval::qt
