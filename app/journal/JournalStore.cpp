#include "JournalStore.h"

#include "JournalWriter.h"

#include <QDateTime>
#include <QDir>

#include <atomic>
#include <memory>
#include <utility>

#include <unistd.h>

namespace {

// Tells apart journals begun within a millisecond in one process, as the
// process id those of two.
std::atomic<std::uint64_t> journalSerial{0};

QByteArray SampleLines(std::span<const TSample> samples)
{
    QByteArray lines;
    for (const TSample& sample : samples)
        lines += JournalSampleLine(sample);
    return lines;
}

} // namespace

TJournalStore::TJournalStore(QString folder, std::chrono::milliseconds flushEvery, TJournalFolderWork work)
    : folder_(std::move(folder))
    , work_(std::move(work))
    , writer_(std::make_unique<TJournalWriter>(
          folder_, flushEvery,
          // Reading a full folder takes long: a new journal's readings are on disk first.
          [this] { folderWork_.start([this] { work_.Trim(folder_, JournalFolderBound); }); },
          [this](const QString& reason) { emit Failed(reason); }))
{
    // In order: a trim never meets the scan.
    folderWork_.setMaxThreadCount(1);
}

TJournalStore::~TJournalStore()
{
    // Its last reports come while the store is whole.
    writer_.reset();
    // A scan's answer that has not arrived yet goes with the store.
    folderWork_.clear();
    folderWork_.waitForDone();
}

void TJournalStore::CheckFolder()
{
    writer_->CheckFolder();
}

void TJournalStore::Scan(std::function<void(TJournalScan)> scanned)
{
    folderWork_.start([this, scanned = std::move(scanned)] {
        auto scan = std::make_shared<TJournalScan>(work_.Scan(folder_));
        QMetaObject::invokeMethod(this, [scanned, scan] { scanned(std::move(*scan)); }, Qt::QueuedConnection);
    });
}

TJournalId TJournalStore::Begin(const TMeasurement& head, const QDateTime& started)
{
    const TJournalId id = nextId_++;
    // When it began, then what makes it unique: sorted by name, oldest first.
    const QString name = QStringLiteral("%1-%2-%3%4")
                             .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")))
                             .arg(::getpid())
                             .arg(journalSerial.fetch_add(1))
                             .arg(QString::fromLatin1(JournalSuffix));
    const QString path = QDir(folder_).filePath(name);
    paths_[id] = path;
    writer_->Begin(id, path, JournalHead(head, started));
    return id;
}

TJournalId TJournalStore::Adopt(TJournalOffer offer)
{
    const TJournalId id = nextId_++;
    paths_[id] = offer.Path;
    writer_->Adopt(id, std::move(offer));
    return id;
}

void TJournalStore::Append(TJournalId id, const TSample& sample)
{
    writer_->Append(id, JournalSampleLine(sample), 1);
}

void TJournalStore::Append(TJournalId id, std::span<const TSample> samples)
{
    writer_->Append(id, SampleLines(samples), samples.size());
}

void TJournalStore::MarkRestart(TJournalId id, std::uint32_t timeMs)
{
    writer_->Append(id, JournalRestartLine(timeMs));
}

void TJournalStore::Rename(TJournalId id, const QString& name)
{
    writer_->Append(id, JournalNameLine(name));
}

void TJournalStore::NoteSaved(TJournalId id, const QString& path, std::size_t samples)
{
    writer_->NoteSaved(id, path, samples);
}

void TJournalStore::Remove(TJournalId id)
{
    writer_->Remove(id);
}

void TJournalStore::Release(TJournalId id)
{
    writer_->Release(id);
}

void TJournalStore::Sync()
{
    writer_->Sync();
    folderWork_.waitForDone();
}

QString TJournalStore::PathOf(TJournalId id) const
{
    const auto found = paths_.find(id);
    return found == paths_.end() ? QString() : found->second;
}
