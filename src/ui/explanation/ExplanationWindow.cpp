/*
 * Shows the explanation page as HTML in a text browser, with a print and a close button below it.
 * The page is rebuilt from the current slider positions whenever the settings report a moved
 * slider and whenever the window is shown; while it is hidden, rebuilding waits for the showing. A
 * clicked link is turned into a study request through StudyLinkOf, and printing goes through
 * PrintReporting.
 */
#include "ui/explanation/ExplanationWindow.h"

#include "ui/kit/Accessibility.h"

#include "ui/explanation/Explanation.h"
#include "ui/kit/FocusStyle.h"
#include "ui/kit/PrintReporting.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace velquor::ui {

namespace {

// Points, not pixels: the page's text follows the screen's scale and density.
constexpr double PagePointSize = 11;
constexpr QSize DefaultSize(720, 640);

} // namespace

ExplanationWindow::ExplanationWindow(const run::CurrentSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    InstallFocusStyle();
    setObjectName(QStringLiteral("ExplanationWindow"));
    setWindowTitle(Explanation::tr("Erklärung"));

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("explanationText"));
    browser_->setAccessibleName(Explanation::tr("Erklärung der fünf Sprünge"));
    // The links ask for the study (studyRequested), never open as documents of their own.
    browser_->setOpenLinks(false);
    // Links can be reached with Tab and followed from the keyboard, not only with the mouse.
    browser_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::LinksAccessibleByKeyboard);
    // Words whole: a narrow table column would otherwise break "Schraubenfeder" anywhere.
    browser_->setWordWrapMode(QTextOption::WordWrap);
    QFont font = browser_->font();
    font.setPointSizeF(PagePointSize);
    browser_->setFont(font);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { FollowLink(url); });

    print_ = new QPushButton(Explanation::tr("Drucken…"));
    print_->setObjectName(QStringLiteral("explanationPrint"));
    print_->setAccessibleName(Explanation::tr("Erklärung drucken"));
    connect(print_, &QPushButton::clicked, this, [this] { AskAndPrint(); });
    close_ = new QPushButton(Explanation::tr("Schließen"));
    close_->setObjectName(QStringLiteral("explanationClose"));
    close_->setAccessibleName(Explanation::tr("Erklärung schließen"));
    connect(close_, &QPushButton::clicked, this, [this] { close(); });
    for (QPushButton* button : {print_, close_}) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);
    setTabOrder(browser_, print_);
    setTabOrder(print_, close_);

    QSize size = DefaultSize;
    // The parent's screen is used if there is a parent, otherwise the window's own; with no screen
    // the default stays. For example, 720×640 on an available area of 1366×600 becomes 720×600.
    if (const QScreen* screen = parent ? parent->screen() : this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
    // Marks the window so the accessibility factory reports it as a window named by its title.
    ShowAsCompanionWindow(*this);
    // The first Refresh runs while the window is still hidden, but html_ is empty then, so the
    // page is filled rather than skipped.
    Refresh();
    connect(&settings_, &run::CurrentSettings::positionChanged, this, &ExplanationWindow::Refresh);
}

void ExplanationWindow::Refresh() {
    // A hidden window is brought up to date when it is shown: a slider dragged meanwhile
    // costs nothing here.
    if (!isVisible() && !html_.isEmpty())
        return;
    html_ = ExplanationHtml(settings_.positions(), QLocale());
    QScrollBar* bar = browser_->verticalScrollBar();
    // setHtml can move the scroll position, so the old value is saved first. It is clamped to the
    // new maximum in case the new page is shorter.
    const int at = bar->value();
    browser_->setHtml(html_);
    bar->setValue(std::min(at, bar->maximum()));
}

bool ExplanationWindow::Print(QPrinter& printer) {
    return PrintReporting(this, printer, [this](QPrinter& pages) {
        // An invalid printer returns false before anything is printed.
        if (!pages.isValid())
            return false;
        browser_->document()->print(&pages);
        return pages.printerState() != QPrinter::Error;
    });
}

void ExplanationWindow::showEvent(QShowEvent* event) {
    // The page is brought up to date before the base class shows it.
    Refresh();
    QWidget::showEvent(event);
}

// Escape closes the window, as it closes a dialog.
void ExplanationWindow::keyPressEvent(QKeyEvent* event) {
    // Only Escape with no modifier closes the window; Shift+Escape and other keys go on to
    // QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ExplanationWindow::FollowLink(const QUrl& url) {
    const std::optional<StudyLink> link = StudyLinkOf(url);
    // A URL that is not a study link is ignored.
    if (link)
        emit studyRequested(link->kind, link->setting);
}

void ExplanationWindow::AskAndPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(Explanation::tr("Erklärung drucken"));
    // A cancelled dialog prints nothing, and Print's result is not used here.
    if (dialog.exec() == QDialog::Accepted)
        Print(printer);
}

} // namespace velquor::ui
