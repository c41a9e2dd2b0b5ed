#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// An address that names its scheme is taken as it is written; only one
// without a scheme is read as a person would type it. A scheme of one letter
// is a drive, not a scheme.
QUrl AddressOf(const QString& target)
{
    const QUrl written(target, QUrl::TolerantMode);
    if (written.isValid() && written.scheme().size() > 1)
        return written;
    return QUrl::fromUserInput(target);
}

} // namespace

bool OpenInDesktop(const QString& target)
{
    const QUrl url = AddressOf(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}
