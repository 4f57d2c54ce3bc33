#pragma once
// The bar under the layout for watching a jump: "Pause"/"Weiter", "Einzelschritt" and
// "Wiederholen", the run's clock ("t = 1,23 s") and the tempo at which a paced run plays,
// real time or slowed down ("Zeitlupe"), and what the scene shows beside the jumpers
// ("Höhenskala", "Spur"). It lies outside the scrolled layout, so it stays
// in view on any screen, and covers nothing of the scene.

#include "run/CurrentSettings.h"
#include "run/RunStates.h"

#include <QElapsedTimer>
#include <QKeySequence>
#include <QString>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace velquor::ui {

class PlaybackBar : public QWidget {
    Q_OBJECT
  public:
    // The tempo chosen here is the settings' (CurrentSettings::tempo); the bar writes it
    // and shows it.
    explicit PlaybackBar(run::CurrentSettings& settings, QWidget* parent = nullptr);
    // The clock: a run's simulated time, or blank before the first run. While the jumpers
    // fly it shows a time given within ClockIntervalMs of the last one it showed only
    // with a later time; paused or ended, at once.
    void ShowSimulatedTime(std::optional<double> seconds, const QString& decimalSeparator);

    // What the buttons offer now; the pause button reads "Weiter" while paused.
    void ShowPlayback(run::Playback state);

    QPushButton* pauseButton() const { return pause_; }
    QPushButton* singleStepButton() const { return singleStep_; }
    QPushButton* replayButton() const { return replay_; }
    // The one key that presses a button of the bar, in the program's language ("P", "E",
    // "W" in German after "Pause", "Einzelschritt", "Wiederholen"); its tooltip names it.
    static QKeySequence KeyOf(const QPushButton* button);
    QLabel* clock() const { return clock_; }
    QComboBox* tempo() const { return tempo_; }
    QCheckBox* heightScale() const { return heightScale_; }
    QCheckBox* trail() const { return trail_; }

  private:
    void ShowTempo(int factor);
    void ChooseTempo();

    run::CurrentSettings& settings_;
    QPushButton* pause_ = nullptr;
    QPushButton* singleStep_ = nullptr;
    QPushButton* replay_ = nullptr;
    QLabel* clock_ = nullptr;
    QComboBox* tempo_ = nullptr;
    QCheckBox* heightScale_ = nullptr;
    QCheckBox* trail_ = nullptr;
    void ShowClockText();
    static constexpr int ClockIntervalMs = 30;
    bool flying_ = false; // a run's jumpers are in the air, not paused
    QString pendingText_; // the clock's text for the last time it was given
    // The hundredths and separator of that text, where they were plain from the time.
    std::optional<long long> formattedHundredths_;
    QString formattedSeparator_;
    QElapsedTimer clockShownAt_;
};

// "t = 1,23 s": the clock's text for a simulated time.
QString ClockText(double seconds, const QString& decimalSeparator);

} // namespace velquor::ui
