// The window against a record of itself: in each of ten states, its pixels and the tree a
// screen reader walks must be exactly those recorded in tests/ui/golden/. A change to the
// window's code that leaves both alone passes; anything a user would see or hear
// differently fails, with the place of the difference.
//
// The tree holds what a screen reader reads (role, name, description, value, states and
// place), never the controls' object or class names, so renaming a control changes nothing
// in it. The states are driven through the control names of tests/support/Controls.h.
//
// To record the data anew, run each scale's executable with VELQUOR_RECORD_GOLDEN set to
// that scale's folder, e.g. from the build folder:
//   VELQUOR_RECORD_GOLDEN=../tests/ui/golden/scale1 tests/ui/golden_window_tests
//   VELQUOR_RECORD_GOLDEN=../tests/ui/golden/scale2 tests/ui/golden_window_hidpi_tests

#include "Controls.h"
#include "PixelChecks.h"
#include "TestApp.h"
#include "WindowFixture.h"

#include "app/Startup.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QSaveFile>

#include <functional>
#include <iostream>
#include <optional>
#include <string>

using velquor::physics::SimulatorKind;
using velquor::testing::ColumnControls;
using velquor::testing::ColumnOf;
using velquor::testing::kColumns;
using velquor::testing::WindowFixture;

namespace {

// The screen's device pixel ratio: 1 or 2, one executable each (CMakeLists.txt).
constexpr int Scale = VELQUOR_GOLDEN_SCALE;

// What the window shows and what a screen reader finds in it, at one moment.
struct Capture {
    QImage picture; // RGB32, one pixel per device pixel
    QString tree;   // one line per accessible node
};

// ---- The accessibility tree as text ---------------------------------------------------

QString Quoted(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
    quoted.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    quoted.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    quoted.replace(QChar(QChar::ParagraphSeparator), QLatin1String("\\u2029"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString RoleName(QAccessible::Role role) {
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key != nullptr ? QString::fromLatin1(key) : QString::number(role);
}

// The states a screen reader reports, by their names in QAccessible::State.
QString StateNames(const QAccessible::State& s) {
    const struct {
        const char* name;
        bool set;
    } states[] = {
        {"invisible", bool(s.invisible)},
        {"offscreen", bool(s.offscreen)},
        {"disabled", bool(s.disabled)},
        {"focusable", bool(s.focusable)},
        {"focused", bool(s.focused)},
        {"active", bool(s.active)},
        {"checkable", bool(s.checkable)},
        {"checked", bool(s.checked)},
        {"checkStateMixed", bool(s.checkStateMixed)},
        {"pressed", bool(s.pressed)},
        {"defaultButton", bool(s.defaultButton)},
        {"readOnly", bool(s.readOnly)},
        {"editable", bool(s.editable)},
        {"multiLine", bool(s.multiLine)},
        {"selectableText", bool(s.selectableText)},
        {"selectable", bool(s.selectable)},
        {"selected", bool(s.selected)},
        {"hasPopup", bool(s.hasPopup)},
        {"modal", bool(s.modal)},
        {"expandable", bool(s.expandable)},
        {"expanded", bool(s.expanded)},
        {"collapsed", bool(s.collapsed)},
        {"busy", bool(s.busy)},
        {"animated", bool(s.animated)},
        {"movable", bool(s.movable)},
        {"sizeable", bool(s.sizeable)},
        {"passwordEdit", bool(s.passwordEdit)},
        {"invalid", bool(s.invalid)},
    };
    QStringList names;
    for (const auto& state : states)
        if (state.set)
            names << QString::fromLatin1(state.name);
    return names.join(QLatin1Char(' '));
}

QString ValueText(const QVariant& value) {
    return value.isValid() ? value.toString() : QStringLiteral("-");
}

// One node and, indented below it, its children in order. `origin` is the window's top left
// corner on the screen: places are given within the window, in logical pixels.
void WriteNode(QAccessibleInterface* node, int depth, QPoint origin, QString& out) {
    QString line(2 * depth, QLatin1Char(' '));
    line += RoleName(node->role());
    line += QLatin1Char(' ') + Quoted(node->text(QAccessible::Name));
    const QString description = node->text(QAccessible::Description);
    if (!description.isEmpty())
        line += QStringLiteral(" description=") + Quoted(description);
    const QString value = node->text(QAccessible::Value);
    QAccessibleValueInterface* values = node->valueInterface();
    if (!value.isEmpty() || values != nullptr)
        line += QStringLiteral(" value=") + Quoted(value);
    if (values != nullptr)
        line += QStringLiteral(" current=%1 range=%2..%3")
                    .arg(ValueText(values->currentValue()), ValueText(values->minimumValue()),
                         ValueText(values->maximumValue()));
    const QString states = StateNames(node->state());
    if (!states.isEmpty())
        line += QStringLiteral(" [") + states + QLatin1Char(']');
    const QRect rect = node->rect();
    if (rect.isValid()) {
        const QRect place = rect.translated(-origin);
        line += QStringLiteral(" @%1,%2 %3x%4")
                    .arg(place.x())
                    .arg(place.y())
                    .arg(place.width())
                    .arg(place.height());
    }
    out += line + QLatin1Char('\n');

    constexpr int DeepestLevel = 32; // far below the window's deepest control
    if (depth >= DeepestLevel) {
        out += QString(2 * (depth + 1), QLatin1Char(' ')) + QStringLiteral("(deeper: cut)\n");
        return;
    }
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            WriteNode(child, depth + 1, origin, out);
}

QString AccessibilityTree(QWidget* window) {
    QString out;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window))
        WriteNode(root, 0, window->mapToGlobal(QPoint(0, 0)), out);
    return out;
}

// ---- Files ------------------------------------------------------------------------------

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

std::optional<QByteArray> ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Writes a capture as <folder>/<state>.png and <state>.txt.
::testing::AssertionResult Save(const Capture& capture, const QString& folder,
                                const QString& state) {
    if (!QDir().mkpath(folder))
        return ::testing::AssertionFailure() << "cannot make " << folder.toStdString();
    const QString png = QDir(folder).filePath(state + QStringLiteral(".png"));
    const QString txt = QDir(folder).filePath(state + QStringLiteral(".txt"));
    if (!capture.picture.save(png, "PNG"))
        return ::testing::AssertionFailure() << "cannot write " << png.toStdString();
    if (!WriteFile(txt, capture.tree.toUtf8()))
        return ::testing::AssertionFailure() << "cannot write " << txt.toStdString();
    return ::testing::AssertionSuccess();
}

// ---- Comparison -------------------------------------------------------------------------

// The same size and every pixel the same; a failure counts the differing pixels and gives
// the box around them and the first of them.
::testing::AssertionResult SamePicture(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "picture of " << actual.width() << "x" << actual.height() << " instead of "
               << expected.width() << "x" << expected.height();
    long differing = 0;
    QRect box;
    QPoint first(-1, -1);
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (a[x] == e[x])
                continue;
            if (differing++ == 0)
                first = QPoint(x, y);
            box |= QRect(x, y, 1, 1);
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    using velquor::testing::Hex;
    return ::testing::AssertionFailure()
           << differing << (differing == 1 ? " pixel differs" : " pixels differ") << ", within "
           << velquor::testing::Describe(box) << " (device pixels); the first at (" << first.x()
           << ", " << first.y() << "): " << Hex(actual.pixel(first)) << " instead of "
           << Hex(expected.pixel(first));
}

// The recorded picture with every differing pixel in red, for a look at what changed.
QImage Differences(const QImage& actual, const QImage& expected) {
    QImage marked = expected.copy();
    if (actual.size() != expected.size())
        return marked;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                marked.setPixel(x, y, qRgb(0xFF, 0, 0));
    return marked;
}

// The same lines; a failure names the first line that differs, with both versions.
::testing::AssertionResult SameTree(const QString& actual, const QString& expected) {
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QString got = i < a.size() ? a[i] : QStringLiteral("(end of tree)");
        const QString want = i < e.size() ? e[i] : QStringLiteral("(end of tree)");
        if (got != want)
            return ::testing::AssertionFailure()
                   << "line " << i + 1
                   << " of the accessibility tree differs:\n  recorded: " << want.toStdString()
                   << "\n  now:      " << got.toStdString();
    }
    return ::testing::AssertionSuccess();
}

// ---- The window and its states ----------------------------------------------------------

// The window with a hook after each present of the scene.
class CapturingForm : public velquor::ui::MainWindow {
  public:
    using MainWindow::MainWindow;
    std::function<void()> afterPresent;

    void PresentScene() override {
        MainWindow::PresentScene();
        if (afterPresent)
            afterPresent();
    }
};

class GoldenWindow;

struct WindowState {
    const char* name;
    // Brings a fresh window into the state, as a user would, and checks that it is there.
    void (*drive)(GoldenWindow&);
};

void PrintTo(const WindowState& state, std::ostream* os) {
    *os << state.name;
}

class GoldenWindow : public WindowFixture, public ::testing::WithParamInterface<WindowState> {
  public:
    void SetUp() override {
        model = std::make_unique<velquor::run::Model>(qApp->devicePixelRatio());
        auto window = std::make_unique<CapturingForm>(*model);
        capturing_ = window.get();
        Show(std::move(window));
    }
    void TearDown() override {
        capturing_->afterPresent = nullptr;
        WindowFixture::TearDown();
    }

    // ---- The steps that the states are made of

    void LeaveTitlePage() {
        EnterSimulation();
        EXPECT_FALSE(Control(velquor::testing::kTitlePage)->isVisible());
    }

    void ExpectTitlePage() { EXPECT_TRUE(Control(velquor::testing::kTitlePage)->isVisible()); }

    // One column's info panel open, by its "i"; the others stay closed.
    void OpenInfo(SimulatorKind kind) {
        LeaveTitlePage();
        Click(ColumnOf(kind).info);
        for (const ColumnControls& c : kColumns)
            EXPECT_EQ(Control(c.panel)->isVisible(), c.kind == kind) << c.name;
    }

    void OpenHint() {
        LeaveTitlePage();
        Click(velquor::testing::kHintButton);
        EXPECT_TRUE(Control(velquor::testing::kHint)->isVisible());
    }

    // A joint run of all five, "Echtzeit" unticked, to its end. With `present` > 0 the
    // window is captured right after the run's present of that number, which must find all
    // five in the air.
    void JointRunOfAll(int present) {
        LeaveTitlePage();
        ASSERT_FALSE(Control<QCheckBox>(velquor::testing::kRealTime)->isChecked())
            << "a run paced by the wall clock is not repeatable";
        for (const ColumnControls& c : kColumns)
            if (!Control<QCheckBox>(c.box)->isChecked())
                Click(c.box);
        if (present > 0)
            capturing_->afterPresent = [this, present, count = 0]() mutable {
                if (++count != present)
                    return;
                for (const ColumnControls& c : kColumns)
                    EXPECT_TRUE(form->runs().IsInFlight(c.kind)) << c.name << " is not in the air";
                // In flight the clock skips times that follow each other within a few
                // milliseconds; told the run's state again, it shows the last time given,
                // as it would a moment later.
                form->ShowPlayback(velquor::run::Playback::Pausable);
                captured_ = CaptureNow();
            };
        Click(velquor::testing::kJointStart);
        capturing_->afterPresent = nullptr;
        EXPECT_FALSE(form->runs().IsRunning());
        if (present > 0) {
            EXPECT_TRUE(captured_.has_value()) << "the run ended before its present " << present;
        }
        for (const ColumnControls& c : kColumns) {
            EXPECT_NE(Text(c.time).trimmed(), QString()) << c.name << " shows no flight time";
            EXPECT_NE(Text(c.height).trimmed(), QString()) << c.name << " shows no height";
        }
    }

    // ---- Capturing

    Capture CaptureNow() const { return {Grab(), AccessibilityTree(form.get())}; }

    // What the state's driving captured, or else the window as it is now.
    Capture Captured() const { return captured_ ? *captured_ : CaptureNow(); }

  private:
    CapturingForm* capturing_ = nullptr;
    std::optional<Capture> captured_;
};

// With the default simulation speed a pass of the joint run of five covers 6.25 ms and
// presents once per jumper that moved: present 300 comes about 0.37 s after the take-off,
// with the Earth jumper on his way down to the landing at 0.48 s and the other four still
// rising, each at a height of its own.
constexpr int MidFlightPresent = 300;

const WindowState States[] = {
    {"title", [](GoldenWindow& w) { w.ExpectTitlePage(); }},
    {"scene", [](GoldenWindow& w) { w.LeaveTitlePage(); }},
    {"info_earth", [](GoldenWindow& w) { w.OpenInfo(SimulatorKind::Earth); }},
    {"info_moon", [](GoldenWindow& w) { w.OpenInfo(SimulatorKind::Moon); }},
    {"info_spring", [](GoldenWindow& w) { w.OpenInfo(SimulatorKind::Spring); }},
    {"info_counterweight", [](GoldenWindow& w) { w.OpenInfo(SimulatorKind::Counterweight); }},
    {"info_rope", [](GoldenWindow& w) { w.OpenInfo(SimulatorKind::Rope); }},
    {"hint", [](GoldenWindow& w) { w.OpenHint(); }},
    {"joint_mid_flight", [](GoldenWindow& w) { w.JointRunOfAll(MidFlightPresent); }},
    {"joint_landed", [](GoldenWindow& w) { w.JointRunOfAll(0); }},
};

TEST_P(GoldenWindow, LooksAndReadsAsRecorded) {
    const WindowState& state = GetParam();
    state.drive(*this);
    ASSERT_FALSE(HasFatalFailure());
    const Capture actual = Captured();
    ASSERT_FALSE(actual.picture.isNull());
    ASSERT_FALSE(actual.tree.isEmpty());
    EXPECT_EQ(actual.picture.devicePixelRatio(), Scale);
    const QString name = QString::fromLatin1(state.name);

    const QString recordTo = qEnvironmentVariable("VELQUOR_RECORD_GOLDEN");
    if (!recordTo.isEmpty()) {
        ASSERT_TRUE(Save(actual, recordTo, name));
        std::cout << "recorded " << state.name << " at scale " << Scale << " in "
                  << recordTo.toStdString() << "\n";
        return;
    }

    const QDir golden(QStringLiteral(VELQUOR_GOLDEN_DIR));
    const QImage expected = QImage(golden.filePath(name + QStringLiteral(".png")))
                                .convertToFormat(QImage::Format_RGB32);
    const std::optional<QByteArray> tree = ReadFile(golden.filePath(name + QStringLiteral(".txt")));
    ASSERT_FALSE(expected.isNull())
        << "no recorded picture " << state.name << ".png in " << VELQUOR_GOLDEN_DIR;
    ASSERT_TRUE(tree.has_value()) << "no recorded tree " << state.name << ".txt in "
                                  << VELQUOR_GOLDEN_DIR;

    const ::testing::AssertionResult samePicture = SamePicture(actual.picture, expected);
    const ::testing::AssertionResult sameTree = SameTree(actual.tree, QString::fromUtf8(*tree));
    EXPECT_TRUE(samePicture) << state.name << ".png";
    EXPECT_TRUE(sameTree) << state.name << ".txt";
    if (samePicture && sameTree)
        return;
    const QString folder = QStringLiteral(VELQUOR_GOLDEN_ACTUAL_DIR);
    ASSERT_TRUE(Save(actual, folder, name));
    const QString marked = QDir(folder).filePath(name + QStringLiteral(".diff.png"));
    if (!samePicture) {
        ASSERT_TRUE(Differences(actual.picture, expected).save(marked, "PNG"));
    } else {
        QFile::remove(marked); // from an earlier failure
    }
    std::cout << "The window as it is now (" << state.name << ".png, .txt)"
              << (samePicture ? ""
                              : " and the differing pixels in red on the recorded picture"
                                " (.diff.png)")
              << " are in " << VELQUOR_GOLDEN_ACTUAL_DIR << "\n";
}

INSTANTIATE_TEST_SUITE_P(States, GoldenWindow, ::testing::ValuesIn(States),
                         [](const ::testing::TestParamInfo<WindowState>& info) {
                             return std::string(info.param.name);
                         });

// The program's own fonts, as it registers them at start, so that the window looks as the
// user sees it whatever fonts the system has.
class BundledFonts : public ::testing::Environment {
  public:
    void SetUp() override { velquor::app::RegisterBundledFonts(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::AddGlobalTestEnvironment(new BundledFonts);
    return velquor::testing::RunAllTests(argc, argv, {1280 * Scale, 1024 * Scale, double(Scale)});
}
