#pragma once
// "Diagramm": the height of every column's last jump over time, one curve per column,
// with its peak marked and, on request, the exact solution dashed beside it; below it the
// table of runs "Messreihe", newest first, whose selected row adds that jump's curve.
// A separate, non-modal window; the main window's layout is untouched by it.

#include "physics/Simulation.h"
#include "run/JumpRecorder.h"

#include <QCoreApplication>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QTableView;
class QValueAxis;

namespace velquor::ui {

class JumpTableModel;

class DiagramWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(DiagramWindow)

  public:
    explicit DiagramWindow(const run::JumpRecorder& recorder, QWidget* parent = nullptr);
    ~DiagramWindow() override;

    // Takes over a change of the recorder: call after each one. The table takes the new
    // row (or gives up the rows taken back) at once, which costs the same however long it
    // is; the curves are drawn again now, or only when the window is next shown.
    void Refresh();
    // The same, but the curves are drawn on the next turn of the event loop, so that a
    // landing inside a run costs the run one row; several changes before then are drawn
    // once.
    void RefreshLater();
    // During a run: the new rows at once, the curves only when the run is over (Refresh);
    // nothing of the chart is rebuilt inside a run's step.
    void TakeRowsDuringRun();
    bool IsChartStale() const { return chartStale_; }
    // While jumpers fly: appends to each one's curve what the recording holds since the
    // last call, at most one point per pixel column; the caller calls it at most
    // LiveIntervalMs apart.
    void GrowLiveCurves();
    static constexpr int LiveIntervalMs = 33; // 30 times a second

    // The export targets, without the file dialog; a failure is reported in a message box
    // and leaves no file. True when the file was written.
    bool SaveTableCsv(const QString& path);
    bool SaveSelectedJumpCsv(const QString& path);
    bool SavePng(const QString& path);
    bool SaveSvg(const QString& path);
    void CopyTable();
    // The whole table of runs with every setting and sample in one file, and back: an
    // opened series takes the place of the table through `open` (the window's, which may
    // refuse it during a run); a file with anything wrong in it is reported and changes
    // nothing. True when the file was written or taken.
    bool SaveSeriesFile(const QString& path);
    bool OpenSeriesFile(const QString& path);
    void SetSeriesOpener(std::function<bool(run::JumpRecords)> open);

    // The button that floats a docked diagram or docks a floating one: shown while docked,
    // or floating where the main window has room for it beside the layout.
    void SetDockToggle(std::function<void()> toggle);
    void ShowDocked(bool docked, bool canDock);
    // Never narrower than `leastWidth`, nor smaller than its controls need: no button is
    // ever cut off.
    void KeepControlsWhole(int leastWidth);

    QChart* chart() const { return chart_; }
    QChartView* chartView() const { return view_; }
    QTableView* table() const { return table_; }
    QCheckBox* exactBox(physics::SimulatorKind kind) const {
        return exactBoxes_[physics::indexOf(kind)];
    }
    // The curves drawn, each with the samples it shows downsampled.
    struct Curve {
        QLineSeries* series = nullptr;
        std::shared_ptr<const run::JumpSamples> samples;
    };
    const std::vector<Curve>& curves() const { return curves_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* BuildControls();
    void KeepPlace();
    QWidget* BuildTable();
    void TakeNewRows();
    void RebuildChart();
    void AddJumpCurve(const run::JumpRecord& record, bool emphasised, const QString& name);
    void AddExactCurve(const run::JumpRecord& record);
    void ResampleCurves(bool full = false);
    const run::JumpRecord* SelectedRecord() const;
    bool SaveReporting(const QString& path, const QByteArray& data);
    QString AskPath(const QString& title, const QString& name, const QString& filter);

    const run::JumpRecorder& recorder_;
    QChart* chart_;
    QChartView* view_;
    QValueAxis* timeAxis_;
    QValueAxis* heightAxis_;
    JumpTableModel* rows_;
    QTableView* table_;
    QLabel* droppedNote_;
    QLabel* note_;
    QPushButton* jumpCsvButton_ = nullptr;
    QPushButton* dockButton_ = nullptr;
    std::function<void()> toggleDock_;
    std::function<bool(run::JumpRecords)> openSeries_;
    std::array<QCheckBox*, physics::SimulatorCount> exactBoxes_{};
    std::vector<Curve> curves_;
    // The growing curve of each jumper in flight, and how much of his recording it took.
    struct LiveCurve {
        QLineSeries* series = nullptr;
        std::size_t taken = 0;
        double lastTime = 0;
    };
    std::array<LiveCurve, physics::SimulatorCount> live_{};
    int sampledColumns_ = 0;
    bool chartStale_ = true;
    bool refreshQueued_ = false;
};

} // namespace velquor::ui
