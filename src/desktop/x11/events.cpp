/*
 * One filter, made on first use and parented to the application, reads every native event Qt's xcb
 * connection delivers and hands it to the readers of its kind, in the order they registered. A
 * reader whose context object is gone is skipped, and is pruned when another registers for the
 * same kind. Every event goes on to Qt afterwards.
 */
#include "desktop/x11/events.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <map>
#include <utility>
#include <vector>

namespace zk::desktop::x11 {

namespace {

// Lives with the application it filters for.
class EventFilter : public QObject, public QAbstractNativeEventFilter {
 public:
    static EventFilter& instance() {
        // Held by QPointer, so once the application deletes the filter along with itself, a later
        // call makes a new one.
        static QPointer<EventFilter> filter;
        if (!filter) filter = new EventFilter;
        return *filter;
    }

    void add(QObject* context, uint8_t kind, EventReader read) {
        std::vector<Reader>& readers = readers_[kind];
        std::erase_if(readers, [](const Reader& r) { return !r.context; });
        readers.push_back({context, std::move(read)});
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto& event = *static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event another client sent; masking it files sent events under their
        // plain kind, so 0x96 is looked up as 0x16.
        const auto found = readers_.find(event.response_type & 0x7f);
        if (found == readers_.end()) return false;
        // A reader may add readers, or end another's object, as it reads.
        const std::vector<Reader> readers = found->second;
        for (const Reader& r : readers) {
            if (r.context) r.read(event);
        }
        return false;
    }

 private:
    struct Reader {
        QPointer<QObject> context;
        EventReader read;
    };

    EventFilter() : QObject(QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~EventFilter() override {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    std::map<uint8_t, std::vector<Reader>> readers_;
};

}  // namespace

void onEvent(QObject* context, uint8_t kind, EventReader read) {
    EventFilter::instance().add(context, kind, std::move(read));
}

}  // namespace zk::desktop::x11
