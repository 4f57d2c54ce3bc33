#include "ui/window/WindowBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#ifdef VELQUOR_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace velquor::ui {

namespace {

int placeWithin(int start, int length, int areaStart, int areaLength) {
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// False only where we can tell for sure: on X11 without an EWMH window manager (a bare X
// server, as in kiosks and tests). Other platforms always have a window system that
// places and maximises windows.
bool windowManagerPresent() {
#ifdef VELQUOR_HAVE_X11
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr)
        return true;
    Display* display = x11->display();
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &remaining, &data);
    const bool present = status == Success && type == XA_WINDOW && items == 1;
    if (data != nullptr)
        XFree(data);
    return present;
#else
    return true;
#endif
}

} // namespace

QRect RestoredFrameWithin(const QRect& available) {
    const int width = std::min(RestoredFrame.width(), available.width());
    const int height = std::min(RestoredFrame.height(), available.height());
    return {placeWithin(RestoredFrame.left(), width, available.left(), available.width()),
            placeWithin(RestoredFrame.top(), height, available.top(), available.height()), width,
            height};
}

QRect RestoredClientWithin(const QRect& available) {
    return RestoredFrameWithin(available).marginsRemoved(FrameAllowance);
}

QRect KeptPlaceWithin(const QRect& kept, QSize least, const QRect& available) {
    const QRect area = available.marginsRemoved(FrameAllowance);
    const QSize size = kept.size().expandedTo(least).boundedTo(area.size());
    return {placeWithin(kept.left(), size.width(), area.left(), area.width()),
            placeWithin(kept.top(), size.height(), area.top(), area.height()), size.width(),
            size.height()};
}

QRect LeastCoveringPlace(QSize size, const QRect& available, const QRect& covered) {
    const QSize fitting = size.boundedTo(available.size());
    QRect best;
    qint64 leastCovered = -1;
    for (const QPoint corner :
         {available.bottomRight() - QPoint(fitting.width(), fitting.height()) + QPoint(1, 1),
          QPoint(available.right() + 1 - fitting.width(), available.top()),
          QPoint(available.left(), available.bottom() + 1 - fitting.height()),
          available.topLeft()}) {
        const QRect place(corner, fitting);
        const QRect overlap = place.intersected(covered);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (leastCovered < 0 || area < leastCovered) {
            leastCovered = area;
            best = place;
        }
    }
    return best;
}

void ShowMaximised(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        window.showMaximized();
        return;
    }
    const QRect available = screen->availableGeometry();
    // Before the first show the frame is not known yet. The position given now is the
    // frame's; the client area leaves room for a frame around it, which the window manager
    // then puts within the restored frame. Given the frame's whole size, the client area
    // would push the frame past the bottom of a 1920 x 1080 screen with a panel.
    window.resize(RestoredClientWithin(available).size());
    window.move(RestoredFrameWithin(available).topLeft());
    if (!windowManagerPresent())
        window.setGeometry(available);
    window.setWindowState(Qt::WindowMaximized);
    window.show();
}

} // namespace velquor::ui
