// The window on a screen smaller than its layout: 1024 x 600, where the program opens full
// screen at scale 1 and the layout (1025 x 729) does not fit. The content scrolls, and the
// buttons that lie beyond the screen's edges ("Zur Simulation", "gemeinsamer Start",
// "ENDE") can still be reached and pressed, with the mouse through the scroll bars and
// with the keyboard, whose focus scrolls them into view.

#include "WindowFixture.h"

#include "run/Model.h"
#include "ui/stage/Geometry.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <string>

using velquor::testing::WindowFixture;

namespace {

// The client area of a full-screen window on a 1024 x 600 screen.
constexpr QSize SmallScreen{1024, 600};
static_assert(SmallScreen.width() < velquor::ui::geometry::LayoutArea.width() &&
                  SmallScreen.height() < velquor::ui::geometry::LayoutArea.height(),
              "the layout must not fit, in either direction");

class SmallScreen1024x600 : public WindowFixture {
  protected:
    // Made at the screen's size before it is shown, as the program opens it there.
    void SetUp() override {
        model = std::make_unique<velquor::run::Model>(qApp->devicePixelRatio());
        form = std::make_unique<velquor::ui::MainWindow>(*model);
        form->setGeometry(QRect(QPoint(0, 0), SmallScreen));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        Settle();
        ASSERT_EQ(form->size(), SmallScreen);
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    QScrollArea* Scroller() const {
        return velquor::testing::Find<QScrollArea>(*form, "layoutScroller");
    }

    // The control's whole rectangle lies in the part of the layout the window shows.
    ::testing::AssertionResult InView(std::string_view name) const {
        const QWidget* control = Control(name);
        const QWidget* viewport = Scroller()->viewport();
        const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
        if (control->isVisible() && viewport->rect().contains(shown))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << name << " at " << shown.x() << "," << shown.y() << " is not within the "
               << viewport->width() << " x " << viewport->height() << " the window shows";
    }

    // Scrolls as a user does with the mouse, clicking a scroll bar's arrow on the side
    // where the control lies until the control is in view.
    void ScrollByMouseTo(std::string_view name) {
        const QWidget* control = Control(name);
        QWidget* viewport = Scroller()->viewport();
        for (int click = 0; click < 200 && !InView(name); ++click) {
            const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
            const bool vertical = shown.bottom() > viewport->rect().bottom() || shown.top() < 0;
            QScrollBar* bar =
                vertical ? Scroller()->verticalScrollBar() : Scroller()->horizontalScrollBar();
            const bool forward = vertical ? shown.bottom() > viewport->rect().bottom()
                                          : shown.right() > viewport->rect().right();
            ASSERT_TRUE(bar->isVisible()) << name << " is out of view and there is no scroll bar";
            // The arrow buttons sit at the bar's ends.
            const int end = vertical ? bar->height() : bar->width();
            const int along = forward ? end - 4 : 3;
            const QPoint arrow =
                vertical ? QPoint(bar->width() / 2, along) : QPoint(along, bar->height() / 2);
            const int before = bar->value();
            QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
            Settle();
            ASSERT_NE(bar->value(), before) << "the arrow did not scroll";
        }
        ASSERT_TRUE(InView(name));
    }

    // Clicks the control where the window shows it, as the mouse would hit it there.
    void ClickWhereShown(std::string_view name) {
        const QWidget* control = Control(name);
        const QPoint centre = control->mapTo(form.get(), control->rect().center());
        ASSERT_TRUE(form->rect().contains(centre));
        ASSERT_TRUE(Reaches(centre, control)) << name << " is covered where it shows";
        ClickAt(centre);
        Settle();
    }

    void PressOnFocus(Qt::Key key) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
        Settle();
    }

    // Tab until the named control has the focus, checking that the focus stays in view.
    void TabTo(std::string_view name) {
        for (int i = 0; i < 80 && QApplication::focusWidget() != Control(name); ++i) {
            ASSERT_NO_FATAL_FAILURE(PressOnFocus(Qt::Key_Tab));
            ASSERT_TRUE(InView(QApplication::focusWidget()->objectName().toStdString()));
        }
        ASSERT_EQ(QApplication::focusWidget(), Control(name));
    }

    bool OnTitlePage() const { return Control("titlePage")->isVisible(); }
};

TEST_F(SmallScreen1024x600, TheLayoutScrollsInBothDirections) {
    for (const QScrollBar* bar :
         {Scroller()->verticalScrollBar(), Scroller()->horizontalScrollBar()}) {
        EXPECT_TRUE(bar->isVisible());
        EXPECT_GT(bar->maximum(), 0);
    }
}

TEST_F(SmallScreen1024x600, KeyboardReachesAndPressesTheButtonsBeyondTheEdges) {
    ASSERT_EQ(QApplication::focusWidget(), Control("enterSimulation"));
    EXPECT_TRUE(InView("enterSimulation")) << "the focus at the start is in view";
    PressOnFocus(Qt::Key_Return);
    EXPECT_FALSE(OnTitlePage());

    ASSERT_NO_FATAL_FAILURE(TabTo("jointStart"));
    PressOnFocus(Qt::Key_Space);
    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49")) << "the joint run took place";

    ASSERT_NO_FATAL_FAILURE(TabTo("quit"));
    PressOnFocus(Qt::Key_Return);
    EXPECT_FALSE(form->isVisible()) << "ENDE closed the window";
}

TEST_F(SmallScreen1024x600, MouseReachesAndPressesTheButtonsBeyondTheEdges) {
    ASSERT_NO_FATAL_FAILURE(ScrollByMouseTo("enterSimulation"));
    ASSERT_NO_FATAL_FAILURE(ClickWhereShown("enterSimulation"));
    EXPECT_FALSE(OnTitlePage());

    ASSERT_NO_FATAL_FAILURE(ScrollByMouseTo("jointStart"));
    ASSERT_NO_FATAL_FAILURE(ClickWhereShown("jointStart"));
    EXPECT_EQ(Text("earthTime"), QStringLiteral("0,49")) << "the joint run took place";

    ASSERT_NO_FATAL_FAILURE(ScrollByMouseTo("quit"));
    ASSERT_NO_FATAL_FAILURE(ClickWhereShown("quit"));
    EXPECT_FALSE(form->isVisible()) << "ENDE closed the window";
}

} // namespace
