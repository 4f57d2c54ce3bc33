#pragma once
// The table of runs "Messreihe" as a model for a table view: one row per jump the recorder
// holds, newest first. It grows with the recorder one row at a time, so a landing during a
// run costs the same with ten rows as with ten thousand: the new jump is inserted at the
// top, jumps taken back leave from the top, and the view redraws only what it shows.

#include "run/JumpRecorder.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QStringList>

namespace velquor::ui {

// A heading of the table on at most three lines, as few as make its longest line shortest
// (counted in characters): broken at blanks and after hyphens within a word.
QString WrappedHeading(const QString& heading);

class JumpTableModel : public QAbstractTableModel {
  public:
    explicit JumpTableModel(const run::JumpRecorder& recorder, QObject* parent = nullptr);

    // Takes over the recorder's change: call after each one (its changed()). A number
    // taken back is given again to the next jump, so two changes must not be taken over
    // as one.
    void Update();

    // The jump a row shows, or nothing.
    const run::JumpRecord* RecordAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    int Rows() const { return newest_ - oldest_ + 1; }
    void RemoveNewest(int count);
    void RemoveOldest(int count);

    const run::JumpRecorder& recorder_;
    const QStringList header_;
    const QLocale locale_;
    // The numbers of the oldest and the newest jump shown; no rows while newest_ < oldest_.
    int oldest_ = 1;
    int newest_ = 0;
};

} // namespace velquor::ui
