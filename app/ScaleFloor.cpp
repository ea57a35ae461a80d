/*
 * Rewrites Qt's scale variables in the process environment, entry by entry, and reports each
 * variable it changed.
 */
#include "app/ScaleFloor.h"

#include <QList>
#include <QString>

#include <cstdio>

namespace {

QByteArray raisedFactor(const QByteArray &factor)
{
    bool number = false;
    const double value = factor.trimmed().toDouble(&number);
    // Zero, negative and non-numeric text comes back untouched, as does 1 or more, so "1.50" keeps
    // its spelling.
    return number && value > 0 && value < 1 ? QByteArray("1") : factor;
}

void raise(const char *variable)
{
    const QByteArray asked = qgetenv(variable);
    const QByteArray used = ScaleFloor::raised(asked);
    // An unset variable reads as empty and stays empty, so it is neither set nor reported.
    if (used == asked)
        return;
    qputenv(variable, used);
    const QString line = QStringLiteral("cms-tovix: масштаб %1=%2 меньше 1, при нём окна "
                                        "не прорисовываются; взят %1=%3\n")
                             .arg(QString::fromLatin1(variable), QString::fromLocal8Bit(asked),
                                  QString::fromLocal8Bit(used));
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

} // namespace

void ScaleFloor::apply()
{
    raise("QT_SCALE_FACTOR");
    raise("QT_SCREEN_SCALE_FACTORS");
}

QByteArray ScaleFloor::raised(QByteArrayView factors)
{
    QList<QByteArray> entries = factors.toByteArray().split(';');
    for (QByteArray &entry : entries) {
        // Only the part after "=" is a factor: "DP-1=0.5;2" becomes "DP-1=1;2".
        const qsizetype equals = entry.indexOf('=');
        if (equals < 0)
            entry = raisedFactor(entry);
        else
            entry = entry.left(equals + 1) + raisedFactor(entry.mid(equals + 1));
    }
    return entries.join(';');
}
