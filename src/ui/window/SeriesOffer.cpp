#include "ui/window/SeriesOffer.h"

#include "ui/kit/Layout.h"
#include "ui/kit/LayoutKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace velquor::ui {

SeriesOffer::SeriesOffer(QWidget* parent, std::size_t rows, const QDateTime& written,
                         std::function<bool()> restore, std::function<void()> discard)
    : QDialog(parent) {
    setObjectName(QStringLiteral("restoreSeriesOffer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(tr("Messreihe wiederherstellen"));

    setFont(LayoutFont(13));
    auto* question = Named(new QLabel(tr("Letzte Messreihe wiederherstellen?"), this),
                           QStringLiteral("restoreSeriesQuestion"));
    question->setFont(LayoutFont(15, true));
    detail_ = Named(new QLabel(Detail(rows, written), this), QStringLiteral("restoreSeriesDetail"));
    auto* note = new QLabel(
        tr("Sie wurde beim Beenden nicht gespeichert. Gefragt wird nur dieses eine Mal."), this);
    note->setWordWrap(true);

    restore_ =
        Named(new QPushButton(tr("Wiederherstellen"), this), QStringLiteral("restoreSeries"));
    discard_ = Named(new QPushButton(tr("Verwerfen"), this), QStringLiteral("discardSeries"));
    restore_->setDefault(true);
    // What the buttons act on, for a screen reader that reads a button alone.
    const QString about = question->text() + u' ' + detail_->text();
    setAccessibleName(windowTitle());
    setAccessibleDescription(about);
    restore_->setAccessibleDescription(about);
    discard_->setAccessibleDescription(about);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restore_);
    buttons->addWidget(discard_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addWidget(detail_);
    layout->addWidget(note);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(restore_, &QPushButton::clicked, this, [this, restore = std::move(restore)] {
        if (restore())
            close();
    });
    connect(discard_, &QPushButton::clicked, this, [this, discard = std::move(discard)] {
        discard();
        close();
    });
    // Answered, the offer hands the keys back to the window it was made over: that
    // window's shortcuts (Ctrl+D) act only while it is the active one, and neither a window
    // manager nor the lack of one need make it so again.
    connect(this, &QDialog::finished, parent, [parent] { parent->activateWindow(); });
}

QString SeriesOffer::Detail(std::size_t rows, const QDateTime& written) {
    const QString when = QLocale().toString(written, tr("dd.MM.yyyy, HH:mm"));
    if (rows == 1)
        return tr("1 Sprung vom %1").arg(when);
    return tr("%1 Sprünge vom %2").arg(QLocale().toString(static_cast<qulonglong>(rows)), when);
}

} // namespace velquor::ui
