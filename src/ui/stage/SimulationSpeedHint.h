#pragma once
// The hint behind "Justieren": how to set the simulation speed so that the animation runs
// in real time. It takes the focus while it is up, so that a screen reader reads it.

#include <QCoreApplication>
#include <QObject>

class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace velquor::ui {

class Panel;

class SimulationSpeedHint : public QObject {
    Q_DECLARE_TR_FUNCTIONS(SimulationSpeedHint)

  public:
    // Built hidden, over the scene.
    explicit SimulationSpeedHint(QWidget* window);

    Panel* panel() const { return panel_; }
    QPushButton* closeButton() const { return close_; }
    bool IsShown() const;
    void Show();
    // Closes it; the focus, if it was in the hint, goes to `focusBack`.
    void Close(QWidget* focusBack);

  private:
    Panel* panel_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace velquor::ui
