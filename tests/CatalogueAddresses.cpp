/*
 * Keeps one table of control names and page addresses and looks names up in it. The lookup walks
 * the same list that is handed out whole, so a row added there serves both. Callers of the list
 * share it by reference, while a lookup hands back bytes of its own.
 */
#include "CatalogueAddresses.h"

const QList<CatalogueAddress> &catalogueAddresses()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // good. The rows point at string literals, which need no owner. An address may occur twice, as
    // for sBitBtn11 and Image1, so it cannot be turned back into one control.
    static const QList<CatalogueAddress> addresses{
        {"sBitBtn11", "http://tovix-cms.ru"},
        {"Image1", "http://tovix-cms.ru"},
        {"sBitBtn42", "http://tovix-cms.ru/forum/last_posts/"},
        {"sBitBtn1", "http://tovix-cms.ru/forum/"},
        {"sBitBtn2", "http://tovix-cms.ru/foto/"},
        {"sBitBtn3", "http://tovix-cms.ru/loads/"},
        {"sBitBtn4", "http://tovix-cms.ru/news/"},
        {"sBitBtn5", "http://tovix-cms.ru/search/"},
        {"sBitBtn6", "http://tovix-cms.ru/stat/"},
        {"sBitBtn7", "http://tovix-cms.ru/users/"},
        {"sBitBtn8", "http://tovix-cms.ru/loads/category/5"},
        {"sBitBtn9", "http://tovix-cms.ru/loads/section/7"},
        {"sBitBtn10", "http://tovix-cms.ru/chat/"},
        {"sBitBtn15", "http://tovix-cms.ru/users/login_form/"},
        {"sBitBtn18", "http://tovix-cms.ru/users/logout/"},
        {"sBitBtn35", "http://tovix-cms.ru/users/add_form/"},
        {"sBitBtn12", "http://tovix-cms.ru/users/edit_form/"},
        {"sBitBtn14", "http://tovix-cms.ru/users/in_msg_box/"},
        {"sBitBtn41", "http://tovix-cms.ru/2/"},
        {"sBitBtn38", "http://tovix-cms.ru/news/rss/"},
        {"sBitBtn39", "http://tovix-cms.ru/stat/rss/"},
        {"sBitBtn40", "http://tovix-cms.ru/loads/rss/"},
        {"sBitBtn13", "http://tovix-cms.ru/documa/"},
        {"Label3", "http://tovix-cms.ru/users/info/1/"},
        {"Label4", "http://tovix-cms.ru/users/info/274/"},
        {"sBitBtn36", "http://vk.com/tovixcms"},
        {"sBitBtn30", "http://download.tovix-cms.ru/downloads.php"},
        {"sBitBtn23", "http://download.tovix-cms.ru/givecms.php?version=1.1.8.rar"},
        {"sBitBtn24", "http://download.tovix-cms.ru/givecms.php?version=1.1.8beta.rar"},
        {"sBitBtn25", "http://download.tovix-cms.ru/givecms.php?version=1.1.6.rar"},
        {"sBitBtn26", "http://download.tovix-cms.ru/givecms.php?version=1.1.4.rar"},
        {"sBitBtn29", "http://download.tovix-cms.ru/givecms.php?version=1.1.3.rar"},
        {"sBitBtn28", "http://download.tovix-cms.ru/givecms.php?version=1.1.2.rar"},
        {"sBitBtn27", "http://download.tovix-cms.ru/givecms.php?version=1.1Beta.rar"},
        {"sBitBtn31", "http://download.tovix-cms.ru/givecms.php?version=1.0Beta.rar"},
        {"sBitBtn32", "http://download.tovix-cms.ru/givecms.php?version=0.9.93.rar"},
        {"sBitBtn33", "http://download.tovix-cms.ru/givecms.php?version=0.9.91.rar"},
        {"sBitBtn34", "http://download.tovix-cms.ru/givecms.php?version=0.9.9.rar"},
    };
    return addresses;
}

QByteArray catalogueAddress(QByteArrayView control)
{
    for (const CatalogueAddress &known : catalogueAddresses()) {
        // Compares the text, not the pointers, over its whole length and with case: sBitBtn1
        // passes over the row of sBitBtn11, which comes first, and stops at its own, the fourth.
        if (control == known.control)
            return known.address;
    }
    // A name without a row gives an empty array. No row has an empty address, so isEmpty() tells
    // the two apart.
    return {};
}
