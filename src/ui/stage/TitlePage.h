#pragma once
// The title page: the picture that introduces the simulators, the credit and "Zur
// Simulation". While it is up it lies over everything and keeps the keyboard among its
// own controls.

#include <QCoreApplication>
#include <QObject>

class QPushButton;
class QWidget;

namespace velquor::ui {

class Panel;
class PictureBox;

class TitlePage : public QObject {
    Q_DECLARE_TR_FUNCTIONS(TitlePage)

  public:
    // Built over everything else of `window`, shown.
    explicit TitlePage(QWidget* window);

    Panel* panel() const { return panel_; }
    QPushButton* enterButton() const { return enter_; }
    bool IsShown() const;
    // Comes back over the scene with the focus on its first control.
    void Show();
    // Goes, handing the focus to `next` if it was on the page.
    void Leave(QWidget* next);
    // Tab and Shift+Tab while the page is up: round its own controls. False when the page
    // is not up and the window's own order applies.
    bool MoveFocus(bool next);

  private:
    // Whatever moves the focus behind the page (a run that ends and gives it back, a
    // control that is disabled), it comes back to the page.
    void KeepFocus(QWidget* focused);

    QWidget* window_;
    Panel* panel_ = nullptr;
    PictureBox* picture_ = nullptr;
    QPushButton* enter_ = nullptr;
    bool releasing_ = false;
};

} // namespace velquor::ui
