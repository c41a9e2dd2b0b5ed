#pragma once

#include "JournalFolder.h"
#include "JournalFormat.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>

class TJournalWriter;

using TJournalId = std::uint64_t;
// Pending lines reach the disk this often at least.
inline constexpr std::chrono::milliseconds JournalFlushEvery{500};

// A window's journals. It lives on the window's thread, and every call
// returns at once: all file work (the folder, the files, writing, syncing,
// hashing a saved file, removing) is done in order on the store's own thread,
// so that a slow home folder never stalls the window. What reads the folder
// as a whole (the start's scan, keeping the bound) runs one after another on
// a thread of its own, so that a full folder holds up no journal's writing.
class TJournalStore : public QObject {
    Q_OBJECT
public:
    explicit TJournalStore(QString folder, std::chrono::milliseconds flushEvery = JournalFlushEvery,
                           TJournalFolderWork work = {});
    // Writes and syncs what is queued, then releases every journal; waits
    // for a scan or trim under way and drops those not begun.
    ~TJournalStore() override;

    // Makes the folder at once, so that one that cannot take journals is
    // reported (Failed) before the first run would be journaled.
    void CheckFolder();
    // Scans the folder for an earlier window's journals (TJournalFolderWork's
    // Scan), however long that takes; `scanned` gets the scan on the store's
    // thread. A scan that ends after the store is dropped, its locks with it.
    void Scan(std::function<void(TJournalScan)> scanned);
    // A new journal of a unique name, held until released or removed. Once
    // it is made and has taken what is queued for it, the folder is held to
    // JournalFolderBound journals, this one counted: the oldest that no
    // window holds go first.
    TJournalId Begin(const TMeasurement& head, const QDateTime& started);
    // A recovered journal, its lock handed over; appending goes on after what it holds.
    TJournalId Adopt(TJournalOffer offer);
    void Append(TJournalId id, const TSample& sample);
    void Append(TJournalId id, std::span<const TSample> samples);
    // Before the sample at that time, which begins a new part.
    void MarkRestart(TJournalId id, std::uint32_t timeMs);
    void Rename(TJournalId id, const QString& name);
    // The measurement is saved at path with its first `samples` samples; the
    // file's hash is taken on the store's thread.
    void NoteSaved(TJournalId id, const QString& path, std::size_t samples);
    // Deletes the journal's file.
    void Remove(TJournalId id);
    // Keeps the file for the next start and lets its lock go; a journal saved
    // and unchanged since is removed instead.
    void Release(TJournalId id);
    // Blocks until everything queued so far is on disk and the folder's work
    // that it brought on is done.
    void Sync();
    // The journal's file, also once released or removed, for tests and
    // messages; empty for an unknown id.
    QString PathOf(TJournalId id) const;
    // Where its journals are.
    const QString& Folder() const { return folder_; }

signals:
    // From the store's thread: the folder or a journal cannot be written, and why.
    void Failed(const QString& reason);

private:
    QString folder_;
    std::map<TJournalId, QString> paths_;
    TJournalId nextId_ = 1;
    const TJournalFolderWork work_;
    QThreadPool folderWork_;
    // The writer's thread reports through this store: it goes first.
    std::unique_ptr<TJournalWriter> writer_;
};
