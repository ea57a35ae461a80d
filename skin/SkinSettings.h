#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The settings file of a skin, "skin.ini": groups in square brackets, then
// "Key=Value" lines; lines starting with ";" or "#" are comments. Values are
// plain text, with surrounding blanks removed. Read in one pass, as the
// program reads it at every start.
class SkinSettings
{
public:
    static SkinSettings parse(const QByteArray &text);
    // Empty settings when the file cannot be read.
    static SkinSettings read(const QString &path);

    bool isEmpty() const { return values_.isEmpty(); }

    // The groups in the order they first appear.
    QStringList groups() const { return groups_; }
    bool hasGroup(const QString &group) const { return groups_.contains(group); }

    // The value of `key` in `group`; a null string when it is not set.
    QString value(const QString &group, const QString &key) const;

private:
    QStringList groups_;
    QHash<QString, QString> values_; // "group/key" -> value
};
