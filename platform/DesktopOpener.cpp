#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenInDesktop(const QString& target)
{
    const QUrl url = QUrl::fromUserInput(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}
