/*
 * Holds two fixed wallet lists and turns wallets into message-box text. The developers' notice
 * passes each wallet through groupedWallet(), while the author's puts a sentence first and leaves
 * the wallets ungrouped. Both join their lines with the same break, so no break follows the last
 * line.
 */
#include "launcher/DonationNotices.h"

namespace {

// Message boxes start a new line at a carriage return alone.
constexpr QChar lineBreak = QLatin1Char('\r');

} // namespace

const QStringList &DonationNotices::developersWallets()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList wallets{QStringLiteral("R418205736291"),
                                     QStringLiteral("Z306719482650"),
                                     QStringLiteral("U952083147726")};
    return wallets;
}

const QStringList &DonationNotices::authorWallets()
{
    static const QStringList wallets{QStringLiteral("R287419630548"),
                                     QStringLiteral("Z174630295817")};
    return wallets;
}

QString DonationNotices::groupedWallet(const QString &wallet)
{
    QString grouped = wallet.left(1);
    const QString digits = wallet.mid(1);
    // mid() stops at the end of the string, so a count not divisible by three leaves a short last
    // group: "R12345" becomes "R 123 45".
    for (qsizetype i = 0; i < digits.size(); i += 3)
        grouped += QLatin1Char(' ') + digits.mid(i, 3);
    return grouped;
}

QString DonationNotices::developersNotice(const QStringList &wallets)
{
    QStringList lines;
    for (const QString &wallet : wallets)
        lines << groupedWallet(wallet);
    return lines.join(lineBreak);
}

QString DonationNotices::authorNotice(const QStringList &wallets)
{
    QStringList lines{
        QStringLiteral("Сказать спасибо Автору программы можно переведя деньги на его реквизиты.")};
    lines << wallets;
    return lines.join(lineBreak);
}
