#pragma once
// "Letzte Messreihe wiederherstellen?": the offer, once at a start, of the rows that the last
// sessions (one program or several) ended with unsaved. A small window of its own over the main
// window that blocks nothing: the title page, which keeps the keyboard and the screen reader to
// itself while it is up, would hide a bar inside the main window from both; a window of its
// own takes the keyboard when it appears, and a screen reader reads it as a dialog.
//
// "Wiederherstellen" hands the rows on; "Verwerfen" discards them; closing it (Escape, the
// window's close button) only puts the offer away.

#include "run/JumpRecorder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace velquor::ui {

class SeriesOffer : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(SeriesOffer)

  public:
    // `rows` jumps, written at `written`. `restore` takes them and says whether it did (it
    // may refuse during a run: then the offer stays); `discard` drops them. Either answer
    // closes the offer, which then deletes itself.
    SeriesOffer(QWidget* parent, std::size_t rows, const QDateTime& written,
                std::function<bool()> restore, std::function<void()> discard);

    // "12 Sprünge vom 13.12.2026, 11:20", in the program's language.
    static QString Detail(std::size_t rows, const QDateTime& written);

    QPushButton* restoreButton() const { return restore_; }
    QPushButton* discardButton() const { return discard_; }
    QLabel* detail() const { return detail_; }

  private:
    QLabel* detail_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* discard_ = nullptr;
};

} // namespace velquor::ui
