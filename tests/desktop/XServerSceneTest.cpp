// The scene as the X server holds it. A step's present paints and sends only the part of
// the picture it changed, at once and without the event loop, and must leave widgets lying
// over the scene alone; after every present of every run the server holds exactly the
// scene's picture.
//
// Runs on an X server of its own with the xcb platform: QScreen::grabWindow reads the
// window back from the server, so these checks see what a user sees. CTest runs it at
// QT_SCALE_FACTOR 1, 2 and 1.5, where the pictures have that many pixels per layout pixel.

#include "PixelChecks.h"
#include "WindowFixture.h"

#include "scene/Scene.h"

#include <QApplication>
#include <QCheckBox>
#include <QScreen>
#include <QScrollBar>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using velquor::testing::SamePixels;
using velquor::testing::WindowFixture;
namespace scene = velquor::scene;

namespace {

// scene in window coordinates: scenePanel at (16, 8), the paint box at (0, 0) in it.
const QRect SceneArea(16, 8, scene::SceneWidth, scene::SceneHeight);

// A rectangle of the window in the device pixels of the pictures compared here.
QRect InDevicePixels(const QRect& logical) {
    const qreal ratio = qApp->devicePixelRatio();
    return QRectF(QPointF(logical.topLeft()) * ratio, QSizeF(logical.size()) * ratio)
        .toAlignedRect();
}

class XServerScene : public WindowFixture {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "run on an X server with QT_QPA_PLATFORM=xcb";
        const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                : 1.0;
        ASSERT_EQ(qApp->devicePixelRatio(), scale);
        WindowFixture::SetUp();
        EnterSimulation();
        Settle();
    }

    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // The window's content as the server has it now, in device pixels; handles no events.
    QImage ServerWindow() const {
        return form->screen()
            ->grabWindow(form->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(InDevicePixels(form->rect()));
    }

    // The window as its widgets paint it, in device pixels.
    QImage Rendered() const { return Grab().copy(InDevicePixels(form->rect())); }

    QImage Presented() const {
        return form->scene().presented().convertToFormat(QImage::Format_RGB32);
    }

    // The Moon figure leaves the floor for 100 px up: only column 300 changes.
    void PresentMoonInFlight() {
        form->scene().DrawCrouchFigure(300, 0, scene::White);
        form->scene().DrawStretchFigure(300, 100, scene::Black);
        form->PresentScene();
    }

    // Paints over the window on the server behind Qt's back, as another program could.
    void ScribbleOnServer(const QRect& area) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        ASSERT_NE(x11, nullptr);
        Display* display = x11->display();
        const Window window = Window(form->winId());
        GC gc = XCreateGC(display, window, 0, nullptr);
        XSetForeground(display, gc, 0x00FF00);
        const QRect device = InDevicePixels(area);
        XFillRectangle(display, window, gc, device.x(), device.y(), unsigned(device.width()),
                       unsigned(device.height()));
        XFreeGC(display, gc);
        XSync(display, False);
    }
};

TEST_F(XServerScene, PresentReachesTheServerWithoutTheEventLoop) {
    PresentMoonInFlight();
    EXPECT_TRUE(SamePixels(ServerWindow().copy(InDevicePixels(SceneArea)), Presented()));
}

// A redraw of the whole scene sends the whole picture: columns 100 and 900, where nothing
// changed, come back from under a scribble. The scribbles spare the last row, where the
// column lines lie over the scene.
TEST_F(XServerScene, RedrawSendsTheWholePicture) {
    const int rows = SceneArea.height() - 1;
    ScribbleOnServer(QRect(SceneArea.left(), SceneArea.top(), 200, rows));
    ScribbleOnServer(QRect(SceneArea.left() + 800, SceneArea.top(), 193, rows));
    ASSERT_FALSE(SamePixels(ServerWindow().copy(InDevicePixels(SceneArea)), Presented()))
        << "the scribble did not reach the server";

    form->RedrawScene();
    EXPECT_TRUE(SamePixels(ServerWindow().copy(InDevicePixels(SceneArea)), Presented()));
}

// Compares the server's scene with the scene's picture after every present. The server
// changes only where a present sends something, so after a first whole comparison it can
// differ from the picture only where the picture changed since the last present: that
// part is read back from the server each time (reading the whole scene at every present
// would take minutes at scale 2), and the whole scene again when the run is over.
class CheckedForm : public velquor::ui::MainWindow {
  public:
    using MainWindow::MainWindow;
    bool checking = false; // from the run's start on
    int presents = 0;
    int differing = 0;
    std::string firstDifference;

    void PresentScene() override {
        MainWindow::PresentScene();
        if (!checking)
            return;
        ++presents;
        const QImage picture = scene().presented().convertToFormat(QImage::Format_RGB32);
        const QRect changed = last_.isNull() ? picture.rect() : ChangedBetween(last_, picture);
        last_ = picture;
        if (!changed.isEmpty())
            Compare(changed, "present " + std::to_string(presents));
    }

    // The whole scene, once the run is over.
    void CompareWhole() { Compare(last_.rect(), "after the run"); }

  private:
    // `device` in the picture's pixels, read from the server in its own pixels: at a
    // fractional scale a logical rectangle does not say which device pixels it covers.
    void Compare(const QRect& device, const std::string& when) {
        const QRect covered = device & last_.rect();
        const QImage server = ServerPixels(covered.translated(InDevicePixels(SceneArea).topLeft()));
        if (const auto same = SamePixels(server, last_.copy(covered)); !same) {
            if (differing++ == 0)
                firstDifference = when + ", in the " + std::to_string(covered.width()) + " x " +
                                  std::to_string(covered.height()) + " pixels at " +
                                  std::to_string(covered.x()) + ", " + std::to_string(covered.y()) +
                                  ": " + same.message();
        }
    }

    // The window's pixels in `area` (device pixels) as the server holds them.
    QImage ServerPixels(const QRect& area) const {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        XImage* image =
            XGetImage(x11->display(), Window(winId()), area.x(), area.y(), unsigned(area.width()),
                      unsigned(area.height()), AllPlanes, ZPixmap);
        if (image == nullptr)
            return QImage();
        QImage copy(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                copy.setPixel(x, y, 0xFF000000u | QRgb(XGetPixel(image, x, y) & 0xFFFFFFu));
        XDestroyImage(image);
        return copy;
    }

    // The bounding rectangle of the pixels that differ.
    static QRect ChangedBetween(const QImage& before, const QImage& after) {
        QRect changed;
        for (int y = 0; y < after.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            if (std::memcmp(a, b, std::size_t(after.width()) * sizeof(QRgb)) == 0)
                continue;
            int left = 0, right = after.width() - 1;
            while (a[left] == b[left])
                ++left;
            while (a[right] == b[right])
                --right;
            changed |= QRect(left, y, right - left + 1, 1);
        }
        return changed;
    }

    QImage last_;
};

struct RunCase {
    const char* name;
    std::vector<const char*> boxes; // ticked for a joint run; none for a single run
    const char* start;
};

class EveryPresent : public XServerScene, public ::testing::WithParamInterface<RunCase> {};

// Every present of a run leaves on the server exactly the scene's picture, at the scale
// CTest runs this at. The server's scene is scribbled over before the run: the run's
// first present must send the whole picture, and each later one what it changed. Large
// time steps keep the presents few and the figures' moves long.
TEST_P(EveryPresent, LeavesTheServerShowingTheScenesPicture) {
    form.reset(); // the window SetUp showed leaves the model before this one takes it
    Show(std::make_unique<CheckedForm>(*model));
    EnterSimulation();
    Settle();
    auto* checked = static_cast<CheckedForm*>(form.get());
    auto* speed = Control<QScrollBar>("simulationSpeed");
    speed->setValue(speed->maximum());
    auto* takeOff = Control<QScrollBar>("takeOffSpeed");
    takeOff->setValue(takeOff->maximum()); // 3 m/s: the counterweight leaves the picture
    const auto& boxes = GetParam().boxes;
    for (const auto& c : velquor::testing::kColumns)
        Control<QCheckBox>(c.box)->setChecked(std::any_of(
            boxes.begin(), boxes.end(), [&](const char* b) { return std::string(b) == c.box; }));
    Settle();
    ScribbleOnServer(QRect(SceneArea.topLeft(), QSize(SceneArea.width(), SceneArea.height() - 1)));
    checked->checking = true;
    Click(GetParam().start);
    checked->CompareWhole();
    EXPECT_GT(checked->presents, 10);
    EXPECT_EQ(checked->differing, 0) << checked->firstDifference;
}

const std::vector<const char*> AllFive = {"earthJointStartBox", "moonJointStartBox",
                                          "springJointStartBox", "counterweightJointStartBox",
                                          "ropeJointStartBox"};

INSTANTIATE_TEST_SUITE_P(Runs, EveryPresent,
                         ::testing::Values(RunCase{"Earth", {}, "earthStart"},
                                           RunCase{"Moon", {}, "moonStart"},
                                           RunCase{"Spring", {}, "springStart"},
                                           RunCase{"Counterweight", {}, "counterweightStart"},
                                           RunCase{"Rope", {}, "ropeStart"},
                                           RunCase{"JointOfAllFive", AllFive, "jointStart"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(XServerScene, PresentLeavesPanelsOverTheSceneOnScreen) {
    Click("openHint");  // the hint, over the middle of the scene
    Click("earthInfo"); // the Earth's information panel
    Settle();
    const QImage before = ServerWindow();
    ASSERT_TRUE(SamePixels(before, Rendered()));

    PresentMoonInFlight();
    const QImage after = ServerWindow();
    EXPECT_TRUE(SamePixels(after, Rendered())) << "the server shows what the widgets do not";
    EXPECT_FALSE(SamePixels(after, before)) << "the figure in flight did not show";
}

} // namespace
