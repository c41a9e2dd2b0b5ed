/*
 * Words a refused port opening for the user, once as a full sentence naming the device path and
 * once as a short notice naming the COM number. Both walk the same enumeration and end in a
 * general text when no case returns. For a missing permission the long form also looks up the
 * device's group, so that the command it shows fits this machine.
 */
#include "PortRefusals.h"

#include <QCoreApplication>
#include <QFile>

#include <grp.h>
#include <sys/stat.h>

namespace {

// The context of the refusals' texts in the catalogue.
struct PortRefusals {
    Q_DECLARE_TR_FUNCTIONS(PortRefusals)
};

} // namespace

QString DeviceGroup(const QString& path)
{
    struct stat info{};
    // stat follows symbolic links, so a /dev/serial/by-id name yields the group of the device
    // behind it.
    if (stat(QFile::encodeName(path).constData(), &info) == 0) {
        // getgrgid returns storage that a later call may overwrite, so the name is copied at once.
        // A group id without an entry gives null and ends at the fallback below.
        if (const group* owner = getgrgid(info.st_gid); owner && owner->gr_name)
            return QString::fromLocal8Bit(owner->gr_name);
    }
    return QStringLiteral("dialout");
}

QString PortRefusalText(TPortRefusal refusal, const QString& path)
{
    switch (refusal) {
    // Both values go into one arg call: a path that itself contains "%2" is not filled in again.
    case TPortRefusal::NoPermission:
        // Group membership is read at login: a new one takes effect only then.
        return PortRefusals::tr("Keine Berechtigung für %1.\nEinmal im Terminal „sudo usermod -aG %2 $USER“ "
                                "eingeben,\ndann ab- und wieder anmelden (manche Desktops: neu starten).")
            .arg(path, DeviceGroup(path));
    case TPortRefusal::Busy:
        return PortRefusals::tr("%1 wird von einem anderen Programm benutzt.").arg(path);
    case TPortRefusal::NoSuchDevice:
        return PortRefusals::tr("Kein Gerät unter %1. Ist der Adapter eingesteckt?").arg(path);
    case TPortRefusal::NotASerialDevice:
        return PortRefusals::tr("%1 ist kein serielles Gerät.").arg(path);
    case TPortRefusal::SomebodysTerminal:
        return PortRefusals::tr("%1 ist das Terminal eines laufenden Programms, kein Gerät.").arg(path);
    case TPortRefusal::NotConfigured:
        return PortRefusals::tr("%1 nimmt die Einstellungen 9600 Baud, 8 Datenbits, 2 Stoppbits nicht an.").arg(path);
    case TPortRefusal::Other:
        break;
    }
    return PortRefusals::tr("%1 lässt sich nicht öffnen.").arg(path);
}

QString PortRefusalNotice(TPortRefusal refusal, int port)
{
    const auto reason = [refusal] {
        switch (refusal) {
        case TPortRefusal::NoPermission:
            return PortRefusals::tr("keine Berechtigung");
        case TPortRefusal::Busy:
            return PortRefusals::tr("von einem anderen Programm benutzt");
        case TPortRefusal::NoSuchDevice:
            return PortRefusals::tr("kein Gerät gefunden");
        case TPortRefusal::NotASerialDevice:
            return PortRefusals::tr("kein serielles Gerät");
        case TPortRefusal::SomebodysTerminal:
            return PortRefusals::tr("Terminal eines anderen Programms");
        case TPortRefusal::NotConfigured:
            return PortRefusals::tr("Einstellungen nicht angenommen");
        case TPortRefusal::Other:
            break;
        }
        return PortRefusals::tr("lässt sich nicht öffnen");
    };
    // Port 3 with NoSuchDevice gives "COM3: kein Gerät gefunden".
    return QStringLiteral("COM%1: %2").arg(port).arg(reason());
}
