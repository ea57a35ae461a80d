/*
 * Splits a skin's settings text into groups and values, carrying the current group from line to
 * line. Files and byte arrays go through the same parser, and lookups rebuild the joined key it
 * stored.
 */
#include "skin/SkinSettings.h"

#include <QFile>

SkinSettings SkinSettings::parse(const QByteArray &text)
{
    SkinSettings settings;
    QString group;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            // A header that comes again reopens its group: the name is listed once, and later keys
            // join the earlier ones.
            if (!settings.groups_.contains(group))
                settings.groups_.append(group);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A key outside any group, or a line without "=", sets nothing.
        if (group.isEmpty() || equals <= 0)
            continue;
        // Only the first "=" separates, so "A=b=c" stores "b=c"; a key repeated in its group keeps
        // the last value.
        settings.values_.insert(group + QLatin1Char('/') + line.left(equals).trimmed(),
                                line.mid(equals + 1).trimmed());
    }
    return settings;
}

SkinSettings SkinSettings::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

QString SkinSettings::value(const QString &group, const QString &key) const
{
    return values_.value(group + QLatin1Char('/') + key);
}
