#include "ui/window/DestroyedWindow.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#ifdef VELQUOR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace velquor::ui {

namespace {

const char* const DestroyedProperty = "velquorDestroyedFromOutside";

// Watches the X server's events for the destruction of one window, for as long as the
// widget lives (it owns the watch).
class DestructionWatch : public QObject, public QAbstractNativeEventFilter {
  public:
    DestructionWatch(QWidget& window, std::function<void()> then)
        : QObject(&window), window_(window), then_(std::move(then)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~DestructionWatch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
#ifdef VELQUOR_HAVE_XCB
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        // Qt destroys a window only with its widget, or to make it anew: then the widget
        // has another id, or no watch any more.
        const WId id = window_.internalWinId();
        if (id != 0 && destroyed->window == id) {
            window_.setProperty(DestroyedProperty, true);
            QMetaObject::invokeMethod(this, then_, Qt::QueuedConnection);
        }
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        return false; // Qt sees the event as well
    }

  private:
    QWidget& window_;
    std::function<void()> then_;
};

} // namespace

void OnDestroyedFromOutside(QWidget& window, std::function<void()> then) {
    new DestructionWatch(window, std::move(then));
}

bool WasDestroyedFromOutside(const QWidget& window) {
    return window.property(DestroyedProperty).toBool();
}

} // namespace velquor::ui
