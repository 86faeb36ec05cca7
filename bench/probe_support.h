#pragma once

// What the benchmarks' probe processes share: a fresh home folder for each run (no stored master,
// language or lease) and the probe's own memory figures.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace qorva::bench {

// Points `env`'s home and XDG folders into `home`, made empty, with a private runtime folder.
inline void useFreshHome(const QTemporaryDir& home, QProcessEnvironment& env) {
    for (const char* sub : {"runtime", "config", "data", "cache"})
        QDir(home.path()).mkpath(QString::fromLatin1(sub));
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
}

// A field of this process's /proc status in kB ("VmHWM:", the peak; "VmRSS:", now); 0 when unread.
inline long statusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

} // namespace qorva::bench
