#pragma once

#include <QByteArrayList>
#include <QObject>
#include <QUrl>

// Takes the place of the browser: records every address handed to the
// desktop for http and https while it is alive.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    UrlRecorder();
    ~UrlRecorder() override;

    // The addresses received, exactly as they were encoded.
    QByteArrayList received;

public slots:
    void handleUrl(const QUrl &url);
};
