#pragma once

#include <QString>
#include <QStringList>

// Where donations can be sent: the wallets supplied with the launcher, one
// letter and twelve digits each, and the notice texts built from them.
class DonationNotices
{
public:
    static const QStringList &developersWallets();
    static const QStringList &authorWallets();

    // One line per developers' wallet, the digits in groups of three.
    static QString developersNotice(const QStringList &wallets = developersWallets());

    // The thank-you sentence, then the author's R and Z wallets as they are.
    static QString authorNotice(const QStringList &wallets = authorWallets());

    // "R123456789012" becomes "R 123 456 789 012".
    static QString groupedWallet(const QString &wallet);
};
