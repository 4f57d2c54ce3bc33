#pragma once
// "Parameterstudie": one simulator's flight time and height while one setting runs through
// a range, each point a whole single jump (run::ComputePoint), beside the Moon's exact
// values at the same take-off speed, with the point of the sliders' settings marked. The
// points are computed on other threads (Qt Concurrent), so that the window and the program
// answer during the longest sweep; a sweep that takes longer than half a second shows its
// progress and can be cancelled.

#include "physics/SliderScales.h"
#include "run/CurrentSettings.h"
#include "run/Study.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QLocale>
#include <QWidget>

#include <optional>
#include <vector>

class QChart;
class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineSeries;
class QPainter;
class QProgressBar;
class QPushButton;
class QScatterSeries;
class QSpinBox;
class QTableWidget;
class QTimer;
class QValueAxis;

namespace velquor::ui {

struct StudyText {
    Q_DECLARE_TR_FUNCTIONS(StudyText)
};

// "Federkonstante", and with its unit "Federkonstante in N/m".
QString SettingName(run::StudiedSetting setting);
QString SettingAxisTitle(run::StudiedSetting setting);

// The table of a study: the setting's value, the jump's flight time and height, the Moon's
// and the jump's share of them; a row per point in the order of `points`.
QStringList StudyTableHeader(run::StudiedSetting setting);
QStringList StudyTableRow(const run::StudyPoint& point, run::StudiedSetting setting,
                          const QLocale& locale);
// The same as a file, under a line that names the simulator and the settings held still:
// numbers in fixed notation, times to 0.1 ms and heights to 0.1 mm, as the table.
QString StudyCsv(const run::StudyPlan& plan, const std::vector<run::StudyPoint>& points,
                 const QLocale& locale);

class StudyWindow : public QWidget {
    Q_OBJECT

  public:
    // `positions` gives the four sliders' positions as they stand: the settings held still
    // and the point marked as the current one.
    explicit StudyWindow(const run::CurrentSettings& settings, QWidget* parent = nullptr);
    ~StudyWindow() override;

    // Sets the controls to study `setting` of `kind` over the slider's whole range with 50
    // points, and computes it.
    void Study(physics::SimulatorKind kind, run::StudiedSetting setting);
    // The sliders moved: the study is computed again with their settings, once they rest
    // for a moment.
    void SettingsChanged();
    // Computes the study as the controls set it; a study still being computed is dropped.
    void Compute();
    // Stops the study being computed; the results shown before it stay.
    void Cancel();
    bool IsComputing() const;

    // What the window shows: the plan and points of the last study computed to its end.
    const run::StudyPlan& Plan() const { return shownPlan_; }
    const std::vector<run::StudyPoint>& Points() const { return points_; }
    // The point of the sliders' settings among them, if the range holds it.
    std::optional<run::StudyPoint> CurrentPoint() const;

    bool SaveCsv(const QString& path);
    // Both charts under a caption, drawn afresh at `scale` pixels per pixel on screen
    // (PictureImage), as the PNG holds them.
    QImage Picture(double scale) const;
    bool SavePng(const QString& path, double scale = 2);

  signals:
    // A study has been computed to its end, or cancelled.
    void settled();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Chart {
        QChart* chart = nullptr;
        QChartView* view = nullptr;
        QValueAxis* x = nullptr;
        QValueAxis* y = nullptr;
        QLineSeries* jumps = nullptr;
        QLineSeries* moon = nullptr;
        QScatterSeries* current = nullptr;
    };
    QWidget* BuildChoices();
    QWidget* BuildProgress();
    QWidget* BuildButtons();
    Chart BuildChart(const QString& name, const QString& axisTitle);
    void SetKeyboardOrder();
    void ChooseSimulator();
    void ShowRangeOf(run::StudiedSetting setting);
    void UseWholeRange();
    run::StudiedSetting ChosenSetting() const;
    physics::SimulatorKind ChosenKind() const;
    run::StudyPlan PlanFromControls() const;
    void ShowProgressIfSlow();
    void Settle();
    void ShowResults();
    void ShowChart(Chart& chart, double (*jumpValue)(const run::StudyPoint&),
                   double (*moonValue)(const run::StudyPoint&));
    void SetAxisRange(Chart& chart, QValueAxis& axis, double from, double to);
    void ApplyTicks(Chart& chart);
    void FillTable();
    void ScrollToCurrentRow();
    QString CaptionText() const;
    QFont CaptionFont() const;
    int CaptionHeight() const;
    // The picture's size in pixels on screen, and what it shows: the caption over both
    // charts.
    QSize PictureSize() const;
    void DrawPicture(QPainter& painter) const;

    const run::CurrentSettings& settings_;
    QComboBox* simulator_ = nullptr;
    QComboBox* setting_ = nullptr;
    QDoubleSpinBox* from_ = nullptr;
    QDoubleSpinBox* to_ = nullptr;
    QSpinBox* pointCount_ = nullptr;
    QPushButton* wholeRange_ = nullptr;
    QLabel* status_ = nullptr;
    QWidget* progressRow_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    Chart time_;
    Chart height_;
    QTableWidget* table_ = nullptr;
    QTimer* settingsRest_ = nullptr;
    QTimer* slowSweep_ = nullptr;

    QFutureWatcher<run::StudyPoint> watcher_;
    QElapsedTimer sweepClock_;
    run::StudyPlan computingPlan_;
    int computingCount_ = 0;
    run::StudyPlan shownPlan_;
    std::vector<run::StudyPoint> points_;
    int currentRow_ = -1;          // the sliders' own row in the table
    bool scrollPending_ = false;   // it is still to be scrolled into view
    bool settingControls_ = false; // while Study() sets them: no computation per control
};

} // namespace velquor::ui
