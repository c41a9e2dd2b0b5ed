/*
 * Lists the serial devices present and describes what a configured path leads to. One device can
 * have several names, a by-id link and a plain /dev node, so names are matched by their canonical
 * path. A caller hands the list from FoundSerialDevices to DescribeSerialPath, which looks the
 * path up there and scans for nothing itself.
 */
#include "SerialDevices.h"

#include "PortRefusals.h"
#include "SerialPort.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSerialPortInfo>

#include <cerrno>

#include <unistd.h>

namespace {

// The context of the descriptions' texts in the catalogue.
struct SerialDevices {
    Q_DECLARE_TR_FUNCTIONS(SerialDevices)
};

// Stable names of the plugged-in adapters, by the device they lead to.
QHash<QString, QString> StableNames()
{
    QHash<QString, QString> names;
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    // Links to device nodes are listed only with QDir::System. insert replaces an earlier entry,
    // so of two links to one device the last by name wins. Without the directory the hash stays
    // empty and the plain locations are used.
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        names.insert(link.canonicalFilePath(), link.absoluteFilePath());
    return names;
}

} // namespace

QList<TSerialDevice> FoundSerialDevices()
{
    const QHash<QString, QString> stableNames = StableNames();
    QList<TSerialDevice> devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        const QString location = port.systemLocation();
        QStringList description;
        // Blank parts are skipped, so join leaves no stray space; with both blank the description
        // is empty.
        for (const QString& part : {port.manufacturer(), port.description()}) {
            if (!part.trimmed().isEmpty())
                description << part.trimmed();
        }
        devices.append({stableNames.value(QFileInfo(location).canonicalFilePath(), location), description.join(u' ')});
    }
    return devices;
}

TPathKind PathKind(const QString& path)
{
    // exists follows links: one whose target is gone counts as Missing.
    if (!QFileInfo::exists(path))
        return TPathKind::Missing;
    return CharacterDeviceAt(QFile::encodeName(path).toStdString()) ? TPathKind::Device : TPathKind::NotADevice;
}

QString DescribeSerialPath(const QString& path, const QList<TSerialDevice>& found)
{
    switch (PathKind(path)) {
    case TPathKind::Missing:
        return SerialDevices::tr("nicht vorhanden");
    case TPathKind::NotADevice:
        return SerialDevices::tr("kein serielles Gerät");
    case TPathKind::Device:
        break;
    }
    // The commonest trouble of a first start, told before the port is tried.
    if (access(QFile::encodeName(path).constData(), R_OK | W_OK) != 0 && errno == EACCES)
        return PortRefusalText(TPortRefusal::NoPermission, path);
    // Also reached when access failed for a reason other than EACCES. A device absent from found,
    // such as one plugged in after the list was made, gets the last text.
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const TSerialDevice& device : found) {
        if (QFileInfo(device.Path).canonicalFilePath() == target)
            return device.Description.isEmpty() ? SerialDevices::tr("serielles Gerät") : device.Description;
    }
    return SerialDevices::tr("Gerät, nicht als serieller Anschluss erkannt");
}
