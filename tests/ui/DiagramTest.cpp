// The diagram window and table of runs: what they show after real runs, how they are
// found from the main window, the text and files they export, and the downsampling of
// the drawn curves.

#include "DiagramFixture.h"
#include "Locale.h"
#include "WindowFixture.h"

#include "ui/diagram/DiagramWindow.h"
#include "ui/diagram/Downsample.h"
#include "ui/diagram/JumpTableModel.h"
#include "ui/kit/JumpTable.h"
#include "ui/kit/Widgets.h"

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

using velquor::physics::SimulatorKind;
using velquor::run::JumpRecord;
using velquor::run::JumpSample;
using velquor::run::JumpSamples;
using velquor::testing::DiagramWindowTest;
using velquor::testing::Lang;
using velquor::testing::LocaleOf;
using velquor::testing::WindowFixture;
namespace ui = velquor::ui;

namespace {

// ---- Downsampling -------------------------------------------------------------------------

struct DownsampleCase {
    const char* name;
    JumpSamples samples;
    int columns;
};

JumpSamples parabola(int steps, double dt) {
    JumpSamples s;
    for (int i = 1; i <= steps; ++i) {
        const double t = i * dt;
        s.push_back({t, std::max(0.0, 3 * t - 1.635 / 2 * t * t)});
    }
    return s;
}

JumpSamples spikes() {
    JumpSamples s;
    for (int i = 0; i < 10000; ++i)
        s.push_back({i * 0.001, (i == 4321) ? 5.0 : (i == 7777 ? -1.0 : 0.5)});
    return s;
}

JumpSamples noise() {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> height(0, 2);
    JumpSamples s;
    for (int i = 0; i < 5000; ++i)
        s.push_back({i * 0.0005, height(random)});
    return s;
}

void PrintTo(const DownsampleCase& c, std::ostream* os) {
    *os << c.name;
}

class Downsample : public ::testing::TestWithParam<DownsampleCase> {};

// Every pixel column keeps its lowest and highest sample, so the drawn line reaches
// exactly as high and as low as the full curve in every column.
TEST_P(Downsample, KeepsEachPixelColumnsMinimumAndMaximum) {
    const DownsampleCase& c = GetParam();
    const double from = 0, to = c.samples.back().time;
    const std::vector<QPointF> kept = ui::DownsampleMinMax(c.samples, from, to, c.columns);

    ASSERT_LE(kept.size(), 2 * static_cast<std::size_t>(c.columns) + 2);
    EXPECT_EQ(kept.front(), QPointF(c.samples.front().time, c.samples.front().height));
    EXPECT_EQ(kept.back(), QPointF(c.samples.back().time, c.samples.back().height));
    for (std::size_t i = 1; i < kept.size(); ++i)
        ASSERT_LT(kept[i - 1].x(), kept[i].x()) << "points out of time order at " << i;

    const auto column = [&](double t) { return ui::PixelColumnOf(t, from, to, c.columns); };
    std::vector<double> fullMin(c.columns, INFINITY), fullMax(c.columns, -INFINITY);
    std::vector<double> keptMin(c.columns, INFINITY), keptMax(c.columns, -INFINITY);
    for (const JumpSample& s : c.samples) {
        fullMin[column(s.time)] = std::min(fullMin[column(s.time)], s.height);
        fullMax[column(s.time)] = std::max(fullMax[column(s.time)], s.height);
    }
    for (const QPointF& p : kept) {
        keptMin[column(p.x())] = std::min(keptMin[column(p.x())], p.y());
        keptMax[column(p.x())] = std::max(keptMax[column(p.x())], p.y());
    }
    for (int i = 0; i < c.columns; ++i) {
        EXPECT_EQ(keptMin[i], fullMin[i]) << "column " << i;
        EXPECT_EQ(keptMax[i], fullMax[i]) << "column " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, Downsample,
    ::testing::Values(DownsampleCase{"LongestJumpOnANarrowPlot", parabola(67278, 0.0001), 300},
                      DownsampleCase{"OneSpikeUpOneDown", spikes(), 97},
                      DownsampleCase{"Noise", noise(), 64},
                      DownsampleCase{"HardlyMoreSamplesThanColumns", parabola(130, 0.01), 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DownsampleShort, ReturnsACurveWithFewSamplesWhole) {
    const JumpSamples s = parabola(120, 0.01);
    EXPECT_EQ(ui::DownsampleMinMax(s, 0, 1.2, 60).size(), s.size());
}

// ---- CSV ---------------------------------------------------------------------------------

struct CsvCase {
    const char* name;
    QLocale locale;
    QChar separator;
    QChar decimal;
};

void PrintTo(const CsvCase& c, std::ostream* os) {
    *os << c.name;
}

class Csv : public ::testing::TestWithParam<CsvCase> {};

// A text written with ';' between fields and a decimal comma, in the case's format.
QString InFormat(const char* germanText, const CsvCase& c) {
    QString text = QString::fromUtf8(germanText);
    for (QChar& ch : text) {
        if (ch == u',')
            ch = c.decimal;
        else if (ch == u';')
            ch = c.separator;
    }
    return text;
}

// Samples and their rows: times to the microsecond, the rest to a tenth of a millimetre,
// rounded, in fixed notation even where the shortest text would take an exponent, and
// without a sign where the value rounds to zero.
const struct {
    JumpSample sample;
    const char* row; // German
} sampleRows[] = {
    {{0, 0, 2.4, -1.635}, "0,000000;0,0000;2,4000;-1,6350"},
    {{0.00125, 0.1 + 0.2, -2.5546874999999995e-06, 1e-7}, "0,001250;0,3000;0,0000;0,0000"},
    {{2.935, 1.7599682046000001, -2.4000000000000004, -9.81 / 11},
     "2,935000;1,7600;-2,4000;-0,8918"},
    {{1.0 / 3, 2.0 / 3, -0.0, -1e-300}, "0,333333;0,6667;0,0000;0,0000"},
    {{1.5e-5, 5.045721600000001e-5, 12345.678949, -0.00006}, "0,000015;0,0001;12345,6789;-0,0001"},
    {{4.9e-7, -0.000049, -0.00004999, 1e21}, "0,000000;0,0000;0,0000;1000000000000000000000,0000"},
};

TEST_P(Csv, SamplesAreRoundedInFixedNotation) {
    const CsvCase& c = GetParam();
    JumpSamples samples;
    for (const auto& row : sampleRows)
        samples.push_back(row.sample);
    QStringList lines = ui::SamplesCsv(samples, c.locale).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), std::ssize(sampleRows) + 1);
    EXPECT_EQ(lines.takeFirst(), QStringList({"Zeit (s)", "Höhe (m)", "Geschwindigkeit (m/s)",
                                              "Beschleunigung (m/s²)"})
                                     .join(c.separator));
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], InFormat(sampleRows[i].row, c));
}

// Every number reads back as the value its text stands for: written again with as many
// decimals, it gives the same text, and it lies within half a last digit of the sample.
TEST_P(Csv, SamplesReadBackToTheRoundedNumbers) {
    const CsvCase& c = GetParam();
    JumpSamples samples;
    for (const auto& row : sampleRows)
        samples.push_back(row.sample);
    QStringList lines = ui::SamplesCsv(samples, c.locale).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), std::ssize(sampleRows) + 1);
    lines.removeFirst();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        const QStringList fields = lines[i].split(c.separator);
        ASSERT_EQ(fields.size(), 4);
        const JumpSample& s = sampleRows[i].sample;
        const double values[] = {s.time, s.height, s.velocity, s.acceleration};
        for (int f = 0; f < 4; ++f) {
            const int decimals = f == 0 ? 6 : 4;
            bool ok = false;
            const double read = c.locale.toDouble(fields[f], &ok);
            ASSERT_TRUE(ok) << fields[f].toStdString();
            QLocale plain = c.locale;
            plain.setNumberOptions(QLocale::OmitGroupSeparator);
            EXPECT_EQ(plain.toString(read, 'f', decimals), fields[f]);
            EXPECT_LE(std::abs(read - values[f]),
                      0.5 * std::pow(10.0, -decimals) * (1 + 1e-9) + std::abs(values[f]) * 1e-15);
        }
    }
}

// The file lists the jumps as they were made, oldest first, each number in fixed notation
// and the Moon's to the results' decimals; the table on screen and the copied table keep
// the newest first. Both leave a setting blank where the simulator does not use it.
TEST_P(Csv, TableFileListsTheJumpsOldestFirstWithTheSettingsTheyUse) {
    const CsvCase& c = GetParam();
    const auto record = [&](int number, SimulatorKind kind, bool joint,
                            velquor::run::JumpSettings settings, const char* time,
                            const char* height) {
        const auto value = [](const char* text) {
            return QString(text).replace(u',', u'.').toDouble();
        };
        return JumpRecord{number,
                          kind,
                          joint,
                          settings,
                          value(time),
                          value(height),
                          InFormat(time, c),
                          InFormat(height, c),
                          nullptr};
    };
    velquor::run::JumpRecords records;
    records.push_back(
        record(1, SimulatorKind::Spring, false, {2.4, 0.00125, 327, 60}, "1,43", "0,97"));
    records.push_back(record(2, SimulatorKind::Rope, true,
                             {0.5, static_cast<double>(3.0L * 0.00125), 30, 8}, "0,20", "0,01"));
    // A step finer than the slider gives, whose shortest text would take an exponent.
    records.push_back(
        record(3, SimulatorKind::Earth, false, {3.0, 0.00001, 500, 12}, "0,61", "0,46"));

    const QStringList lines = ui::TableCsv(records, c.locale).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], ui::JumpTableHeader().join(c.separator));
    // Each beside the Moon's exact jump at its take-off speed (2·v/g₆ and v²/(2·g₆)), with
    // its share of it in percent.
    EXPECT_EQ(lines[1], InFormat("1;Schraubenfeder;einzeln;2,4;0,00125;327;;1,43;0,97;"
                                 "2,94;48,7;1,76;55,1",
                                 c));
    EXPECT_EQ(lines[2], InFormat("2;Seil;gemeinsam;0,5;0,00375;;8;0,20;0,01;"
                                 "0,61;32,7;0,08;13,1",
                                 c));
    EXPECT_EQ(lines[3], InFormat("3;Erde;einzeln;3,0;0,00001;;;0,61;0,46;"
                                 "3,67;16,6;2,75;16,7",
                                 c));

    const ui::TableText screen = ui::JumpTableText(records, c.locale);
    ASSERT_EQ(screen.rows.size(), 3u);
    EXPECT_EQ(screen.rows[0][0], QStringLiteral("3"));
    EXPECT_EQ(screen.rows[0][5], QString()) << "the Earth uses no spring";
    EXPECT_EQ(screen.rows[0][6], QString()) << "nor a rope";
    EXPECT_EQ(screen.rows[1][5], QString()) << "the rope uses no spring";
    EXPECT_EQ(screen.rows[1][6], QStringLiteral("8"));
    EXPECT_EQ(screen.rows[2][0], QStringLiteral("1"));
    EXPECT_EQ(screen.rows[2][5], QStringLiteral("327"));
    EXPECT_EQ(screen.rows[2][6], QString()) << "the spring uses no rope";
    EXPECT_EQ(screen.rows[2].mid(9),
              QStringList({InFormat("2,94", c), "49", InFormat("1,76", c), "55"}));
    EXPECT_EQ(ui::TabSeparated(screen).split(u'\n', Qt::SkipEmptyParts)[1],
              screen.rows[0].join(u'\t'));
}

INSTANTIATE_TEST_SUITE_P(Locales, Csv,
                         ::testing::Values(CsvCase{"German", LocaleOf(Lang::German), u';', u','},
                                           CsvCase{"English", LocaleOf(Lang::English), u',', u'.'}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Saving ------------------------------------------------------------------------------

// Tests may run as root, whom no permission stops: a folder that cannot exist (its parent
// is a regular file) is unwritable for everyone.
struct Unwritable {
    Unwritable() {
        QFile file(dir.filePath(QStringLiteral("plain-file")));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    QString Path() const { return dir.filePath(QStringLiteral("plain-file/Messreihe.csv")); }
    QStringList Left() const {
        return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    }
    QTemporaryDir dir;
};

TEST(SaveAtomically, FailureSaysWhyAndLeavesNoFile) {
    Unwritable target;
    QString why;
    EXPECT_FALSE(ui::SaveAtomically(target.Path(), "1;2\n", &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Die Datei lässt sich dort nicht anlegen.")))
        << why.toStdString();
    EXPECT_FALSE(QFile::exists(target.Path()));
    EXPECT_EQ(target.Left(), QStringList{QStringLiteral("plain-file")});

    // A folder standing where the file should go stays a folder.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.csv")));
    EXPECT_FALSE(ui::SaveAtomically(dir.filePath(QStringLiteral("taken.csv")), "x", &why));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken.csv"))).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("taken.csv")});
}

// ---- The window, after real runs ---------------------------------------------------------

// ---- The table during runs ---------------------------------------------------------------

// The diagram open over a table of many rows: jumps handed straight to the recorder, as
// a run hands them over (a run per row would take minutes).
class TableWithRows : public DiagramWindowTest {
  protected:
    void LandJumps(int count) {
        velquor::run::JumpRecorder& recorder = form->recorder();
        for (int i = 0; i < count; ++i) {
            const auto kind = velquor::physics::AllKinds[static_cast<std::size_t>(i) %
                                                         velquor::physics::SimulatorCount];
            recorder.TakeOff(kind, false, {2.4, 0.00125, 327, 60});
            recorder.Step(kind, 0.00125, 0.003);
            recorder.Land(kind, 0.00125, 0.003, QStringLiteral("0,00"), QStringLiteral("0,00"));
        }
        QApplication::processEvents();
    }
    int SelectedNumber(ui::DiagramWindow* d) {
        const QModelIndexList rows = d->table()->selectionModel()->selectedRows();
        return rows.isEmpty() ? 0 : rows.first().data().toInt();
    }
};

struct TableSize {
    const char* name;
    int rows;
};

void PrintTo(const TableSize& c, std::ostream* os) {
    *os << c.name;
}

class LandingOnTable : public TableWithRows, public ::testing::WithParamInterface<TableSize> {};

// A landing adds its row at the top and touches no other: the table is not made anew.
TEST_P(LandingOnTable, InsertsOneRowAtTheTopAndChangesNoOther) {
    const int before = GetParam().rows;
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    LandJumps(before);
    QAbstractItemModel* rows = d->table()->model();
    ASSERT_EQ(rows->rowCount(), before);
    d->table()->selectRow(before - 1); // the oldest jump
    ASSERT_EQ(SelectedNumber(d), 1);

    QSignalSpy inserted(rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
    QSignalSpy relaid(rows, &QAbstractItemModel::layoutChanged);
    form->activateWindow();
    Click("earthStart");
    QApplication::processEvents();

    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 0);
    EXPECT_EQ(removed.size(), 0);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(relaid.size(), 0);
    ASSERT_EQ(rows->rowCount(), before + 1);
    EXPECT_EQ(Row(d, 0),
              QStringList({QString::number(before + 1), "Erde", "einzeln", "2,4", "0,00125", "", "",
                           "0,49", "0,29", "2,94", "17", "1,76", "17"}));
    EXPECT_EQ(Row(d, 1)[0], QString::number(before));
    EXPECT_EQ(SelectedNumber(d), 1) << "the selection stays on its jump";
}

INSTANTIATE_TEST_SUITE_P(Rows, LandingOnTable,
                         ::testing::Values(TableSize{"One", 1}, TableSize{"Ten", 10},
                                           TableSize{"FiveThousand", 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the cells the table view measures and paints.
class CountingDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        ++cells;
        QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++cells;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int cells = 0;
};

// The table's work for a landing, in cells measured and painted, is that of the rows in
// sight: the same under a long table as under a short one that already fills the view.
TEST_F(TableWithRows, LandingCostsTheRowsInSightNotTheWholeTable) {
    std::vector<int> cellsPerLanding;
    for (const int rows : {60, 3000}) {
        SCOPED_TRACE(rows);
        ui::DiagramWindow* d = Open();
        ASSERT_NE(d, nullptr);
        LandJumps(rows - static_cast<int>(form->recorder().Records().size()));
        auto* counting = new CountingDelegate(d->table());
        d->table()->setItemDelegate(counting);
        QApplication::processEvents();
        counting->cells = 0;
        form->activateWindow();
        Click("earthStart");
        QApplication::processEvents();
        cellsPerLanding.push_back(counting->cells);
        d->close(); // opened afresh for the next table, as for this one
    }
    EXPECT_GT(cellsPerLanding[0], 0) << "the new row was painted";
    EXPECT_EQ(cellsPerLanding[1], cellsPerLanding[0]);
}

// Opened before any jump, the table sizes its columns to their headings; the first rows
// widen them to what the rows show, and no heading or cell is cut short (a simulator's
// name, "einzeln").
TEST_F(TableWithRows, ColumnsFitTheirHeadingsAndTheRowsThatArrive) {
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    QTableView* table = d->table();
    QHeaderView* header = table->horizontalHeader();
    const auto expectWhole = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int column = 0; column < table->model()->columnCount(); ++column) {
            const QString heading = table->model()->headerData(column, Qt::Horizontal).toString();
            EXPECT_GE(table->columnWidth(column), header->sectionSizeHint(column))
                << heading.toStdString();
            if (table->model()->rowCount() > 0) {
                EXPECT_GE(table->columnWidth(column),
                          static_cast<QAbstractItemView*>(table)->sizeHintForColumn(column))
                    << heading.toStdString();
            }
        }
    };
    expectWhole("no rows");
    for (const char* start : {"counterweightStart", "springStart", "earthStart"}) {
        form->activateWindow();
        Click(start);
        QApplication::processEvents();
        expectWhole(start);
    }
}

// The table keeps the newest jumps only, and says so once it has dropped older ones; the
// copied table holds what it shows.
// Each heading on as few lines (at most three) as make its longest line shortest, broken
// at blanks and after hyphens within a word, and left whole where it has no place to break.
TEST(WrappedHeading, AsFewLinesAsMakeTheLongestShortest) {
    const struct {
        const char* heading;
        const char* shown;
    } cases[] = {
        {"Absprung-Geschwindigkeit (m/s)", "Absprung-\nGeschwindigkeit\n(m/s)"},
        {"Flugzeit (% des Mondes)", "Flugzeit\n(% des\nMondes)"},
        {"Mond: Flugzeit (s)", "Mond:\nFlugzeit\n(s)"},
        {"Zeitschritt (s)", "Zeitschritt\n(s)"},
        {"Take-off speed (m/s)", "Take-off\nspeed\n(m/s)"},
        {"Nr.", "Nr."},
        {"-ab", "-ab"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velquor::ui::WrappedHeading(QString::fromUtf8(c.heading)).toStdString(), c.shown)
            << c.heading;
}

// Docked beside the window on a 1920 × 1080 screen, every column of the table is in sight
// after a run of all five, the Moon's columns included: no sideways scrolling.
TEST_F(TableWithRows, EveryColumnInSightWhenDockedOnAWideScreen) {
    form->setGeometry(0, 0, 1920, 1000);
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->isWindow());
    for (const char* box :
         {"springJointStartBox", "counterweightJointStartBox", "ropeJointStartBox"})
        Click(box);
    Click("jointStart");
    QApplication::processEvents();
    QTableView* table = d->table();
    ASSERT_EQ(table->model()->rowCount(), 5);
    EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
}

TEST_F(TableWithRows, KeepsTheNewestRowsAndSaysThatOlderWereDropped) {
    constexpr int maxRows = static_cast<int>(velquor::run::JumpRecorder::MaxRecords);
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    auto* dropped = d->findChild<QLabel*>(QStringLiteral("droppedRowsNote"));
    ASSERT_NE(dropped, nullptr);
    QAbstractItemModel* rows = d->table()->model();

    LandJumps(maxRows);
    EXPECT_EQ(rows->rowCount(), maxRows);
    EXPECT_FALSE(dropped->isVisible()) << "nothing dropped yet";

    LandJumps(2);
    ASSERT_EQ(rows->rowCount(), maxRows);
    EXPECT_EQ(Row(d, 0)[0], QString::number(maxRows + 2));
    EXPECT_EQ(Row(d, maxRows - 1)[0], QStringLiteral("3"));
    EXPECT_TRUE(dropped->isVisible());
    EXPECT_EQ(dropped->text(),
              QStringLiteral("Ältere Sprünge wurden verworfen (höchstens 10.000 Zeilen)."));
    d->CopyTable();
    const QStringList copied = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(copied.size(), maxRows + 1);
    EXPECT_TRUE(copied.last().startsWith(QStringLiteral("3\t"))) << copied.last().toStdString();
}

TEST_F(DiagramWindowTest, ShowsEachColumnsLastJumpAndEveryRunInTheTable) {
    Click("moonStart"); // Moon
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Diagramm"));
    EXPECT_FALSE(d->isModal());
    EXPECT_TRUE(d->isWindow());
    ASSERT_EQ(d->table()->model()->rowCount(), 1);
    EXPECT_EQ(Row(d, 0), QStringList({"1", "Mond", "einzeln", "2,4", "0,00125", "", "", "2,94",
                                      "1,76", "2,94", "100", "1,76", "100"}));

    QLineSeries* moon = Series(d, QStringLiteral("Mond"));
    ASSERT_NE(moon, nullptr);
    const int columns = qRound(d->chart()->plotArea().width() * d->devicePixelRatioF());
    EXPECT_GT(moon->count(), columns / 2); // drawn across the plot
    EXPECT_LE(moon->count(), 2 * columns + 2);
    // Its peak is marked with the height the field shows.
    EXPECT_EQ(d->PeakLabelTexts(), QStringList{QStringLiteral("1,76 m")});

    // The Moon's exact parabola is the reference, as a band behind the recorded curve: at
    // the defaults it lies within 3 mm of it, and a line on it could not be seen.
    QLineSeries* exact = Series(d, QStringLiteral("Mond exakt, v₀ = 2,4 m/s"));
    ASSERT_NE(exact, nullptr);
    EXPECT_GT(exact->pen().widthF(), 3 * moon->pen().widthF());
    EXPECT_GT(exact->pen().color().lightness(), moon->pen().color().lightness());
    EXPECT_LT(d->chart()->series().indexOf(exact), d->chart()->series().indexOf(moon));
    EXPECT_NEAR(exact->points().last().x(), 2 * 2.4 / 1.635, 1e-9);
    EXPECT_EQ(d->exactBox(SimulatorKind::Moon), nullptr); // the reference is the Moon's
    EXPECT_EQ(d->exactBox(SimulatorKind::Rope), nullptr); // the swing has none in closed form
    d->moonReferenceBox()->setChecked(false);
    EXPECT_EQ(Series(d, QStringLiteral("Mond exakt, v₀ = 2,4 m/s")), nullptr);
    d->moonReferenceBox()->setChecked(true);

    // A later jump lands while the window is open: it appears, newest first.
    form->activateWindow();
    Click("earthStart"); // Earth
    QApplication::processEvents();
    ASSERT_EQ(d->table()->model()->rowCount(), 2);
    EXPECT_EQ(Row(d, 0)[1], QStringLiteral("Erde"));
    EXPECT_NE(Series(d, QStringLiteral("Erde")), nullptr);
    EXPECT_NE(Series(d, QStringLiteral("Mond")), nullptr);

    // Selecting an older jump of a column adds its curve beside the column's last one,
    // both named by the setting in which they differ.
    velquor::testing::Find<QScrollBar>(*form, "takeOffSpeed")->setValue(12);
    Click("moonStart");
    QApplication::processEvents();
    ASSERT_EQ(d->table()->model()->rowCount(), 3);
    EXPECT_EQ(Row(d, 0)[3], QStringLiteral("1,2"));
    d->table()->selectRow(2);
    QLineSeries* older = Series(d, QStringLiteral("Mond, v₀ = 2,4 m/s"));
    ASSERT_NE(older, nullptr);
    EXPECT_GT(older->count(), columns / 2);
    EXPECT_NE(Series(d, QStringLiteral("Mond, v₀ = 1,2 m/s")), nullptr);

    // Selecting a column's last jump draws the same curves anew, on the same axes as
    // with nothing selected: drawn all the same, the selected one wider.
    d->table()->clearSelection();
    d->table()->selectRow(0);
    QLineSeries* latest = Series(d, QStringLiteral("Mond"));
    ASSERT_NE(latest, nullptr);
    EXPECT_GT(latest->count(), columns / 2);
    EXPECT_GT(latest->pen().widthF(), Series(d, QStringLiteral("Erde"))->pen().widthF());
}

TEST_F(DiagramWindowTest, SceneMenuOpensTheDiagramAndCopiesTheResults) {
    auto* menu = form->findChild<QMenu*>(QStringLiteral("sceneMenu"));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    EXPECT_EQ(texts, QStringList({QStringLiteral("Diagramm und Messreihe…"),
                                  QStringLiteral("Parameterstudie…"), QStringLiteral("Erklärung"),
                                  QStringLiteral("Ergebnisse kopieren")}));
    EXPECT_EQ(
        velquor::testing::Find<velquor::ui::ScenePaintBox>(*form, "scene")->contextMenuPolicy(),
        Qt::CustomContextMenu);

    Click("moonStart");
    form->copyResultsAction()->trigger();
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Simulator\tFlugzeit (s)\tSprunghöhe (m)"));
    EXPECT_EQ(lines[1], QStringLiteral("Erde\t\t"));
    EXPECT_EQ(lines[2], QStringLiteral("Mond\t2,94\t1,76"));

    EXPECT_EQ(form->diagram(), nullptr); // made only when first asked for
    form->diagramAction()->trigger();
    ASSERT_NE(form->diagram(), nullptr);
    EXPECT_TRUE(form->diagram()->isVisible());
    // The main window's own layout is untouched: the diagram is a window of its own.
    EXPECT_EQ(form->diagram()->parentWidget(), form.get());
    EXPECT_TRUE(form->diagram()->isWindow());
}

// "ENDE" still ends the program when the diagram is open: a window with a transient parent
// is not one of those whose closing Qt waits for before it quits.
TEST_F(DiagramWindowTest, DiagramDoesNotKeepTheProgramAlive) {
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->windowHandle(), nullptr);
    EXPECT_EQ(d->windowHandle()->transientParent(), form->windowHandle());
}

TEST_F(DiagramWindowTest, FailedSaveReportsInAMessageBoxAndLeavesNoFile) {
    Click("moonStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    Unwritable target;
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + u'|' + box->text();
            box->accept();
        }
    });
    EXPECT_FALSE(d->SaveTableCsv(target.Path()));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Speichern fehlgeschlagen|")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(target.Path()));
    EXPECT_FALSE(QFile::exists(target.Path()));
    EXPECT_EQ(target.Left(), QStringList{QStringLiteral("plain-file")});
}

// The export buttons' dialogs hold the event loop, and with it a run that is going on:
// each one must reach the runs as a modal dialog, so that "Echtzeit" takes its time as a
// pause (RealTimeTest.cpp).
TEST_F(DiagramWindowTest, ItsDialogsTellTheRunsThatTheyHeldTheEventLoop) {
    Click("moonStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    Unwritable target;
    const auto pressExport = [d](const char* text) {
        return [d, text] {
            for (QPushButton* button : d->findChildren<QPushButton*>())
                if (button->text() == QString::fromUtf8(text))
                    button->click();
        };
    };
    const struct {
        const char* name;
        std::function<void()> open;
    } dialogs[] = {
        {"failure box", [&] { d->SaveTableCsv(target.Path()); }},
        {"file dialog of \"Tabelle als CSV…\"", pressExport("Tabelle als CSV…")},
        {"file dialog of \"Diagramm als PNG…\"", pressExport("Diagramm als PNG…")},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        const int before = form->ModalDialogsShown();
        bool closed = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                closed = true;
            }
        });
        dialog.open();
        EXPECT_TRUE(closed) << "a modal dialog was open";
        EXPECT_EQ(form->ModalDialogsShown(), before + 1);
    }
}

TEST_F(DiagramWindowTest, ExportsTableJumpAndPictures) {
    Click("moonStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    QTemporaryDir dir;
    d->table()->selectRow(0);
    ASSERT_TRUE(d->SaveSelectedJumpCsv(dir.filePath("jump.csv")));
    ASSERT_TRUE(d->SaveTableCsv(dir.filePath("table.csv")));
    ASSERT_TRUE(d->SavePng(dir.filePath("d.png")));
    ASSERT_TRUE(d->SaveSvg(dir.filePath("d.svg")));

    QFile jump(dir.filePath("jump.csv"));
    ASSERT_TRUE(jump.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(jump.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The line naming the jump, the heading, the take-off and every step.
    ASSERT_EQ(lines.size(), 1 + 1 + 1 + 2348);
    const QString first = lines[0].mid(lines[0].startsWith(QChar(0xFEFF)) ? 1 : 0); // the mark
    EXPECT_TRUE(first.startsWith(QStringLiteral("Sprung Nr. 1: Mond, Einzelstart – ")))
        << first.toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("2,93"))) << lines.last().toStdString();

    const QImage png(dir.filePath("d.png"));
    // Twice the chart's size on screen, with the caption above it (DiagramExportTest.cpp).
    EXPECT_EQ(png.width(), 2 * d->chartView()->viewport()->width());
    EXPECT_GT(png.height(), 2 * d->chartView()->viewport()->height());
    QFile svg(dir.filePath("d.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    // The curves are downsampled again after the export.
    QLineSeries* moon = nullptr;
    for (QAbstractSeries* s : d->chart()->series())
        if (s->name() == QStringLiteral("Mond"))
            moon = qobject_cast<QLineSeries*>(s);
    ASSERT_NE(moon, nullptr);
    EXPECT_LT(moon->count(), 2348);

    d->CopyTable();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Nr.\tSimulator\t")));
}

} // namespace
