#include "app/SessionBusName.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

constexpr char applicationId[] = TOVIX_APP_ID;
// The bus allows names of up to 255 characters.
constexpr int longestBusName = 255;

bool isAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Letters and digits as they are; every other byte as `_` and two hex digits.
QString escaped(const QString &text)
{
    QString out;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if (isAsciiLetterOrDigit(c))
            out += QLatin1Char(char(c));
        else
            out += QStringLiteral("_%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    }
    return out;
}

bool isDecimal(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The host and the number of an X display, or false when it is not of the
// form [host]:number[.screen]; the local server's host is empty.
bool parseX11Display(const QString &display, QString *host, QString *number)
{
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    QStringView rest = QStringView(display).mid(colon + 1);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        if (!isDecimal(rest.mid(dot + 1)))
            return false;
        rest = rest.left(dot);
    }
    if (!isDecimal(rest))
        return false;
    *host = display.left(colon);
    if (*host == QLatin1String("unix"))
        host->clear();
    // Leading zeros name the same display.
    qsizetype start = 0;
    while (start + 1 < rest.size() && rest.at(start) == u'0')
        ++start;
    *number = rest.mid(start).toString();
    return true;
}

// `kind`_ and the escaped text, or `kind`h_ and a hash of a text too long
// for a bus name.
QString element(const QString &kind, const QString &text)
{
    QString plain = kind + QLatin1Char('_') + escaped(text);
    if (int(sizeof applicationId) + plain.size() <= longestBusName)
        return plain;
    const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return kind + QStringLiteral("h_") + QString::fromLatin1(hash.toHex().left(32));
}

} // namespace

QString SessionBusName::displayElement(const QString &waylandDisplay, const QString &x11Display)
{
    if (!waylandDisplay.isEmpty())
        return element(QStringLiteral("wayland"), waylandDisplay);
    if (x11Display.isEmpty())
        return QStringLiteral("nodisplay");
    QString host;
    QString number;
    if (!parseX11Display(x11Display, &host, &number))
        return element(QStringLiteral("x11"), x11Display);
    if (host.isEmpty())
        return QStringLiteral("x11_") + number;
    return element(QStringLiteral("x11"), host + QLatin1Char(':') + number);
}

QString SessionBusName::forThisSession()
{
    return QLatin1String(applicationId) + QLatin1Char('.') +
           displayElement(qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("DISPLAY"));
}
