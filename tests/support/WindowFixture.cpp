#include "WindowFixture.h"

#include "scene/Scene.h"
#include "ui/kit/ViewSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWindow>

namespace velquor::testing {

void WindowFixture::SetUp() {
    // What one test chose to see, and where it left the diagram, the next does not inherit.
    ui::SaveViewOptions({});
    ui::SaveDiagramGeometry({});
    model = std::make_unique<run::Model>(qApp->devicePixelRatio());
    Show(std::make_unique<ui::MainWindow>(*model));
}

void WindowFixture::Show(std::unique_ptr<ui::MainWindow> window) {
    form = std::move(window);
    form->setGeometry(0, 0, 1060, 790); // the layout and the bar under it
    // The tests drive runs unpaced, as the program runs them with "Echtzeit" unticked, so
    // that a jump costs no wall time and its timing is repeatable; tests of pacing tick
    // it again, and the start with it ticked is tested on a window of its own.
    Find<QCheckBox>(*form, kRealTime)->setChecked(false);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}

void WindowFixture::TearDown() {
    form.reset();
    model.reset();
}

void WindowFixture::Click(std::string_view name) {
    QWidget* widget = Control(name);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << name << " is not visible";
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void WindowFixture::ClickAt(QPoint windowPoint) {
    QWidget* target = form->childAt(windowPoint);
    if (target == nullptr)
        target = form.get();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form.get(), windowPoint));
}

bool WindowFixture::Reaches(QPoint windowPoint, const QWidget* control) const {
    const QWidget* hit = form->childAt(windowPoint);
    return hit != nullptr && (hit == control || control->isAncestorOf(hit));
}

bool WindowFixture::Reachable(std::string_view name) const {
    const QWidget* control = Control(name);
    return Reaches(control->mapTo(form.get(), control->rect().center()), control);
}

namespace {

// Counts the window state changes the window system reports for a window, as opposed to
// those the program asks for.
class ReportedStates : public QObject {
  public:
    explicit ReportedStates(QWindow* window) { window->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::WindowStateChange && event->spontaneous();
        return false;
    }
};

} // namespace

void WindowFixture::HideWindow() {
    form->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->windowHandle()->isExposed(); }))
        << "the window system still shows the hidden window";
}

void WindowFixture::MinimiseWindow() {
    ReportedStates reports(form->windowHandle());
    form->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return reports.count > 0 || !form->windowHandle()->isExposed();
    })) << "the window system did not minimise the window";
}

QString WindowFixture::Text(std::string_view name) const {
    auto* edit = Control<QLineEdit>(name);
    return edit != nullptr ? edit->text() : QString();
}

QImage WindowFixture::RestScene() const {
    scene::Scene rest(form->scene().presented().devicePixelRatio());
    rest.ShowHeightScale(form->scene().heightScaleShown());
    rest.DrawRestScene();
    return rest.bitmap();
}

QImage WindowFixture::Grab() const {
    return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

namespace {

QImage BackingStoreOf(const QWidget* window, const QWidget* widget) {
    const QPoint topLeft = widget->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), topLeft.x(), topLeft.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage WindowFixture::OnScreen(const QWidget* widget) const {
    // A waiting paint comes as a posted event or, at the latest, a few milliseconds later
    // from the window's update timer. The picture counts as settled once two rounds of
    // event processing in a row, 10 ms apart (longer than that timer), left it unchanged;
    // the first check, before any processing, only compares it with itself.
    QCoreApplication::sendPostedEvents();
    QImage shown = BackingStoreOf(form.get(), widget);
    int unchanged = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            QCoreApplication::sendPostedEvents();
            QImage now = BackingStoreOf(form.get(), widget);
            unchanged = now == shown ? unchanged + 1 : 0;
            shown = std::move(now);
            return unchanged >= 3;
        },
        2000);
    EXPECT_TRUE(settled) << "the screen kept changing";
    return shown;
}

} // namespace velquor::testing
