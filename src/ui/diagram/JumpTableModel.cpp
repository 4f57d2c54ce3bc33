#include "ui/diagram/JumpTableModel.h"

#include "ui/kit/JumpTable.h"

#include <algorithm>

namespace velquor::ui {

JumpTableModel::JumpTableModel(const run::JumpRecorder& recorder, QObject* parent)
    : QAbstractTableModel(parent), recorder_(recorder), header_(JumpTableHeader()) {
    Update();
}

void JumpTableModel::RemoveNewest(int count) {
    beginRemoveRows({}, 0, count - 1);
    newest_ -= count;
    endRemoveRows();
}

void JumpTableModel::RemoveOldest(int count) {
    beginRemoveRows({}, Rows() - count, Rows() - 1);
    oldest_ += count;
    endRemoveRows();
}

void JumpTableModel::Update() {
    const run::JumpRecords& records = recorder_.Records();
    if (records.empty()) {
        if (Rows() > 0)
            RemoveNewest(Rows());
        return;
    }
    const int oldest = records.front().number;
    const int newest = records.back().number;
    if (newest_ > newest && Rows() > 0) // taken back
        RemoveNewest(std::min(newest_ - newest, Rows()));
    if (oldest > oldest_ && Rows() > 0) // dropped
        RemoveOldest(std::min(oldest - oldest_, Rows()));
    if (Rows() == 0) {
        oldest_ = oldest;
        newest_ = oldest - 1;
    }
    if (newest > newest_) {
        beginInsertRows({}, 0, newest - newest_ - 1);
        newest_ = newest;
        endInsertRows();
    }
}

const run::JumpRecord* JumpTableModel::RecordAt(int row) const {
    if (row < 0 || row >= Rows())
        return nullptr;
    return recorder_.Find(newest_ - row);
}

int JumpTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(0, Rows());
}

int JumpTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(header_.size());
}

QVariant JumpTableModel::data(const QModelIndex& index, int role) const {
    const run::JumpRecord* record = RecordAt(index.row());
    if (record == nullptr)
        return {};
    if (role == Qt::DisplayRole)
        return JumpTableCell(*record, index.column(), locale_);
    if (role == Qt::TextAlignmentRole && IsNumberColumn(index.column()))
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::ToolTipRole)
        if (const QString tip = JumpTableCellToolTip(*record, index.column()); !tip.isEmpty())
            return tip;
    return {};
}

QVariant JumpTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < header_.size())
        return header_[section];
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
        if (const QString tip = JumpTableHeaderToolTip(section); !tip.isEmpty())
            return tip;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace velquor::ui
