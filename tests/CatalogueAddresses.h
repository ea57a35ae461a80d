#pragma once

#include <QByteArray>
#include <QList>

// Every control of the main window that opens a page, with its address
// written out in full: the tests compare what the program hands on with
// these, never with the table the program builds its addresses from.
struct CatalogueAddress
{
    const char *control;
    const char *address;
};

const QList<CatalogueAddress> &catalogueAddresses();

// The address written out for `control`; empty for a control with none.
QByteArray catalogueAddress(QByteArrayView control);
