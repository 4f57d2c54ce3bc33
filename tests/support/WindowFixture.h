#pragma once
// A fresh main window for each test, shown and started up as a user meets it.

#include "Controls.h"
#include "ui/window/MainWindow.h"

#include <QImage>
#include <QPoint>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace velquor::testing {

class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Makes `window` the fixture's form, shown at the tests' size and exposed. SetUp shows
    // a plain MainWindow; a fixture that needs a subclass shows its own instead.
    void Show(std::unique_ptr<ui::MainWindow> window);

    // A control by its name in the layout; fails the test if there is none.
    template <typename W = QWidget> W* Control(std::string_view name) const {
        W* widget = form->findChild<W*>(QString::fromLatin1(name.data(), qsizetype(name.size())));
        EXPECT_NE(widget, nullptr) << "no control named " << name;
        return widget;
    }

    // A click on the named control, as the user makes it (the control must be visible).
    void Click(std::string_view name);
    // A click at a point of the window's client area: it reaches whatever lies on top there.
    void ClickAt(QPoint windowPoint);
    // Hides or minimises the window and waits until the window system has answered: it
    // no longer shows the window, or it reports the window minimised (the offscreen
    // platform keeps a minimised window exposed).
    void HideWindow();
    void MinimiseWindow();

    // Leaves the title screen.
    void EnterSimulation() { Click("enterSimulation"); }

    // Whether what the mouse reaches at a window point belongs to the control, or
    // something else lies over it there.
    bool Reaches(QPoint windowPoint, const QWidget* control) const;
    // Whether a click at the centre of the named control would reach it.
    bool Reachable(std::string_view name) const;

    QString Text(std::string_view name) const;
    // The window as it is on screen now.
    QImage Grab() const;
    // What the screen shows of a widget: the window's backing store, once the paints that
    // are waiting have been done. Unlike QWidget::grab, this does not paint afresh, so a
    // stale line or a missed update shows.
    QImage OnScreen(const QWidget* widget) const;
    // The rest scene, five black crouching figures on white (with the height scale if the
    // window shows it), as a scene of its own draws it at the window's pixel ratio: what
    // the window's scene holds when idle, but for the last run's trail.
    QImage RestScene() const;

    // The model is made first and goes last, as in the program.
    std::unique_ptr<run::Model> model;
    std::unique_ptr<ui::MainWindow> form;
};

} // namespace velquor::testing
