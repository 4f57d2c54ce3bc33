#pragma once
// "Diagramm": the height, velocity or acceleration of every column's last jump over time,
// one curve per column, with the height's peaks labelled, the Moon's exact jump at the same
// take-off speed as the reference and, on request, each simulator's exact solution as a
// pale band behind its curve; below it the table of runs "Messreihe", newest first, whose
// selected rows lay their curves over each other. Docked beside the layout or a window of
// its own; the main window's layout is untouched by it.

#include "physics/Simulation.h"
#include "run/JumpRecorder.h"
#include "ui/diagram/DiagramCurve.h"
#include "ui/diagram/DiagramPlot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGraphicsItem;
class QGraphicsSimpleTextItem;
class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QScatterSeries;
class QPrinter;
class QPushButton;
class QTableView;
class QValueAxis;

namespace velquor::ui {

class DiagramLegend;
class DiagramView;
class JumpTableModel;

class DiagramWindow : public QWidget {
    Q_OBJECT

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
    // last call, at most one point per pixel column.
    void GrowLiveCurves();
    // The same, called as often as the run likes (each time its clock is shown): the
    // curves grow at most 30 times a second, and never so often that growing and drawing
    // them take more than 1 % of the time (half the 2 % they may cost a step: the window
    // system's own share of the drawing is not measured here).
    void GrowLiveCurvesWhenDue();
    static constexpr int LiveIntervalMs = 33;
    static constexpr double LiveShare = 0.01;
    // What the last growth cost, with the chart's drawing after it, in milliseconds.
    double LiveCostMs() const;

    // The export targets, without the file dialog; a failure is reported in a message box
    // and leaves no file. True when the file was written.
    bool SaveTableCsv(const QString& path);
    bool SaveSelectedJumpCsv(const QString& path);
    // The PNG drawn afresh at `scale` pixels per pixel of the chart on screen (twice, unless
    // the user chose another size), both pictures with a caption of the settings drawn.
    bool SavePng(const QString& path, double scale = 2);
    bool SaveSvg(const QString& path);
    // The caption, the chart and the table of runs, on as many pages as the table needs.
    // False (after a message box) when the printer could not be started.
    bool Print(QPrinter& printer);
    void CopyTable();
    // The whole table of runs with every setting and sample in one file, and back: an
    // opened series takes the place of the table through the series taker (the window's,
    // which may refuse it during a run); a file with anything wrong in it is reported and
    // changes nothing. True when the file was written or taken.
    bool SaveSeriesFile(const QString& path);
    bool OpenSeriesFile(const QString& path);
    // "Messreihe speichern…": asks where, then SaveSeriesFile. True when the file was written.
    bool AskAndSaveSeries();
    // Whoever keeps the table answers whether an opened series takes its place. A request
    // with one answer, so one handler and no signal: the diagram must know whether the
    // series was taken, and a signal's listeners cannot answer. Without one, nothing is
    // taken.
    using SeriesTaker = std::function<bool(run::JumpRecords)>;
    void SetSeriesTaker(SeriesTaker taker);

    // Floating a docked diagram or docking a floating one: shown while docked, or floating
    // where the main window has room for it beside the layout. Docked, the buttons take two
    // rows.
    void ShowDocked(bool docked, bool canDock);
    // Never narrower than `leastWidth`, nor smaller than its controls need: no button is
    // ever cut off. Call after ShowDocked, which changes what they need.
    void KeepControlsWhole(int leastWidth);

    // Height, velocity or acceleration over time.
    void ShowQuantity(Quantity quantity);
    Quantity ShownQuantity() const { return quantity_; }
    // The whole of every curve again after zooming in.
    void ResetZoom();
    bool IsZoomed() const { return zoomed_; }

    QChart* chart() const { return chart_; }
    QChartView* chartView() const;
    DiagramView* diagramView() const { return view_; }
    const DiagramLegend* legend() const { return legend_; }
    QComboBox* quantityChoice() const { return quantityChoice_; }
    QCheckBox* moonReferenceBox() const { return moonReference_; }
    // Where the peak labels and the peak markers stand, in the chart's coordinates.
    std::vector<QRectF> PeakLabelRects() const;
    std::vector<QRectF> PeakMarkerRects() const;
    QStringList PeakLabelTexts() const;
    QTableView* table() const { return table_; }
    QCheckBox* exactBox(physics::SimulatorKind kind) const {
        return exactBoxes_[physics::indexOf(kind)];
    }
    using Curve = DiagramCurve;
    const std::vector<Curve>& curves() const { return curves_; }

  signals:
    // SaveSeriesFile wrote the table: it is saved as it stands.
    void seriesSaved();
    // The button that floats or docks the diagram was pressed; whoever places it does so.
    void dockToggleRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* BuildControls();
    QWidget* BuildViewRow();
    void SetKeyboardOrder();
    std::vector<const run::JumpRecord*> SelectedRecords() const;
    std::vector<const run::JumpRecord*> ShownRecords(bool* missingSamples) const;
    void AddMoonReferences(const std::vector<const run::JumpRecord*>& shown);
    void AddMoonReference(double speed);
    void ShowMoonReferenceOfRun(double speed);
    void SetFullRange(double lastTime, double lowest, double highest);
    void SetRanges(double timeFrom, double timeTo, double valueFrom, double valueTo);
    void SetAxisRange(QValueAxis& axis, double from, double to);
    void AxisRangeChanged(QValueAxis& axis);
    void ApplyTicks();
    void ApplyScale();
    void LayOutLegend();
    void FillLegend();
    void PlacePeakLabels();
    QStringList ReadOutAt(double t) const;
    double Scaled(double width) const { return width * std::max(scale_, 1.0); }
    void KeepPlace();
    QWidget* BuildTable();
    void TakeNewRows();
    void RebuildChart();
    void AddJumpCurve(const run::JumpRecord& record, bool emphasised, const QString& name,
                      Qt::PenStyle style);
    void AddExactCurve(const physics::ExactJump& exact, const QPen& pen, const QString& name);
    void ResampleCurves(bool full = false);
    const run::JumpRecord* SelectedRecord() const;
    bool SaveReporting(const QString& path, const QByteArray& data);
    QString AskPath(const QString& title, const QString& name, const QString& filter);
    static QString SeriesFilter();

    const run::JumpRecorder& recorder_;
    QChart* chart_;
    DiagramView* view_;
    DiagramLegend* legend_;
    QComboBox* quantityChoice_ = nullptr;
    QCheckBox* moonReference_ = nullptr;
    QPushButton* zoomReset_ = nullptr;
    Quantity quantity_ = Quantity::Height;
    QValueAxis* timeAxis_;
    QValueAxis* heightAxis_;
    JumpTableModel* rows_;
    QTableView* table_;
    QLabel* droppedNote_;
    QLabel* note_;
    QPushButton* jumpCsvButton_ = nullptr;
    QPushButton* dockButton_ = nullptr;
    QBoxLayout* buttonRows_ = nullptr;
    SeriesTaker takeSeries_;
    std::array<QCheckBox*, physics::SimulatorCount> exactBoxes_{};
    std::vector<Curve> curves_;
    std::vector<double> moonReferenceSpeeds_; // the take-off speeds of the Moon bands drawn
    // Each jump's peak: its marker, and the label placed beside it.
    struct Peak {
        QScatterSeries* marker = nullptr;
        QPointF value;
        QString text;
        QColor colour;
        QGraphicsSimpleTextItem* label = nullptr;
        QRectF labelRect;
    };
    std::vector<Peak> peaks_;
    struct Range {
        double timeTo = 1, valueFrom = 0, valueTo = 1;
    };
    Range fullRange_;
    double scale_ = 0;          // fonts and lines grow with the chart's size (0: not yet set)
    bool settingRange_ = false; // the axes change on our own account, not by a zoom
    bool zoomed_ = false;
    double sampledFrom_ = 0, sampledTo_ = 0;
    // The growing curve of each jumper in flight, and how much of his recording it took.
    struct LiveCurve {
        QLineSeries* series = nullptr;
        QList<QPointF> points;
        std::size_t taken = 0;
        double lastTime = 0;
    };
    std::array<LiveCurve, physics::SimulatorCount> live_{};
    // While curves grow, everything else in the chart is drawn from a picture of itself
    // (Qt's item cache), so that each growth redraws only the growing curves.
    void CacheStillItems();
    void RetakeStillPictures();
    bool stillItemsCached_ = false;
    void DrawAllItemsAnew();
    QSet<QGraphicsItem*> liveItems_;
    QElapsedTimer liveGrownAt_;
    double liveGrowMs_ = 0; // the last growth itself; the view times its drawing
    long long paintsAtGrowth_ = 0;
    bool picturesTakenAtGrowth_ = false;
    int sampledColumns_ = 0;
    bool chartStale_ = true;
    bool refreshQueued_ = false;
};

} // namespace velquor::ui
