// The table of runs kept over a quit: a window that keeps it (as the program's does) writes
// the rows never saved into the data folder when it ends, without a question, and the next
// start offers them once. The data folder is this test process's own (TestApp.cpp). And no
// row goes without a question: opening a file over rows never saved asks first, and rows
// made while the offer waits stay when it is taken.

#include "Locale.h"
#include "WindowFixture.h"

#include "run/KeptSeries.h"
#include "run/SeriesFile.h"
#include "ui/diagram/DiagramWindow.h"
#include "ui/window/SeriesOffer.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace {

namespace run = velquor::run;
namespace ui = velquor::ui;
using run::JumpRecords;
using velquor::physics::SimulatorKind;
using velquor::testing::Lang;

// Every dialog that shows up while it watches, and every modal window; each is closed at
// once, so that none can hold the test.
class DialogWatch : public QObject {
  public:
    DialogWatch() { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

    QStringList shown;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
            (qobject_cast<QDialog*>(widget) != nullptr || widget->isModal())) {
            shown << QString::fromLatin1(widget->metaObject()->className()) + u' ' +
                         widget->windowTitle();
            QTimer::singleShot(0, widget, &QWidget::close);
        }
        return false;
    }
};

// Answers the modal dialogs that come up, one after the other, as the user would, and keeps
// what each message box said.
class DialogAnswers : public QObject {
  public:
    using Answer = std::function<void(QWidget*)>;

    explicit DialogAnswers(std::deque<Answer> answers) : answers_(std::move(answers)) {
        connect(&timer_, &QTimer::timeout, this, [this] { AnswerTheNext(); });
        timer_.start(5);
    }

    bool AllGiven() const { return answers_.empty(); }
    QStringList said;

    // Presses the dialog's button of that name (closes it where there is none).
    static Answer Press(const char* button) {
        return [button](QWidget* dialog) {
            if (auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button)))
                b->click();
            else
                dialog->close();
        };
    }
    // Chooses `path` in a file dialog.
    static Answer Choose(const QString& path) {
        return [path](QWidget* dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
                files->selectFile(path);
                static_cast<QDialog*>(files)->accept(); // QFileDialog::accept, as Enter
            } else {
                dialog->close();
            }
        };
    }
    // Escape, or the window's close button.
    static Answer Close() {
        return [](QWidget* dialog) { dialog->close(); };
    }

  private:
    void AnswerTheNext() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || dialog == answered_ || answers_.empty())
            return;
        answered_ = dialog;
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            said << box->text();
        const Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(dialog);
    }

    std::deque<Answer> answers_;
    QTimer timer_;
    QPointer<QWidget> answered_;
};

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The same rows, settings, texts and samples, every double to the bit.
void ExpectSameRows(const JumpRecords& actual, const JumpRecords& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const run::JumpRecord& a = actual[i];
        const run::JumpRecord& e = expected[i];
        EXPECT_EQ(a.number, e.number);
        EXPECT_EQ(a.kind, e.kind);
        EXPECT_EQ(a.joint, e.joint);
        EXPECT_EQ(Bits(a.settings.takeOffSpeed), Bits(e.settings.takeOffSpeed));
        EXPECT_EQ(Bits(a.settings.timeStep), Bits(e.settings.timeStep));
        EXPECT_EQ(a.settings.springConstant, e.settings.springConstant);
        EXPECT_EQ(Bits(a.settings.ropeLength), Bits(e.settings.ropeLength));
        EXPECT_EQ(Bits(a.flightTime), Bits(e.flightTime));
        EXPECT_EQ(Bits(a.height), Bits(e.height));
        EXPECT_EQ(a.timeText, e.timeText);
        EXPECT_EQ(a.heightText, e.heightText);
        ASSERT_EQ(a.samples == nullptr, e.samples == nullptr);
        if (e.samples == nullptr)
            continue;
        ASSERT_EQ(a.samples->size(), e.samples->size());
        std::size_t differing = 0;
        for (std::size_t k = 0; k < e.samples->size(); ++k) {
            const run::JumpSample& x = (*a.samples)[k];
            const run::JumpSample& y = (*e.samples)[k];
            differing += Bits(x.time) != Bits(y.time) || Bits(x.height) != Bits(y.height) ||
                         Bits(x.velocity) != Bits(y.velocity) ||
                         Bits(x.acceleration) != Bits(y.acceleration);
        }
        EXPECT_EQ(differing, 0U) << "samples that differ";
    }
}

// Test cases print by their names.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SeriesAutosave : public velquor::testing::WindowFixture {
  protected:
    void SetUp() override {
        ClearDataFolder();
        WindowFixture::SetUp();
        form->KeepSeriesForNextStart();
        ASSERT_EQ(WaitForTheStart(), nullptr) << "an offer with an empty data folder";
    }

    void TearDown() override {
        WindowFixture::TearDown();
        ClearDataFolder();
    }

    static void ClearDataFolder() { QDir(run::KeptSeriesFolder()).removeRecursively(); }

    static bool AutosaveExists() { return !run::KeptSeriesFiles().isEmpty(); }

    // The one series kept at the quit.
    static run::SeriesLoad LoadKept() {
        const QStringList files = run::KeptSeriesFiles();
        if (files.size() != 1)
            return {{}, QStringLiteral("%1 kept files").arg(files.size())};
        return run::ReadSeries(files.front());
    }

    // The offer shown once the window has read the last series, or nothing.
    ui::SeriesOffer* WaitForTheStart() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !form->ReadingLastSeries(); }, 10'000));
        QApplication::processEvents();
        for (ui::SeriesOffer* offer : form->findChildren<ui::SeriesOffer*>())
            if (offer->isVisible())
                return offer;
        return nullptr;
    }

    // The program started again: the window goes (and with it whatever it keeps), a new
    // one on a new model keeps the table of runs, as the program's does.
    ui::SeriesOffer* NextStart() {
        form.reset();
        model = std::make_unique<run::Model>(qApp->devicePixelRatio());
        Show(std::make_unique<ui::MainWindow>(*model));
        form->KeepSeriesForNextStart();
        return WaitForTheStart();
    }

    // Single runs and a joint run (Earth and Moon): rows of both kinds.
    void RunSome() {
        EnterSimulation();
        for (const char* start : {"earthStart", "springStart", "jointStart", "ropeStart"})
            Click(start);
    }

    // "Messreihe speichern…" into a file of this test's own.
    void SaveAsTheUserDoes() {
        form->ShowDiagram();
        ASSERT_NE(form->diagram(), nullptr);
        ASSERT_TRUE(form->diagram()->SaveSeriesFile(files.filePath(QStringLiteral("reihe.json"))));
    }

    QTemporaryDir files;
};

// ---- Quitting with rows never saved, and the offer at the next start ------------------------

enum class QuitWay { Ende, WindowClosed, EndeDuringARun, WindowDestroyed };

struct QuitCase {
    const char* name;
    QuitWay way;
};

class QuitWithUnsavedRuns : public SeriesAutosave,
                            public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitWithUnsavedRuns, KeepsThemWithoutAQuestionAndTheNextStartOffersThem) {
    RunSome();
    {
        const DialogWatch watch;
        switch (GetParam().way) {
        case QuitWay::Ende:
            Click("quit");
            break;
        case QuitWay::WindowClosed: // as the window manager's close button asks
            form->windowHandle()->close();
            break;
        case QuitWay::EndeDuringARun:
            // Pressed at the Moon's first step: the window closes after his landing, and
            // his row goes along.
            QTimer::singleShot(0, form.get(), [this] { Click("quit"); });
            Click("moonStart");
            ASSERT_EQ(model->recorder.Records().back().kind, SimulatorKind::Moon);
            break;
        case QuitWay::WindowDestroyed: // the event loop left without a close
            form.reset();
            break;
        }
        QApplication::processEvents();
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u", ").toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    if (form != nullptr) {
        EXPECT_FALSE(form->isVisible()) << "the window did not close";
    }
    const JumpRecords kept = model->recorder.Records();
    ASSERT_TRUE(AutosaveExists());

    ui::SeriesOffer* offer = NextStart();
    ASSERT_NE(offer, nullptr) << "no offer of the kept series";
    EXPECT_TRUE(
        offer->detail()->text().startsWith(QStringLiteral("%1 Sprünge vom ").arg(kept.size())))
        << offer->detail()->text().toStdString();
    EXPECT_FALSE(AutosaveExists()) << "offered, the series is still where it is offered from";
    EXPECT_TRUE(model->recorder.Records().empty()) << "taken before the answer";

    QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
    QApplication::processEvents();
    ExpectSameRows(model->recorder.Records(), kept);
    ASSERT_NE(form->diagram(), nullptr);
    EXPECT_TRUE(form->diagram()->isVisible());
    EXPECT_EQ(form->diagram()->table()->model()->rowCount(), static_cast<int>(kept.size()));
    EXPECT_EQ(WaitForTheStart(), nullptr) << "the offer is still shown";
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitWithUnsavedRuns,
                         ::testing::Values(QuitCase{"Ende", QuitWay::Ende},
                                           QuitCase{"WindowClosed", QuitWay::WindowClosed},
                                           QuitCase{"EndeDuringARun", QuitWay::EndeDuringARun},
                                           QuitCase{"WindowDestroyed", QuitWay::WindowDestroyed}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The answers to the offer --------------------------------------------------------------

enum class Answer { Restore, Discard, Ignore };

struct AnswerCase {
    const char* name;
    Answer answer;
    bool restored; // the rows are in the table
    bool copyLeft; // the offered copy stays in the data folder
};

class AnsweredOffer : public SeriesAutosave, public ::testing::WithParamInterface<AnswerCase> {};

// Each answer given by keyboard: Enter on the button that has the focus when the offer
// appears, Tab and Space, Escape.
TEST_P(AnsweredOffer, IsMadeOnlyOnce) {
    RunSome();
    const JumpRecords kept = model->recorder.Records();
    Click("quit");
    ui::SeriesOffer* offer = NextStart();
    ASSERT_NE(offer, nullptr);
    offer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(offer));
    ASSERT_EQ(offer->focusWidget(), offer->restoreButton());
    switch (GetParam().answer) {
    case Answer::Restore:
        QTest::keyClick(offer->focusWidget(), Qt::Key_Return);
        break;
    case Answer::Discard:
        QTest::keyClick(offer->focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(offer->focusWidget(), offer->discardButton());
        QTest::keyClick(offer->focusWidget(), Qt::Key_Space);
        break;
    case Answer::Ignore:
        QTest::keyClick(offer->focusWidget(), Qt::Key_Escape);
        break;
    }
    QApplication::processEvents();
    EXPECT_EQ(WaitForTheStart(), nullptr) << "the offer is still shown";
    if (GetParam().restored)
        ExpectSameRows(model->recorder.Records(), kept);
    else
        EXPECT_TRUE(model->recorder.Records().empty());
    EXPECT_EQ(QFile::exists(run::OfferedSeriesPath()), GetParam().copyLeft);

    // Nothing new: the quit keeps nothing, and the next start asks nothing.
    Click("quit");
    EXPECT_FALSE(AutosaveExists());
    EXPECT_EQ(NextStart(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnsweredOffer,
                         ::testing::Values(AnswerCase{"Restore", Answer::Restore, true, true},
                                           AnswerCase{"Discard", Answer::Discard, false, false},
                                           AnswerCase{"Ignore", Answer::Ignore, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a screen reader finds when the offer appears: a dialog that says what it offers, and
// two buttons named by what they do.
TEST_F(SeriesAutosave, TheOfferSpeaksToAScreenReader) {
    RunSome();
    Click("quit");
    ui::SeriesOffer* offer = NextStart();
    ASSERT_NE(offer, nullptr);
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(offer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Messreihe wiederherstellen"));
    const QString description = dialog->text(QAccessible::Description);
    EXPECT_TRUE(description.startsWith(QStringLiteral("Letzte Messreihe wiederherstellen? ")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(offer->detail()->text())) << description.toStdString();
    const std::pair<QPushButton*, const char*> buttons[] = {
        {offer->restoreButton(), "Wiederherstellen"}, {offer->discardButton(), "Verwerfen"}};
    for (const auto& [button, name] : buttons) {
        SCOPED_TRACE(name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(face, nullptr);
        EXPECT_GE(dialog->indexOfChild(face), 0) << "not found in the dialog";
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(name));
        EXPECT_EQ(face->text(QAccessible::Description), description);
    }
}

// Restored rows count as saved only until the next row: then the quit keeps them all.
TEST_F(SeriesAutosave, RestoredRowsGoAlongWithTheNextRun) {
    RunSome();
    const JumpRecords kept = model->recorder.Records();
    Click("quit");
    ui::SeriesOffer* offer = NextStart();
    ASSERT_NE(offer, nullptr);
    QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
    EnterSimulation();
    Click("moonStart");
    Click("quit");
    const run::SeriesLoad load = LoadKept();
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    ASSERT_EQ(load.records.size(), kept.size() + 1);
    ExpectSameRows(JumpRecords(load.records.begin(), load.records.end() - 1), kept);
    EXPECT_EQ(load.records.back().kind, SimulatorKind::Moon);
}

// Answered, the offer gives the keys back to the main window: the first Ctrl+D after
// "Wiederherstellen" (which showed the diagram) and "Zur Simulation" closes the diagram,
// the next opens it again; after "Verwerfen" the first opens it.
TEST_F(SeriesAutosave, TheFirstCtrlDAfterTheOfferActs) {
    for (const bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "Wiederherstellen" : "Verwerfen");
        RunSome();
        Click("quit");
        ui::SeriesOffer* offer = NextStart();
        ASSERT_NE(offer, nullptr);
        QTest::mouseClick(restore ? offer->restoreButton() : offer->discardButton(),
                          Qt::LeftButton);
        QApplication::processEvents(); // what the event loop does after the click
        EnterSimulation();
        const auto diagramShown = [this] {
            return form->diagram() != nullptr && form->diagram()->isVisible();
        };
        EXPECT_EQ(diagramShown(), restore);
        QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(diagramShown(), !restore) << "the first Ctrl+D";
        QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(diagramShown(), restore) << "the second";
        Click("quit");
        ClearDataFolder();
        ASSERT_EQ(NextStart(), nullptr);
    }
}

// ---- What counts as saved ------------------------------------------------------------------

enum class Before { Nothing, SavedAfterRuns, RunAfterSaving, OpenedAFile, RunAfterOpening };

struct SavedCase {
    const char* name;
    Before before;
    bool kept; // the quit writes the table for the next start
};

class SavedBeforeQuit : public SeriesAutosave, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedBeforeQuit, KeepsOnlyWhatWasNeverSaved) {
    switch (GetParam().before) {
    case Before::Nothing:
        break;
    case Before::SavedAfterRuns:
        RunSome();
        SaveAsTheUserDoes();
        break;
    case Before::RunAfterSaving:
        RunSome();
        SaveAsTheUserDoes();
        Click("moonStart");
        break;
    case Before::OpenedAFile:
    case Before::RunAfterOpening: {
        // Rows never saved here, then a file opened in their place.
        RunSome();
        const QString path = files.filePath(QStringLiteral("andere.json"));
        JumpRecords other = model->recorder.Records();
        other.pop_back();
        ASSERT_TRUE(run::SaveSeries(path, other));
        form->ShowDiagram();
        const DialogAnswers answers({DialogAnswers::Press("discardUnsavedRows")});
        ASSERT_TRUE(form->diagram()->OpenSeriesFile(path));
        EXPECT_TRUE(answers.AllGiven()) << "no question before the rows went";
        if (GetParam().before == Before::RunAfterOpening)
            Click("moonStart");
        break;
    }
    }
    const JumpRecords shown = model->recorder.Records();
    Click("quit");
    ASSERT_EQ(AutosaveExists(), GetParam().kept);
    if (GetParam().kept) {
        const run::SeriesLoad load = LoadKept();
        ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
        ExpectSameRows(load.records, shown);
    }
    EXPECT_EQ(NextStart() != nullptr, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedBeforeQuit,
    ::testing::Values(SavedCase{"NoRuns", Before::Nothing, false},
                      SavedCase{"SavedAfterRuns", Before::SavedAfterRuns, false},
                      SavedCase{"RunAfterSaving", Before::RunAfterSaving, true},
                      SavedCase{"OpenedAFile", Before::OpenedAFile, false},
                      SavedCase{"RunAfterOpening", Before::RunAfterOpening, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A name typed without an extension ---------------------------------------------------

// The files in `folder` that an open dialog's filters list ("Messreihen (*.json)").
QStringList ListedBy(const QFileDialog& dialog, const QString& folder) {
    static const QRegularExpression globs(QStringLiteral(R"(\(([^)]*)\))"));
    QStringList patterns;
    for (const QString& filter : dialog.nameFilters())
        patterns << globs.match(filter).captured(1).split(u' ', Qt::SkipEmptyParts);
    return QDir(folder).entryList(patterns, QDir::Files);
}

// "stunde1" typed into "Messreihe speichern…" becomes "stunde1.json", which the filter of
// "Messreihe öffnen…" lists, and which brings back the rows saved, bit for bit.
TEST_F(SeriesAutosave, SavedUnderANameWithoutExtensionItIsListedAndOpens) {
    RunSome();
    const JumpRecords saved = model->recorder.Records();
    form->ShowDiagram();
    ui::DiagramWindow* d = form->diagram();
    ASSERT_NE(d, nullptr);
    const auto press = [d](const QString& text) {
        for (QPushButton* button : d->findChildren<QPushButton*>())
            if (button->text() == text)
                button->click();
    };
    {
        const DialogAnswers answers({DialogAnswers::Choose(files.filePath("stunde1"))});
        press(QStringLiteral("Messreihe speichern…"));
        ASSERT_TRUE(answers.AllGiven());
    }
    Click("moonStart"); // a row of its own, which the opened file's rows replace

    QStringList listed;
    const DialogAnswers answers({[&](QWidget* dialog) {
                                     auto* files = qobject_cast<QFileDialog*>(dialog);
                                     if (files == nullptr) {
                                         dialog->close();
                                         return;
                                     }
                                     listed = ListedBy(*files, this->files.path());
                                     files->selectFile(this->files.filePath(listed.value(0)));
                                     static_cast<QDialog*>(files)->accept();
                                 },
                                 DialogAnswers::Press("discardUnsavedRows")});
    press(QStringLiteral("Messreihe öffnen…"));
    EXPECT_TRUE(answers.AllGiven());
    EXPECT_EQ(listed, QStringList{QStringLiteral("stunde1.json")});
    ExpectSameRows(model->recorder.Records(), saved);
}

// ---- Opening a file over rows never saved ------------------------------------------------

enum class Reply { Save, SaveDialogLeft, Discard, Keep, Closed };

struct OpenCase {
    const char* name;
    Reply reply;
    bool opened;     // the file's rows take the table's place
    bool savedFirst; // the table's rows went into a file of the user's choice first
};

class OpenOverUnsavedRows : public SeriesAutosave,
                            public ::testing::WithParamInterface<OpenCase> {};

// "Messreihe öffnen…" over rows never saved asks first: saved first, discarded, or kept
// and nothing opened. Rows that stay are kept at the quit as ever.
TEST_P(OpenOverUnsavedRows, AsksBeforeTheRowsGo) {
    EnterSimulation();
    Click("moonStart");
    const QString path = files.filePath(QStringLiteral("andere.json"));
    const JumpRecords other = model->recorder.Records();
    ASSERT_TRUE(run::SaveSeries(path, other));
    Click("earthStart");
    Click("earthStart");
    const JumpRecords unsaved = model->recorder.Records();
    const QString savedPath = files.filePath(QStringLiteral("gesichert.json"));
    std::deque<DialogAnswers::Answer> replies;
    switch (GetParam().reply) {
    case Reply::Save:
        replies = {DialogAnswers::Press("saveUnsavedRows"), DialogAnswers::Choose(savedPath)};
        break;
    case Reply::SaveDialogLeft:
        replies = {DialogAnswers::Press("saveUnsavedRows"), DialogAnswers::Close()};
        break;
    case Reply::Discard:
        replies = {DialogAnswers::Press("discardUnsavedRows")};
        break;
    case Reply::Keep:
        replies = {DialogAnswers::Press("keepUnsavedRows")};
        break;
    case Reply::Closed:
        replies = {DialogAnswers::Close()};
        break;
    }
    form->ShowDiagram();
    ASSERT_NE(form->diagram(), nullptr);
    const DialogAnswers answers(std::move(replies));
    EXPECT_EQ(form->diagram()->OpenSeriesFile(path), GetParam().opened);
    EXPECT_TRUE(answers.AllGiven());
    EXPECT_EQ(answers.said.value(0),
              QStringLiteral("Die Sprünge in der Tabelle sind nicht gespeichert."));
    ExpectSameRows(model->recorder.Records(), GetParam().opened ? other : unsaved);
    EXPECT_EQ(QFile::exists(savedPath), GetParam().savedFirst);
    if (GetParam().savedFirst) {
        const run::SeriesLoad saved = run::ReadSeries(savedPath);
        ASSERT_TRUE(saved.Loaded()) << saved.error.toStdString();
        ExpectSameRows(saved.records, unsaved);
    }

    // An opened file's rows, like saved ones, need no keeping; rows that stayed do.
    Click("quit");
    ASSERT_EQ(AutosaveExists(), !GetParam().opened);
    if (!GetParam().opened) {
        const run::SeriesLoad kept = LoadKept();
        ASSERT_TRUE(kept.Loaded()) << kept.error.toStdString();
        ExpectSameRows(kept.records, unsaved);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, OpenOverUnsavedRows,
                         ::testing::Values(OpenCase{"SaveFirst", Reply::Save, true, true},
                                           OpenCase{"SaveDialogLeft", Reply::SaveDialogLeft, false,
                                                    false},
                                           OpenCase{"Discard", Reply::Discard, true, false},
                                           OpenCase{"Keep", Reply::Keep, false, false},
                                           OpenCase{"QuestionClosed", Reply::Closed, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file without a jump is refused as the offer at the start refuses it, and the table
// stays as it is.
TEST_F(SeriesAutosave, AFileWithoutAJumpChangesNothing) {
    RunSome();
    const JumpRecords shown = model->recorder.Records();
    const QString path = files.filePath(QStringLiteral("leer.json"));
    ASSERT_TRUE(run::WriteFileAtomically(
        path, QByteArray(R"({"format":"velquor-series","version":1,"jumps":[]})")));
    form->ShowDiagram();
    const DialogAnswers answers({DialogAnswers::Close()});
    EXPECT_FALSE(form->diagram()->OpenSeriesFile(path));
    EXPECT_TRUE(answers.AllGiven());
    EXPECT_TRUE(answers.said.value(0).endsWith(QStringLiteral("Die Datei enthält keinen Sprung.")))
        << answers.said.join(u'|').toStdString();
    ExpectSameRows(model->recorder.Records(), shown);
}

// A series that ends at the last number there is, opened, then a run: the numbers start
// again from 1, and what is saved opens again, as the next start's offer does.
TEST_F(SeriesAutosave, ASeriesAtTheLastNumberGoesOnAndOpensAgain) {
    RunSome();
    JumpRecords ending = model->recorder.Records();
    for (std::size_t i = 0; i < ending.size(); ++i)
        ending[i].number = run::JumpRecorder::LastNumber - static_cast<int>(ending.size() - 1 - i);
    const QString path = files.filePath(QStringLiteral("ende.json"));
    ASSERT_TRUE(run::SaveSeries(path, ending));
    form->ShowDiagram();
    {
        const DialogAnswers answers({DialogAnswers::Press("discardUnsavedRows")});
        ASSERT_TRUE(form->diagram()->OpenSeriesFile(path));
    }
    Click("earthStart");
    const JumpRecords& rows = model->recorder.Records();
    ASSERT_EQ(rows.size(), ending.size() + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
    QApplication::processEvents();
    const QAbstractItemModel* table = form->diagram()->table()->model();
    ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
    EXPECT_EQ(table->index(0, 0).data().toString(), QString::number(rows.size()))
        << "the newest row first, with its new number";

    const QString again = files.filePath(QStringLiteral("weiter.json"));
    ASSERT_TRUE(form->diagram()->SaveSeriesFile(again));
    const run::SeriesLoad load = run::ReadSeries(again);
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    ExpectSameRows(load.records, rows);
    Click("moonStart");
    const JumpRecords last = model->recorder.Records();
    Click("quit");
    ui::SeriesOffer* offer = NextStart();
    ASSERT_NE(offer, nullptr) << "the kept rows were refused";
    QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
    ExpectSameRows(model->recorder.Records(), last);
}

// ---- Rows made while the offer waits, and two programs side by side -------------------------

// The offer left open while the user runs: "Wiederherstellen" puts the kept rows before the
// new ones, and the quit keeps them all.
TEST_F(SeriesAutosave, RestoringKeepsTheRowsMadeMeanwhile) {
    RunSome();
    const JumpRecords kept = model->recorder.Records();
    Click("quit");
    ui::SeriesOffer* offer = NextStart();
    ASSERT_NE(offer, nullptr);
    EnterSimulation();
    Click("earthStart");
    Click("moonStart");
    ASSERT_EQ(model->recorder.Records().size(), 2U);
    QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
    QApplication::processEvents();

    const JumpRecords& rows = model->recorder.Records();
    ASSERT_EQ(rows.size(), kept.size() + 2);
    ExpectSameRows(JumpRecords(rows.begin(), rows.end() - 2), kept);
    EXPECT_EQ(rows[kept.size()].kind, SimulatorKind::Earth);
    EXPECT_EQ(rows[kept.size() + 1].kind, SimulatorKind::Moon);
    EXPECT_EQ(rows.back().number, static_cast<int>(rows.size()));
    EXPECT_EQ(model->recorder.Latest(SimulatorKind::Moon), &rows.back());
    ASSERT_NE(form->diagram(), nullptr);
    EXPECT_EQ(form->diagram()->table()->model()->rowCount(), static_cast<int>(rows.size()));

    const JumpRecords all = rows;
    Click("quit");
    const run::SeriesLoad load = LoadKept();
    ASSERT_TRUE(load.Loaded()) << load.error.toStdString();
    ExpectSameRows(load.records, all);
}

// Clicks the named control of another window, as WindowFixture::Click does in the form.
void ClickIn(QWidget& window, const char* name) {
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(control, nullptr) << name;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Two programs of one user: A runs the Earth, B the Moon, A quits first. Neither writes
// over the other's rows: the next start offers both.
TEST_F(SeriesAutosave, TwoProgramsNeverWriteOverEachOthersRows) {
    run::Model otherModel(qApp->devicePixelRatio());
    ui::MainWindow other(otherModel);
    other.setGeometry(0, 0, 1060, 790);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.KeepSeriesForNextStart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !other.ReadingLastSeries(); }, 10'000));

    EnterSimulation();
    Click("earthStart");
    ClickIn(other, "enterSimulation");
    ClickIn(other, "moonStart");
    ASSERT_EQ(model->recorder.Records().size(), 1U);
    ASSERT_EQ(otherModel.recorder.Records().size(), 1U);
    Click("quit");
    ClickIn(other, "quit");
    ASSERT_FALSE(other.isVisible());

    ui::SeriesOffer* offer = NextStart();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->detail()->text().startsWith(QStringLiteral("2 Sprünge vom")))
        << offer->detail()->text().toStdString();
    QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
    const JumpRecords& rows = model->recorder.Records();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].kind, SimulatorKind::Earth);
    EXPECT_EQ(rows[1].kind, SimulatorKind::Moon);
}

// A folder under the name the kept file had in earlier versions: left alone, and neither
// the quit nor the offer is held by it.
TEST_F(SeriesAutosave, AFolderUnderTheKeptFilesNameHoldsNothing) {
    const QString folder = run::KeptSeriesFolder() + QStringLiteral("/letzte-messreihe.json");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(NextStart(), nullptr);
    RunSome();
    const JumpRecords kept = model->recorder.Records();
    Click("quit");
    ui::SeriesOffer* offer = NextStart();
    ASSERT_NE(offer, nullptr) << "the quit could not keep the rows";
    QTest::mouseClick(offer->restoreButton(), Qt::LeftButton);
    ExpectSameRows(model->recorder.Records(), kept);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

// ---- A file that cannot be offered ---------------------------------------------------------

struct DamagedCase {
    const char* name;
    QByteArray (*content)(const QByteArray& good);
};

class DamagedAutosave : public SeriesAutosave, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedAutosave, IsNotOfferedAndGoes) {
    // A good file to spoil: one Moon jump.
    run::JumpRecord jump;
    jump.number = 1;
    jump.kind = SimulatorKind::Moon;
    jump.settings = {2.4, 0.00125, 327, 60};
    jump.flightTime = 0.0025;
    jump.timeText = QStringLiteral("0,00");
    jump.heightText = QStringLiteral("0,00");
    jump.samples = std::make_shared<run::JumpSamples>(
        run::JumpSamples{{0, 0, 2.4, -1.635}, {0.00125, 0.003, 2.398, -1.635}, {0.0025, 0, 0, 0}});
    const QByteArray good = run::SeriesJson(JumpRecords{jump});
    ASSERT_TRUE(run::LoadSeries(good).Loaded());
    // Under the name earlier versions kept it.
    const QString path = run::KeptSeriesFolder() + QStringLiteral("/letzte-messreihe.json");
    ASSERT_TRUE(QDir().mkpath(run::KeptSeriesFolder()));
    ASSERT_TRUE(run::WriteFileAtomically(path, GetParam().content(good)));

    EXPECT_EQ(NextStart(), nullptr);
    EXPECT_FALSE(AutosaveExists());
    EXPECT_FALSE(QFile::exists(run::OfferedSeriesPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedAutosave,
    ::testing::Values(
        DamagedCase{"CutOff", [](const QByteArray& good) { return good.left(good.size() / 2); }},
        DamagedCase{"NotJson", [](const QByteArray&) { return QByteArray("Messreihe\n"); }},
        DamagedCase{"AnotherProgramsFile",
                    [](const QByteArray&) { return QByteArray(R"({"format":"x","version":1})"); }},
        DamagedCase{"NoJump",
                    [](const QByteArray&) {
                        return QByteArray(R"({"format":"velquor-series","version":1,"jumps":[]})");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// A data folder that cannot take the file: the program ends all the same, and says nothing
// to the user.
TEST_F(SeriesAutosave, AFolderThatCannotBeWrittenDoesNotHoldTheQuit) {
    const QString folder = run::KeptSeriesFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder); // a file where the folder would be made
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RunSome();
    {
        const DialogWatch watch;
        Click("quit");
        QApplication::processEvents();
        EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(u", ").toStdString();
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(AutosaveExists());
    EXPECT_TRUE(QFile::remove(folder));
}

// ---- The offer's text ----------------------------------------------------------------------

struct DetailCase {
    const char* name;
    Lang lang;
    std::size_t rows;
    const char* expected;
};

class OfferDetail : public ::testing::TestWithParam<DetailCase> {};

TEST_P(OfferDetail, NamesTheJumpsAndWhenTheyWereKept) {
    const velquor::testing::ScopedLanguage language(GetParam().lang);
    const QDateTime written(QDate(2026, 12, 13), QTime(11, 20));
    EXPECT_EQ(ui::SeriesOffer::Detail(GetParam().rows, written).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, OfferDetail,
    ::testing::Values(
        DetailCase{"GermanTwelve", Lang::German, 12, "12 Sprünge vom 13.12.2026, 11:20"},
        DetailCase{"GermanOne", Lang::German, 1, "1 Sprung vom 13.12.2026, 11:20"},
        DetailCase{"GermanMost", Lang::German, 10'000, "10.000 Sprünge vom 13.12.2026, 11:20"},
        DetailCase{"EnglishTwelve", Lang::English, 12, "12 jumps from 13 December 2026, 11:20"},
        DetailCase{"EnglishOne", Lang::English, 1, "1 jump from 13 December 2026, 11:20"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
