#pragma once

#include "JournalFolder.h"
#include "JournalFormat.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The thread behind a TJournalStore and the files only it touches. Calls
// queue their work and return; the thread runs it in order and writes and
// syncs what is pending at least every flushEvery.
class TJournalWriter {
public:
    using TJournalKey = std::uint64_t;
    using TReport = std::function<void(const QString& reason)>;

    using TMade = std::function<void()>;

    // `made` is told, on the thread, once a new journal and what was queued
    // for it with it are on disk.
    TJournalWriter(QString folder, std::chrono::milliseconds flushEvery, TMade made, TReport failed);
    // Runs what is queued, syncs, then releases every journal.
    ~TJournalWriter();
    TJournalWriter(const TJournalWriter&) = delete;
    TJournalWriter& operator=(const TJournalWriter&) = delete;

    // Makes the folder and tries a file in it, so that one that cannot take
    // journals is reported before a run needs it.
    void CheckFolder();
    void Begin(TJournalKey key, const QString& path, QByteArray head);
    void Adopt(TJournalKey key, TJournalOffer offer);
    // Lines holding `samples` samples.
    void Append(TJournalKey key, QByteArray lines, std::size_t samples = 0);
    void NoteSaved(TJournalKey key, const QString& path, std::size_t samples);
    void Remove(TJournalKey key);
    void Release(TJournalKey key);
    void Sync();

private:
    struct TFile {
        QString Path;
        TJournalLock Lock; // not held when the file could not be made
        QByteArray Pending;
        std::size_t Samples = 0;
        std::optional<TJournalSave> Saved;
        bool Failing = false;
    };

    void Queue(std::function<void()> work);
    void Run();
    // False, reported, when the folder cannot take journals.
    bool MakeFolder();
    void Create(TFile& file, const QByteArray& head);
    void Flush(TFile& file);
    void Close(TJournalKey key, bool keep);

    const QString folder_;
    const std::chrono::milliseconds flushEvery_;
    const TMade made_;
    const TReport failed_;
    // Touched on the thread only.
    std::map<TJournalKey, TFile> files_;
    bool madeOne_ = false;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::function<void()>> queue_;
    std::vector<std::promise<void>> synced_;
    bool stopping_ = false;
    std::thread thread_;
};
