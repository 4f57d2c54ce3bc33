/*
 * Mounts a 64 KiB tmpfs over a temporary folder and fills it with one file, so that writing there
 * fails for want of room. The destructor detaches the mount again, and Left lists what else was
 * written beside the filler.
 */
#include "FullDisk.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace velquor::testing {

namespace {

const QString Filler = QStringLiteral("filler");

} // namespace

FullDisk::FullDisk() {
    const QByteArray path = QFile::encodeName(folder_.path());
    if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=64k") != 0) {
        // The reason comes from errno; mounted_ stays false, so Mounted() tells the test to skip.
        why_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
    // Filled to the last byte, a block at a time and then byte by byte.
    QFile filler(FilePath(Filler));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    // Stops at the first short or failed 4096-byte write; the byte loop then takes up the
    // remainder.
    while (filler.write(block) == block.size()) {
    }
    while (filler.write("x", 1) == 1) {
    }
}

FullDisk::~FullDisk() {
    if (mounted_)
        ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
}

QStringList FullDisk::Left() const {
    QStringList names =
        QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(Filler);
    return names;
}

} // namespace velquor::testing
