/*
 * Presents the recorder's jumps as table rows, newest first, and wraps the table's headings. The
 * model keeps only the range of jump numbers it shows (oldest_ to newest_). Update compares that
 * range with the numbers of the recorder's first and last records and turns the difference into
 * row removals at the top or bottom and insertions at the top. Each cell then asks the recorder
 * for the jump numbered newest_ − row and lets the shared jump-table helpers format it.
 */
#include "ui/diagram/JumpTableModel.h"

#include "ui/kit/JumpTable.h"

#include <algorithm>
#include <vector>

namespace velquor::ui {

// The headings are much wider than the numbers under them: on one line they would push
// the Moon's columns out of sight.
QString WrappedHeading(const QString& heading) {
    // Where a line may end: before a blank (which goes) or after a hyphen within a word.
    struct Break {
        // end is where one line stops and next is where the following line starts. A blank sits
        // between them and is dropped. After a hyphen both are equal, so the hyphen stays at the
        // end of the first line.
        qsizetype end, next;
    };
    std::vector<Break> breaks;
    // Skips the first and last character, so no break ever leaves an empty first or last line.
    for (qsizetype i = 1; i + 1 < heading.size(); ++i) {
        if (heading[i] == u' ')
            breaks.push_back({i, i + 1});
        else if (heading[i] == u'-' && heading[i - 1].isLetter() && heading[i + 1].isLetter())
            breaks.push_back({i + 1, i + 1});
    }
    // Walks the chosen breaks in order and returns the length of the longest resulting line, the
    // tail after the last break included.
    const auto longestLine = [&](std::initializer_list<const Break*> chosen) {
        qsizetype from = 0, longest = 0;
        for (const Break* b : chosen) {
            longest = std::max(longest, b->end - from);
            from = b->next;
        }
        return std::max(longest, heading.size() - from);
    };
    // The fewest lines that make the longest line shortest, at most three.
    std::pair<const Break*, const Break*> best{nullptr, nullptr};
    // Starting from the unbroken length means a heading stays on one line unless some break makes
    // its longest line shorter. The strict comparison keeps the earlier candidate on a tie.
    // Example: "ab cd" has one break {2, 3}, its longest line is max(2, 5 − 3) = 2 < 5, and it
    // becomes "ab\ncd".
    qsizetype bestLongest = heading.size();
    for (const Break& first : breaks) {
        if (const qsizetype longest = longestLine({&first}); longest < bestLongest) {
            best = {&first, nullptr};
            bestLongest = longest;
        }
        for (const Break& second : breaks)
            if (second.end > first.next)
                if (const qsizetype longest = longestLine({&first, &second});
                    longest < bestLongest) {
                    best = {&first, &second};
                    bestLongest = longest;
                }
    }
    QString wrapped;
    qsizetype from = 0;
    // A null member of the pair is an unused break: it gives two lines, or one when neither is
    // set.
    for (const Break* b : {best.first, best.second})
        if (b != nullptr) {
            wrapped += heading.mid(from, b->end - from) + u'\n';
            from = b->next;
        }
    return wrapped + heading.mid(from);
}

JumpTableModel::JumpTableModel(const run::JumpRecorder& recorder, QObject* parent)
    : QAbstractTableModel(parent), recorder_(recorder), header_(JumpTableHeader()) {
    // Fills the rows the recorder already holds, through the same insertion path as later changes.
    Update();
}

void JumpTableModel::RemoveNewest(int count) {
    // The newest jumps occupy rows 0 to count − 1. Shrinking newest_ between the begin and end
    // calls lets the view drop exactly those rows.
    beginRemoveRows({}, 0, count - 1);
    newest_ -= count;
    endRemoveRows();
}

void JumpTableModel::RemoveOldest(int count) {
    // The oldest jumps are the bottom rows, so raising oldest_ removes them from the end.
    beginRemoveRows({}, Rows() - count, Rows() - 1);
    oldest_ += count;
    endRemoveRows();
}

void JumpTableModel::Update() {
    const run::JumpRecords& records = recorder_.Records();
    if (records.empty()) {
        // Removing every row leaves newest_ = oldest_ − 1, so Rows() is 0.
        if (Rows() > 0)
            RemoveNewest(Rows());
        return;
    }
    const int oldest = records.front().number;
    const int newest = records.back().number;
    // The recorder's newest number fell below the shown one: those jumps were taken back. At most
    // the shown rows are removed.
    if (newest_ > newest && Rows() > 0) // taken back
        RemoveNewest(std::min(newest_ - newest, Rows()));
    // The recorder's oldest number rose: jumps were dropped at the old end.
    if (oldest > oldest_ && Rows() > 0) // dropped
        RemoveOldest(std::min(oldest - oldest_, Rows()));
    // With no rows left, the range restarts just before the recorder's oldest jump, so the
    // insertion below brings in all its records. Example: an empty model with 5 to 8 recorded gets
    // oldest_ = 5 and newest_ = 4, then rows 0 to 3 and newest_ = 8.
    if (Rows() == 0) {
        oldest_ = oldest;
        newest_ = oldest - 1;
    }
    if (newest > newest_) {
        // New jumps go in at the top, one row per new number. With newest_ = 8 and a newest record
        // of 9, only row 0 is inserted.
        beginInsertRows({}, 0, newest - newest_ - 1);
        newest_ = newest;
        endInsertRows();
    }
}

const run::JumpRecord* JumpTableModel::RecordAt(int row) const {
    if (row < 0 || row >= Rows())
        return nullptr;
    // Row 0 is the newest jump. The recorder's Find answers for a number it does not hold, which
    // this returns unchanged.
    return recorder_.Find(newest_ - row);
}

int JumpTableModel::rowCount(const QModelIndex& parent) const {
    // A range with newest_ below oldest_ − 1 would give a negative count, so it is reported as
    // zero rows.
    return parent.isValid() ? 0 : std::max(0, Rows());
}

int JumpTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(header_.size());
}

QVariant JumpTableModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row −1 and finds no record, so it gets an empty value for every role.
    const run::JumpRecord* record = RecordAt(index.row());
    if (record == nullptr)
        return {};
    if (role == Qt::DisplayRole)
        return JumpTableCell(*record, index.column(), locale_);
    // Number columns are right-aligned so their digits line up.
    if (role == Qt::TextAlignmentRole && IsNumberColumn(index.column()))
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    // A tooltip is only returned when the helper has one for this cell. Otherwise the cell has
    // none.
    if (role == Qt::ToolTipRole)
        if (const QString tip = JumpTableCellToolTip(*record, index.column()); !tip.isEmpty())
            return tip;
    return {};
}

QVariant JumpTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range check keeps header_ from being indexed outside its headings.
    const bool heading = orientation == Qt::Horizontal && section >= 0 && section < header_.size();
    if (heading && role == Qt::DisplayRole)
        return WrappedHeading(header_[section]);
    if (heading && role == Qt::AccessibleTextRole) // read as one
        return header_[section];
    // Tooltips are asked for any horizontal section. An empty answer falls through to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
        if (const QString tip = JumpTableHeaderToolTip(section); !tip.isEmpty())
            return tip;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace velquor::ui
