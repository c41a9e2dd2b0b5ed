#pragma once

#include "StoredStart.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// A stored measurement this program started, kept in the state folder from
// the end of its start until it is read out, given up or replaced, so that a
// later run of the program awaits it and presents its read-out as measured.
// One per port, as small JSON:
//   {"port":1,"device":"path /dev/ttyUSB0","channel":21,"interval":32,
//    "started":"2026-12-18T14:02:00.250+01:00"}
struct TStoredRecord {
    int Port = 0;
    // Who sat at the port, as the link names the held device.
    QString Device;
    TStoredStart Start;

    bool operator==(const TStoredRecord&) const = default;
};

// Far beyond any record; a larger file is none.
inline constexpr qsizetype StoredRecordFileBound = 4096;

QByteArray StoredRecordBytes(const TStoredRecord& record);
// A record as StoredRecordBytes writes it for a start this program can make;
// none for anything else, damaged or foreign.
std::optional<TStoredRecord> ReadStoredRecord(QByteArrayView bytes);

// Where the records live: a folder of their own under the journals' folder,
// whose scan takes every file of its own for a journal.
QString StoredRecordFolder(const QString& journalFolder);
// Writes the record for its port whole or not at all; false with the reason when it cannot.
bool WriteStoredRecord(const QString& journalFolder, const TStoredRecord& record, QString* whyNot = nullptr);
// The port's record; none when there is none or it is damaged (then it is removed).
std::optional<TStoredRecord> LoadStoredRecord(const QString& journalFolder, int port);
void RemoveStoredRecord(const QString& journalFolder, int port);
