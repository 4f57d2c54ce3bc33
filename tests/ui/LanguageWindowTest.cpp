// The window in each language it speaks, at the scale this suite is built for: every text
// fits the control it stands in (the English ones in the German geometry), and in English
// no German text is left.
#include "Locale.h"
#include "WindowFixture.h"

#include "TestApp.h"
#include "ui/diagram/DiagramWindow.h"
#include "ui/stage/TitlePicture.h"
#include "ui/study/StudyWindow.h"
#include "ui/window/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <map>
#include <memory>

#ifndef VELQUOR_TEST_SCALE
#define VELQUOR_TEST_SCALE 1
#endif

namespace {

using velquor::testing::Lang;
using velquor::testing::LocalisedWindow;
using velquor::testing::NameOf;

std::string Describe(const QWidget* w) {
    return w->objectName().toStdString() + " \"" +
           (qobject_cast<const QAbstractButton*>(w)
                ? static_cast<const QAbstractButton*>(w)->text().toStdString()
                : std::string()) +
           "\"";
}

// Every shown push button's text in the room its style leaves inside it.
void ExpectButtonTextsFit(const QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        SCOPED_TRACE(Describe(button));
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics(button->font());
        EXPECT_LE(metrics.horizontalAdvance(button->text()), room.width());
        EXPECT_LE(metrics.tightBoundingRect(button->text()).height(), room.height());
    }
}

// Brings every part of the window that carries text into view: the info panels, the
// hint, the notes under the take-off speed and the joint start, and the bar under the
// layout with a paused run's "Weiter".
class EveryText : public LocalisedWindow, public ::testing::WithParamInterface<Lang> {
  protected:
    void SetUp() override { StartUnder(GetParam()); }

    void ShowEveryPart() {
        EnterSimulation();
        for (const char* info :
             {"earthInfo", "moonInfo", "springInfo", "counterweightInfo", "ropeInfo"})
            Click(info);
        Click("openHint");
        auto* speed = Control<QLineEdit>("takeOffSpeedField");
        speed->setFocus();
        speed->selectAll();
        QTest::keyClicks(speed, QStringLiteral("5"));
        QTest::keyClick(speed, Qt::Key_Return);
        for (const char* box : {"earthJointStartBox", "moonJointStartBox"})
            Control<QCheckBox>(box)->setChecked(false);
        Click("jointStart");
        QCoreApplication::processEvents();
    }
};

TEST_P(EveryText, FitsItsControl) {
    ShowEveryPart();
    ASSERT_TRUE(Control("takeOffSpeedNote")->isVisible());
    ASSERT_TRUE(Control("jointStartNote")->isVisible());
    ExpectButtonTextsFit(*form);
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->objectName().isEmpty())
            continue;
        SCOPED_TRACE(label->objectName().toStdString() + " \"" + label->text().toStdString() +
                     "\"");
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect inked =
            label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
        EXPECT_TRUE(label->contentsRect().contains(inked))
            << "needs " << inked.width() << "x" << inked.height() << " in "
            << label->contentsRect().width() << "x" << label->contentsRect().height();
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()));
    }
    for (QCheckBox* box : form->findChildren<QCheckBox*>()) {
        if (!box->isVisible() || box->text().isEmpty())
            continue;
        SCOPED_TRACE(Describe(box));
        EXPECT_LE(box->sizeHint().width(), box->width());
    }
    for (QComboBox* choice : form->findChildren<QComboBox*>()) {
        SCOPED_TRACE(choice->objectName().toStdString());
        const QFontMetrics metrics(choice->font());
        for (int i = 0; i < choice->count(); ++i)
            EXPECT_LE(metrics.horizontalAdvance(choice->itemText(i)),
                      choice->view()->viewport()->width());
        EXPECT_GE(choice->width(), choice->minimumSizeHint().width());
    }
    // The hint wraps at its width: all of it must stand inside its box.
    auto* hint = Control<QPlainTextEdit>("hintText");
    (void)Grab(); // lays the text out as it is painted
    const QTextDocument* document = hint->document();
    qreal height = 2 * document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        height += document->documentLayout()->blockBoundingRect(block).height();
    EXPECT_LE(height, hint->viewport()->height()) << "the hint's last line is cut off";
}

// The diagram's and the study's buttons at the tightest sizes they take: the diagram
// docked in the least room the window keeps for it and floating at its smallest, the study
// at its smallest.
TEST_P(EveryText, FitsItsButtonInTheDiagramAndTheStudy) {
    form->setGeometry(0, 0, velquor::ui::MainWindow::LayoutBesideDockedDiagram().width(), 1000);
    EnterSimulation();
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    velquor::ui::DiagramWindow* diagram = form->diagram();
    ASSERT_NE(diagram, nullptr);
    ASSERT_FALSE(diagram->isWindow());
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("docked");
        ExpectButtonTextsFit(*diagram);
    }
    QTest::mouseClick(velquor::testing::Find<QPushButton>(*diagram, "diagramDock"), Qt::LeftButton);
    ASSERT_TRUE(diagram->isWindow());
    diagram->resize(diagram->minimumSize());
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("floating, at its smallest");
        ExpectButtonTextsFit(*diagram);
    }
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    QWidget* study = form->study();
    ASSERT_NE(study, nullptr);
    study->resize(study->minimumSize());
    QCoreApplication::processEvents();
    SCOPED_TRACE("study, at its smallest");
    ExpectButtonTextsFit(*study);
}

// The title page draws its texts itself, shrinking them down to a legible floor: in no
// language may a text still need more room than it has.
TEST_P(EveryText, FitsTheTitlePicture) {
    for (const velquor::ui::TitleText& t : velquor::ui::LayoutTitlePicture().texts) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_TRUE(t.place.contains(t.needed));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryText, ::testing::Values(Lang::German, Lang::English),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Every text a control shows or tells a screen reader, by control and kind.
using Texts = std::map<std::string, QString>;

Texts TextsOf(const QWidget& window) {
    Texts texts;
    const auto add = [&texts](const QWidget* w, const char* kind, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts[w->objectName().toStdString() + " " + kind] = text;
    };
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            add(w, "text", button->text());
        if (const auto* label = qobject_cast<const QLabel*>(w))
            add(w, "text", label->text());
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
            add(w, "text", memo->toPlainText());
        if (const auto* field = qobject_cast<const QLineEdit*>(w))
            add(w, "text", field->text());
        if (const auto* choice = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < choice->count(); ++i)
                add(w, ("item " + std::to_string(i)).c_str(), choice->itemText(i));
        add(w, "tooltip", w->toolTip());
        add(w, "name", w->accessibleName());
        add(w, "description", w->accessibleDescription());
    }
    add(&window, "title", window.windowTitle());
    int action = 0;
    for (const QAction* a : window.findChildren<QAction*>())
        if (!a->text().isEmpty())
            texts["action " + std::to_string(action++)] = a->text();
    return texts;
}

// Texts that read the same in both languages: names, symbols, numbers with a unit.
bool SameInEnglish(const QString& german) {
    static const QStringList same = {QStringLiteral("Info"), QStringLiteral("Pause"),
                                     QStringLiteral("Simulator"), QStringLiteral("Start")};
    if (same.contains(german) || german.startsWith(QStringLiteral("Velquor")))
        return true;
    // "X", "i", "s", "m", "in N/m", "2,4", "t = 0,00 s", "120 kg": no German word in it.
    static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß]{3,}"));
    QString rest = german;
    for (const char* unit : {"N/m", "m/s", "kg"})
        rest.remove(QLatin1String(unit));
    return !word.match(rest).hasMatch() || rest.trimmed() == QStringLiteral("in");
}

class Bilingual : public ::testing::Test {
  protected:
    // The texts of a window in `lang` as it opens.
    static Texts TextsIn(Lang lang) {
        const velquor::testing::ScopedLanguage language(lang);
        velquor::run::Model model(qApp->devicePixelRatio());
        velquor::ui::MainWindow window(model);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return TextsOf(window);
    }
};

TEST_F(Bilingual, EnglishLeavesNoGermanText) {
    const Texts german = TextsIn(Lang::German);
    const Texts english = TextsIn(Lang::English);
    ASSERT_EQ(german.size(), english.size());
    int compared = 0;
    for (const auto& [where, text] : german) {
        if (SameInEnglish(text))
            continue;
        ++compared;
        ASSERT_TRUE(english.count(where)) << where;
        EXPECT_NE(english.at(where), text) << where << " stays German: " << text.toStdString();
    }
    EXPECT_GT(compared, 0);
}

} // namespace

int main(int argc, char** argv) {
    constexpr int Scale = VELQUOR_TEST_SCALE;
    return velquor::testing::RunAllTests(argc, argv, {1280 * Scale, 1024 * Scale, double(Scale)});
}
