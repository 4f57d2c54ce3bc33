// The diagram as it leaves the program: the caption with the quantity and the settings of
// the jumps drawn, the PNG drawn afresh at a larger size, the SVG as another program draws
// it, and the print of chart and table as a PDF.

#include "FullDisk.h"
#include "Locale.h"
#include "WindowFixture.h"

#include "ui/diagram/DiagramExport.h"
#include "ui/diagram/DiagramLegend.h"
#include "ui/diagram/DiagramWindow.h"
#include "ui/study/StudyWindow.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

using velquor::physics::SimulatorKind;
using velquor::run::JumpRecord;
using velquor::testing::Lang;
using velquor::testing::LocaleOf;
using velquor::testing::ScopedLanguage;
using velquor::testing::WindowFixture;
namespace ui = velquor::ui;

namespace {

// ---- The caption -------------------------------------------------------------------------

TEST(ExportCaption, QuantityIsTheVerticalAxisTitleWithoutItsUnit) {
    const struct {
        const char* axisTitle;
        const char* quantity;
    } cases[] = {
        {"Höhe in m", "Höhe"},
        {"Geschwindigkeit in m/s", "Geschwindigkeit"},
        {"Beschleunigung in m/s²", "Beschleunigung"},
        {"Velocity in m/s", "Velocity"},
        {"Height (m)", "Height"},
        {"Weg [m]", "Weg"},
        {" Höhe ", "Höhe"},
        {"Höhe innen", "Höhe innen"}, // "in" only as a word before the unit
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::QuantityOfAxisTitle(QString::fromUtf8(c.axisTitle)).toStdString(),
                  c.quantity);
}

JumpRecord Jump(int number, SimulatorKind kind, double speed, double step, double spring = 327,
                double rope = 60) {
    JumpRecord r;
    r.number = number;
    r.kind = kind;
    r.settings = {speed, step, spring, rope};
    return r;
}

struct CaptionCase {
    const char* name;
    Lang lang;
    const char* axisTitle;
    std::vector<JumpRecord> jumps;
    const char* title;
    const char* settings;
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
    *os << c.name;
}

class Caption : public ::testing::TestWithParam<CaptionCase> {};

// The title follows the chart's vertical axis; each setting lists the values the jumps
// drawn had, once each and ascending, in the language's number format; the spring constant
// and the rope length only where a jump that uses them is drawn.
TEST_P(Caption, NamesTheQuantityAndTheSettingsOfTheJumpsDrawn) {
    const CaptionCase& c = GetParam();
    ScopedLanguage language(c.lang);
    QChart chart;
    auto* time = new QValueAxis;
    time->setTitleText(QStringLiteral("Zeit in s"));
    auto* value = new QValueAxis;
    value->setTitleText(QString::fromUtf8(c.axisTitle));
    chart.addAxis(time, Qt::AlignBottom);
    chart.addAxis(value, Qt::AlignLeft);
    std::vector<const JumpRecord*> jumps;
    for (const JumpRecord& r : c.jumps)
        jumps.push_back(&r);

    const ui::ExportCaption caption = ui::CaptionFor(chart, jumps, LocaleOf(c.lang));
    EXPECT_EQ(caption.title.toStdString(), c.title);
    EXPECT_EQ(caption.settings.toStdString(), c.settings);
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, Caption,
    ::testing::Values(
        CaptionCase{"OneMoonJump",
                    Lang::German,
                    "Höhe in m",
                    {Jump(1, SimulatorKind::Moon, 2.4, 0.00125)},
                    "Velquor – Höhe über der Zeit",
                    "Absprung-Geschwindigkeit 2,4 m/s  ·  Zeitschritt 1,25 ms"},
        CaptionCase{"SpringAndRopeAddTheirSettings",
                    Lang::German,
                    "Geschwindigkeit in m/s",
                    {Jump(2, SimulatorKind::Rope, 2.4, 0.00625, 327, 45),
                     Jump(1, SimulatorKind::Spring, 2.4, 0.00625, 410, 60)},
                    "Velquor – Geschwindigkeit über der Zeit",
                    "Absprung-Geschwindigkeit 2,4 m/s  ·  Zeitschritt 6,25 ms  ·  "
                    "Federkonstante 410 N/m  ·  Seillänge 45 m"},
        CaptionCase{"DifferingValuesAscendingEachOnce",
                    Lang::German,
                    "Beschleunigung in m/s²",
                    {Jump(3, SimulatorKind::Moon, 3.0, 0.00625),
                     Jump(2, SimulatorKind::Earth, 1.2, 0.00125),
                     Jump(1, SimulatorKind::Moon, 3.0, 0.00625)},
                    "Velquor – Beschleunigung über der Zeit",
                    "Absprung-Geschwindigkeit 1,2 / 3,0 m/s  ·  Zeitschritt 1,25 / 6,25 ms"},
        CaptionCase{
            "NoJumpDrawn", Lang::German, "Höhe in m", {}, "Velquor – Höhe über der Zeit", ""},
        CaptionCase{"English",
                    Lang::English,
                    "Height in m",
                    {Jump(2, SimulatorKind::Spring, 0.5, 0.0025, 250),
                     Jump(1, SimulatorKind::Counterweight, 2.4, 0.0025)},
                    "Velquor – Height over time",
                    "Take-off speed 0.5 / 2.4 m/s  ·  Time step 2.5 ms  ·  "
                    "Spring constant 250 N/m"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- One jump's samples as a file ---------------------------------------------------------

struct JumpCsvCase {
    const char* name;
    Lang lang;
    JumpRecord jump;
    const char* firstLine;
};

void PrintTo(const JumpCsvCase& c, std::ostream* os) {
    *os << c.name;
}

class JumpCsvFile : public ::testing::TestWithParam<JumpCsvCase> {};

// The file names the jump and the settings it used in its first line (quoted where it holds
// the field separator), then lists the samples as ever.
TEST_P(JumpCsvFile, StartsWithALineNamingTheSimulatorAndItsSettings) {
    const JumpCsvCase& c = GetParam();
    ScopedLanguage language(c.lang);
    JumpRecord jump = c.jump;
    jump.samples = std::make_shared<const velquor::run::JumpSamples>(
        velquor::run::JumpSamples{{0, 0, 2.4, -1.635}, {0.00125, 0.003, 2.398, -1.635}});
    const QLocale locale = LocaleOf(c.lang);
    const QString csv = ui::JumpCsv(jump, locale);
    const qsizetype end = csv.indexOf(u'\n');
    EXPECT_EQ(csv.left(end).toStdString(), c.firstLine);
    EXPECT_EQ(csv.mid(end + 1), ui::SamplesCsv(*jump.samples, locale));
}

JumpRecord Joint(JumpRecord r) {
    r.joint = true;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, JumpCsvFile,
    ::testing::Values(
        JumpCsvCase{"SpringSingle", Lang::German, Jump(5, SimulatorKind::Spring, 2.4, 0.00125),
                    "Sprung Nr. 5: Schraubenfeder, Einzelstart – Absprung-Geschwindigkeit "
                    "2,4 m/s  ·  Zeitschritt 1,25 ms  ·  Federkonstante 327 N/m"},
        JumpCsvCase{"RopeJoint", Lang::German,
                    Joint(Jump(12, SimulatorKind::Rope, 3.0, 0.00625, 327, 45)),
                    "Sprung Nr. 12: Seil, gemeinsamer Start – Absprung-Geschwindigkeit 3,0 m/s  "
                    "·  Zeitschritt 6,25 ms  ·  Seillänge 45 m"},
        JumpCsvCase{"EarthWithoutSpringOrRope", Lang::German,
                    Jump(1, SimulatorKind::Earth, 1.2, 0.00125),
                    "Sprung Nr. 1: Erde, Einzelstart – Absprung-Geschwindigkeit 1,2 m/s  ·  "
                    "Zeitschritt 1,25 ms"},
        JumpCsvCase{"EnglishQuotedForItsCommas", Lang::English,
                    Joint(Jump(3, SimulatorKind::Counterweight, 2.4, 0.0025)),
                    "\"Jump no. 3: Counterweight, joint start – Take-off speed 2.4 m/s  ·  "
                    "Time step 2.5 ms\""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Exports after real runs ---------------------------------------------------------------

// The text of every <text> element of an SVG, and each font-family it names.
struct SvgText {
    QStringList texts;
    QStringList families;
};

SvgText ReadSvgText(const QByteArray& svg) {
    SvgText out;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (const auto family = xml.attributes().value(QStringLiteral("font-family"));
            !family.isEmpty())
            out.families << family.toString();
        if (xml.name() == QStringLiteral("text"))
            out.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// A program's output, or nothing when it is not installed or fails.
std::optional<QByteArray> RunProgram(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

class DiagramExport : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        EnterSimulation();
    }
    // A joint run of all five, then the diagram with their curves.
    ui::DiagramWindow* JointRunOfAll() {
        for (const auto& c : velquor::testing::kColumns)
            if (!Control<QCheckBox>(c.box)->isChecked())
                Click(c.box);
        Click(velquor::testing::kJointStart);
        return Open();
    }
    ui::DiagramWindow* Open() {
        if (form->diagram() == nullptr || !form->diagram()->isVisible())
            QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
        ui::DiagramWindow* diagram = form->diagram();
        EXPECT_NE(diagram, nullptr);
        if (diagram != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(diagram));
        }
        QApplication::processEvents();
        return diagram;
    }
    QTemporaryDir dir;
};

// Pixels of two images of one size that differ by more than `tolerance` in a channel.
int DifferingPixels(const QImage& a, const QImage& b, int tolerance) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            differing += std::abs(qRed(p) - qRed(q)) > tolerance ||
                         std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                         std::abs(qBlue(p) - qBlue(q)) > tolerance;
        }
    return differing;
}

// The PNG is the chart drawn again at twice its size on screen, caption above it: its text
// and lines are as sharp as the larger picture allows, which an enlarged screen picture is
// not, whether enlarged smoothly or pixel by pixel.
TEST_F(DiagramExport, PngIsDrawnAfreshAtTwiceTheChartsSize) {
    ui::DiagramWindow* d = JointRunOfAll();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->SavePng(dir.filePath("twice.png")));
    ASSERT_TRUE(d->SavePng(dir.filePath("once.png"), 1));
    const QImage twice(dir.filePath("twice.png")), once(dir.filePath("once.png"));
    const QSize chart = d->chartView()->viewport()->size();
    ASSERT_EQ(once.width(), chart.width());
    const int caption = once.height() - chart.height();
    EXPECT_GT(caption, 30) << "no room for the caption's two lines";
    EXPECT_EQ(twice.size(), once.size() * 2);

    int pixels = 0; // those with something drawn on them
    for (int row = 0; row < twice.height(); ++row)
        for (int column = 0; column < twice.width(); ++column)
            pixels += twice.pixel(column, row) != qRgb(255, 255, 255);
    for (const auto mode : {Qt::SmoothTransformation, Qt::FastTransformation}) {
        const QImage enlarged = once.scaled(twice.size(), Qt::IgnoreAspectRatio, mode);
        EXPECT_GT(DifferingPixels(twice, enlarged, 64), pixels / 20)
            << "the PNG looks like the screen's picture enlarged (mode " << mode << ")";
    }
    // Drawn afresh, not cut or shifted: the same picture as the smaller one, seen from afar.
    const QImage reduced =
        twice.scaled(once.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(DifferingPixels(reduced, once, 96), once.width() * once.height() / 50);
}

// A chosen size: 3000 pixels wide for print, with the resolution that makes the picture as
// large in a document as the chart was on screen.
TEST_F(DiagramExport, PngAtPrintSizeKeepsTheShapeAndTheSizeInADocument) {
    ui::DiagramWindow* d = JointRunOfAll();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->SavePng(dir.filePath("once.png"), 1));
    const double scale = double(ui::PrintSizePngWidth) / d->chartView()->viewport()->width();
    ASSERT_TRUE(d->SavePng(dir.filePath("print.png"), scale));
    const QImage once(dir.filePath("once.png")), print(dir.filePath("print.png"));
    EXPECT_EQ(print.width(), ui::PrintSizePngWidth);
    EXPECT_NEAR(print.height(), once.height() * scale, 1);
    const double inchesOnScreen = once.width() / 96.0;
    EXPECT_NEAR(print.width() / (print.dotsPerMeterX() * 0.0254), inchesOnScreen, 0.01);
}

// Through the button: where to save it, then which size, then the file in that size.
TEST_F(DiagramExport, PngButtonAsksWhereAndHowLarge) {
    ui::DiagramWindow* d = JointRunOfAll();
    ASSERT_NE(d, nullptr);
    const QString path = dir.filePath("chosen.png");
    QStringList sizesOffered;
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept(); // QFileDialog hides it
        } else if (auto* sizes = qobject_cast<QInputDialog*>(modal)) {
            sizesOffered = sizes->comboBoxItems();
            sizes->setTextValue(sizesOffered.value(2));
            sizes->accept();
            return;
        }
        QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(0, answer);
    for (QPushButton* button : d->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Diagramm als PNG…"))
            button->click();
    ASSERT_EQ(sizesOffered.size(), 3);
    EXPECT_TRUE(sizesOffered[0].startsWith(QStringLiteral("Bildschirmgröße")));
    EXPECT_TRUE(sizesOffered[2].startsWith(QStringLiteral("Druckgröße (3000 × ")));
    EXPECT_EQ(QImage(path).width(), ui::PrintSizePngWidth);
}

// A name typed without an extension gets the one its dialog's filter offers, in every save
// dialog of the diagram and the study, so that the file is listed where it is looked for.
TEST_F(DiagramExport, NamesTypedWithoutAnExtensionGetTheFiltersOne) {
    ui::DiagramWindow* d = JointRunOfAll();
    ASSERT_NE(d, nullptr);
    d->table()->selectRow(0); // "Sprung als CSV…" saves the selected jump
    form->ShowStudy();
    QWidget* study = form->study();
    ASSERT_NE(study, nullptr);
    const struct {
        QWidget* window;
        const char* button; // its text, or its objectName
        const char* saved;
    } cases[] = {
        {d, "Tabelle als CSV…", "blatt1.csv"},      {d, "Sprung als CSV…", "blatt2.csv"},
        {d, "Messreihe speichern…", "blatt3.json"}, {d, "Diagramm als PNG…", "blatt4.png"},
        {d, "Diagramm als SVG…", "blatt5.svg"},     {study, "studySaveCsv", "blatt6.csv"},
        {study, "studySavePng", "blatt7.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const QString typed = dir.filePath(QString::fromLatin1(c.saved).section(u'.', 0, 0));
        bool named = false;
        QObject guard; // ends the answering with this case
        std::function<void()> answer = [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                files->selectFile(typed);
                static_cast<QDialog*>(files)->accept();
                named = true;
            } else if (auto* sizes = qobject_cast<QInputDialog*>(modal)) {
                sizes->accept();
                return;
            }
            QTimer::singleShot(10, &guard, answer);
        };
        QTimer::singleShot(0, &guard, answer);
        int clicked = 0;
        for (QPushButton* button : c.window->findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8(c.button) ||
                button->objectName() == QLatin1String(c.button)) {
                button->click();
                ++clicked;
            }
        ASSERT_EQ(clicked, 1);
        EXPECT_TRUE(named);
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(c.saved))));
        EXPECT_FALSE(QFile::exists(typed)) << "saved without the extension";
    }
}

// ---- SVG ---------------------------------------------------------------------------------

// The caption says what the chart shows: the quantity chosen, and the settings of every
// jump drawn, also of an older one selected in the table.
TEST_F(DiagramExport, SvgCaptionNamesTheQuantityAndTheSettingsOfTheJumpsDrawn) {
    Click("moonStart");
    velquor::testing::Find<QScrollBar>(*form, "takeOffSpeed")->setValue(12);
    Click("moonStart");
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);

    ASSERT_TRUE(d->SaveSvg(dir.filePath("latest.svg")));
    SvgText svg = ReadSvgText(ReadAll(dir.filePath("latest.svg")));
    ASSERT_GE(svg.texts.size(), 2);
    EXPECT_EQ(svg.texts[0], QStringLiteral("Velquor – Höhe über der Zeit"));
    EXPECT_EQ(svg.texts[1],
              QStringLiteral("Absprung-Geschwindigkeit 1,2 m/s · Zeitschritt 1,25 ms"));

    d->table()->selectRow(1); // the first jump, at 2,4 m/s
    d->ShowQuantity(ui::Quantity::Velocity);
    ASSERT_TRUE(d->SaveSvg(dir.filePath("both.svg")));
    svg = ReadSvgText(ReadAll(dir.filePath("both.svg")));
    ASSERT_GE(svg.texts.size(), 2);
    EXPECT_EQ(svg.texts[0], QStringLiteral("Velquor – Geschwindigkeit über der Zeit"));
    EXPECT_EQ(svg.texts[1],
              QStringLiteral("Absprung-Geschwindigkeit 1,2 / 2,4 m/s · Zeitschritt 1,25 ms"));
}

// Every font the SVG names is one the system has, under that very name, followed by a
// generic family: a program that draws the file (a browser, a word processor) takes the
// font the text was laid out with, not its own guess for "MS Sans Serif".
TEST_F(DiagramExport, SvgNamesFontsTheSystemHas) {
    const std::optional<QByteArray> listed =
        RunProgram(QStringLiteral("fc-list"), {QStringLiteral(":"), QStringLiteral("family")});
    if (!listed)
        GTEST_SKIP() << "fc-list is not installed";
    std::set<QString> installed;
    for (const QString& line : QString::fromUtf8(*listed).split(u'\n', Qt::SkipEmptyParts))
        for (const QString& name : line.split(u','))
            installed.insert(name.trimmed());

    ui::DiagramWindow* d = JointRunOfAll();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->SaveSvg(dir.filePath("d.svg")));
    const SvgText svg = ReadSvgText(ReadAll(dir.filePath("d.svg")));
    ASSERT_FALSE(svg.families.isEmpty());
    for (const QString& family : std::set<QString>(svg.families.begin(), svg.families.end())) {
        QStringList names = family.split(u',');
        for (QString& name : names)
            name = name.trimmed().remove(u'\'').remove(u'"');
        EXPECT_TRUE(installed.count(names.first())) << family.toStdString() << " is not installed";
        EXPECT_TRUE(names.size() > 1 && (names.last() == QStringLiteral("sans-serif") ||
                                         names.last() == QStringLiteral("monospace")))
            << family.toStdString() << " has no generic family to fall back on";
    }
}

// Columns with ink (a pixel clearly darker than the white ground) in the rows of `band`,
// from its left edge: the rightmost such column before `end`.
int InkEnd(const QImage& image, const QRect& band, int end) {
    int last = -1;
    for (int column = band.left(); column < std::min(end, image.width()); ++column)
        for (int row = std::max(0, band.top()); row <= std::min(band.bottom(), image.height() - 1);
             ++row) {
            const QRgb p = image.pixel(column, row);
            if (std::min({qRed(p), qGreen(p), qBlue(p)}) < 128) {
                last = column;
                break;
            }
        }
    return last;
}

// rsvg-convert (librsvg, as in GNOME's viewers and many converters) draws the legend as
// the window laid it out: each entry's name ends where the program's own picture ends it,
// and none runs into the next entry. Under a font of other widths (what librsvg picks for
// "MS Sans Serif") the names grow and collide.
TEST_F(DiagramExport, SvgLegendLaysOutInAnotherProgramAsInTheWindow) {
    if (QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty())
        GTEST_SKIP() << "rsvg-convert is not installed (Debian: librsvg2-bin)";
    ui::DiagramWindow* d = JointRunOfAll();
    ASSERT_NE(d, nullptr);
    d->exactBox(SimulatorKind::Earth)->setChecked(true); // one more, longer name
    QApplication::processEvents();
    ASSERT_TRUE(d->SaveSvg(dir.filePath("d.svg")));
    ASSERT_TRUE(d->SavePng(dir.filePath("qt.png"), 1));
    const QImage qt = QImage(dir.filePath("qt.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(
        RunProgram(QStringLiteral("rsvg-convert"),
                   {QStringLiteral("--background-color=white"), QStringLiteral("-w"),
                    QString::number(qt.width()), QStringLiteral("-h"), QString::number(qt.height()),
                    QStringLiteral("-o"), dir.filePath("rsvg.png"), dir.filePath("d.svg")})
            .has_value());
    const QImage rsvg = QImage(dir.filePath("rsvg.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rsvg.size(), qt.size());

    // The legend's entries where the picture has them: below the caption, as in the view.
    const QChartView* view = d->chartView();
    const int caption = qt.height() - view->viewport()->height();
    const ui::DiagramLegend* legend = d->legend();
    ASSERT_NE(legend, nullptr);
    std::vector<QRect> entries;
    for (const QRectF& rect : legend->EntryRects())
        entries.push_back(
            view->mapFromScene(legend->mapToScene(rect)).boundingRect().translated(0, caption));
    ASSERT_GE(entries.size(), 6u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(legend->Entries()[i].name.toStdString());
        const bool lastInRow = i + 1 == entries.size() || entries[i + 1].top() != entries[i].top();
        // Short of the next entry's line, whose cap reaches a pixel or two before it.
        const int end = lastInRow ? qt.width() : entries[i + 1].left() - 4;
        const int inQt = InkEnd(qt, entries[i], end), inRsvg = InkEnd(rsvg, entries[i], end);
        EXPECT_NEAR(inRsvg, inQt, 2) << "the name is drawn in a font of other widths";
        EXPECT_LE(inQt, entries[i].right() + 2);
        if (!lastInRow) {
            EXPECT_LT(inRsvg, entries[i].right() + 3) << "the name runs into the next entry";
        }
    }
}

// ---- Printing ----------------------------------------------------------------------------

struct Pdf {
    QByteArray bytes;
    int pages = 0;
    std::optional<QString> text; // page by page, split by form feeds; without pdftotext none
};

Pdf PrintToPdf(ui::DiagramWindow* d, const QString& path, int from = 0, int to = 0) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    Pdf pdf;
    EXPECT_TRUE(d->Print(printer));
    pdf.bytes = ReadAll(path);
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page[^s])"));
    pdf.pages = int(QString::fromLatin1(pdf.bytes).count(page));
    if (const auto text = RunProgram(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), path, QStringLiteral("-")}))
        pdf.text = QString::fromUtf8(*text);
    return pdf;
}

// The lines of a page's text with their spaces run together.
QStringList Lines(const QString& page) {
    QStringList lines;
    for (const QString& line : page.split(u'\n'))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    return lines;
}

// A joint run's five rows fit on the first page under the caption and the chart.
TEST_F(DiagramExport, PrintsCaptionChartAndTableOnOnePage) {
    ui::DiagramWindow* d = JointRunOfAll();
    ASSERT_NE(d, nullptr);
    const Pdf pdf = PrintToPdf(d, dir.filePath("d.pdf"));
    EXPECT_TRUE(pdf.bytes.startsWith("%PDF-"));
    EXPECT_EQ(pdf.pages, 1);
    if (!pdf.text)
        GTEST_SKIP() << "pdftotext is not installed (Debian: poppler-utils)";
    const QStringList lines = Lines(*pdf.text);
    EXPECT_TRUE(lines.contains(QStringLiteral("Velquor – Höhe über der Zeit")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "Absprung-Geschwindigkeit 2,4 m/s · Zeitschritt 6,25 ms · Federkonstante 327 N/m · "
        "Seillänge 60 m")))
        << pdf.text->toStdString();
    // Each row as the table shows it, its cells in order on one line.
    const QAbstractItemModel* model = d->table()->model();
    ASSERT_EQ(model->rowCount(), 5);
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            if (const QString cell = model->index(row, column).data().toString(); !cell.isEmpty())
                cells << cell;
        EXPECT_TRUE(lines.contains(cells.join(u' '))) << cells.join(u' ').toStdString();
    }
}

// A long table goes on over further pages, each under the header and numbered; every row
// is printed once, none lost or doubled at a page's end. A page range prints only its pages.
TEST_F(DiagramExport, LongTableGoesOnOverNumberedPagesEachRowOnce) {
    velquor::run::JumpRecorder& recorder = form->recorder();
    constexpr int Rows = 150;
    for (int i = 0; i < Rows; ++i) {
        const auto kind =
            velquor::physics::AllKinds[std::size_t(i) % velquor::physics::SimulatorCount];
        recorder.TakeOff(kind, false, {2.4, 0.00125, 327, 60});
        recorder.Step(kind, 0.00125, 0.003);
        recorder.Land(kind, 0.00125, 0.003, QStringLiteral("0,00"), QStringLiteral("0,00"));
    }
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    const Pdf pdf = PrintToPdf(d, dir.filePath("all.pdf"));
    ASSERT_GE(pdf.pages, 3);
    const Pdf second = PrintToPdf(d, dir.filePath("second.pdf"), 2, 2);
    EXPECT_EQ(second.pages, 1);
    if (!pdf.text)
        GTEST_SKIP() << "pdftotext is not installed (Debian: poppler-utils)";

    const QStringList pages = pdf.text->split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), pdf.pages);
    static const QRegularExpression row(QStringLiteral(R"(^(\d+) \S+ einzeln 2,4 0,00125)"));
    std::vector<int> printed;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList lines = Lines(pages[p]);
        const QString footer = QStringLiteral("Seite %1 von %2").arg(p + 1).arg(pages.size());
        EXPECT_TRUE(lines.contains(footer)) << "page " << p + 1;
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Nr\\. Simulator Start"))).size(),
                  1)
            << "page " << p + 1 << " has no header";
        for (const QString& line : lines)
            if (const auto match = row.match(line); match.hasMatch())
                printed.push_back(match.captured(1).toInt());
    }
    std::vector<int> expected(Rows);
    for (int i = 0; i < Rows; ++i)
        expected[std::size_t(i)] = Rows - i; // newest first
    EXPECT_EQ(printed, expected);
    ASSERT_TRUE(second.text.has_value());
    EXPECT_TRUE(Lines(*second.text).contains(QStringLiteral("Seite 2 von %1").arg(pages.size())));
}

// ---- A full disk -------------------------------------------------------------------------

// Every file the diagram writes, on a disk without room: the message names the reason, and
// no file is left, not even a cut-off PDF.
TEST_F(DiagramExport, AFullDiskIsNamedAndLeavesNoFile) {
    const velquor::testing::FullDisk disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs to fill: " << disk.Why().toStdString();
    ui::DiagramWindow* d = JointRunOfAll();
    ASSERT_NE(d, nullptr);
    const struct {
        const char* name;
        const char* file;
        std::function<bool(const QString&)> write;
        const char* says;
    } targets[] = {
        {"series", "reihe.json", [d](const QString& path) { return d->SaveSeriesFile(path); },
         "wurde nicht gespeichert"},
        {"SVG", "d.svg", [d](const QString& path) { return d->SaveSvg(path); },
         "wurde nicht gespeichert"},
        {"PNG", "d.png", [d](const QString& path) { return d->SavePng(path); },
         "wurde nicht gespeichert"},
        {"PDF", "d.pdf",
         [d](const QString& path) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(path);
             return d->Print(printer);
         },
         "wurde nicht gedruckt"},
    };
    for (const auto& target : targets) {
        SCOPED_TRACE(target.name);
        const QString path = disk.FilePath(QString::fromLatin1(target.file));
        QString shown;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        EXPECT_FALSE(target.write(path));
        EXPECT_EQ(shown.toStdString(),
                  (QStringLiteral("„%1“ %2.\n").arg(path, QString::fromUtf8(target.says)) +
                   QStringLiteral("Beim Schreiben trat ein Fehler auf. (Kein Platz auf dem "
                                  "Datenträger)"))
                      .toStdString());
        EXPECT_TRUE(disk.Left().isEmpty()) << disk.Left().join(u' ').toStdString();
    }
}

// "Drucken…" asks for the printer in a modal dialog, which the runs must know held the
// event loop, as the other exports' dialogs do.
TEST_F(DiagramExport, PrintButtonAsksForThePrinterInAModalDialog) {
    ui::DiagramWindow* d = Open();
    ASSERT_NE(d, nullptr);
    const int before = form->ModalDialogsShown();
    QString title;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            title = modal->windowTitle();
            modal->close();
        }
    });
    for (QPushButton* button : d->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Drucken…"))
            button->click();
    EXPECT_EQ(title, QStringLiteral("Diagramm und Messreihe drucken"));
    EXPECT_EQ(form->ModalDialogsShown(), before + 1);
}

} // namespace
