#pragma once
// A folder on a file system with no room left: a small tmpfs mounted for the test and
// filled up. Mounting needs the right to (root, as in the project's CI); where it is
// missing, Mounted() is false and the test skips.

#include <QString>
#include <QTemporaryDir>

namespace velquor::testing {

class FullDisk {
  public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool Mounted() const { return mounted_; }
    // Why it could not be mounted.
    const QString& Why() const { return why_; }
    // A path in the full folder.
    QString FilePath(const QString& name) const { return folder_.filePath(name); }
    // The names in the folder but the file that fills it.
    QStringList Left() const;

  private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};

} // namespace velquor::testing
