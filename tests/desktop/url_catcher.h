#pragma once
// Stands in for the desktop's browser and mail program in tests: records
// every address handed to the shell.
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace zk::testing {

class UrlCatcher : public QObject {
    Q_OBJECT
 public:
    UrlCatcher() {
        for (const char* scheme : {"http", "https", "mailto", "file"}) {
            QDesktopServices::setUrlHandler(scheme, this, "open");
        }
    }
    ~UrlCatcher() override {
        for (const char* scheme : {"http", "https", "mailto", "file"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    QStringList opened;

 public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

}  // namespace zk::testing
