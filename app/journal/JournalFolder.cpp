/*
 * Sorts the files of a journal folder into offers a window can recover, and keeps the folder
 * within its bound. OpenJournals does the shared part: it locks each file, reads it through that
 * lock and tells journals, other files and held ones apart. ScanJournals then moves the other
 * files aside, removes journals already saved and trims the rest, in that order; TrimJournals only
 * trims. An offer owns its lock, so a journal is removed while still locked, and dropping the
 * offer lets it go.
 */
#include "JournalFolder.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The journals of a folder as a scan finds them.
struct TFolderJournals {
    std::vector<TJournalOffer> Unheld; // oldest first
    std::vector<TJournalOffer> NotJournals;
    std::size_t Held = 0;
};

// The whole file behind the lock; none when it cannot be read or is larger
// than any journal.
std::optional<QByteArray> Bytes(const TJournalLock& lock)
{
    struct stat status {};
    if (::fstat(lock.Descriptor(), &status) != 0 || status.st_size > JournalFileBound)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(status.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        // pread takes its own offset, so the descriptor's file position stays untouched. A short
        // read just goes round again for the rest.
        const ssize_t read = ::pread(lock.Descriptor(), bytes.data() + got, std::size_t(bytes.size() - got), got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break; // shorter than it was a moment ago: what is there
        got += read;
    }
    bytes.truncate(got);
    return bytes;
}

TFolderJournals OpenJournals(const QString& folder)
{
    TFolderJournals journals;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        const QString path = dir.filePath(name);
        std::optional<TJournalLock> lock = TJournalLock::Take(path);
        if (!lock) {
            // errno must be read before any other call changes it. Only EWOULDBLOCK means that the
            // file is held; one that failed to open otherwise is neither counted nor moved aside.
            journals.Held += errno == EWOULDBLOCK ? 1 : 0;
            continue;
        }
        if (!lock->Names(path))
            continue; // removed or replaced by another window meanwhile
        const std::optional<QByteArray> bytes = Bytes(*lock);
        // A file over JournalFileBound has no bytes here, hence an empty reading, and ends up
        // among NotJournals.
        const TJournalReading reading = bytes ? ReadJournal(*bytes) : TJournalReading{};
        TJournalOffer offer{path, reading.Content.value_or(TJournalContent{}), reading.Lost, std::move(*lock)};
        (reading.Content ? journals.Unheld : journals.NotJournals).push_back(std::move(offer));
    }
    // Journals begun at the same moment keep the name order of the listing.
    std::stable_sort(journals.Unheld.begin(), journals.Unheld.end(),
                     [](const TJournalOffer& a, const TJournalOffer& b) { return a.Content.Started < b.Content.Started; });
    return journals;
}

// Relies on offers being sorted oldest first. Held journals count but cannot go: 60 offers and 10
// held with keep 64 remove 6, while 3 offers and 70 held remove just the 3.
void RemoveOldest(std::vector<TJournalOffer>& offers, std::size_t held, std::size_t keep)
{
    const std::size_t total = offers.size() + held;
    const std::size_t over = total > keep ? std::min(offers.size(), total - keep) : 0;
    for (auto offer = offers.begin(); offer != offers.begin() + std::ptrdiff_t(over); ++offer)
        QFile::remove(offer->Path);
    offers.erase(offers.begin(), offers.begin() + std::ptrdiff_t(over));
}

// Moves a file into the aside folder under a name not taken there; false when it cannot.
bool MoveAside(const QDir& aside, const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QString target = aside.filePath(name);
    // With "a.journal" taken the file becomes "a.journal.1", then "a.journal.2".
    for (int again = 1; QFileInfo::exists(target); ++again)
        target = aside.filePath(QStringLiteral("%1.%2").arg(name).arg(again));
    return QFile::rename(path, target);
}

// The oldest files set aside go beyond the bound.
void TrimAside(const QDir& aside)
{
    const QStringList newestFirst = aside.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Time);
    for (qsizetype at = qsizetype{JournalFolderBound}; at < newestFirst.size(); ++at)
        QFile::remove(aside.filePath(newestFirst[at]));
}

} // namespace

QString JournalFolder()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(state) ? state : QDir::homePath() + QStringLiteral("/.local/state");
    return QDir::cleanPath(base + QStringLiteral("/kavto"));
}

TJournalScan ScanJournals(const QString& folder)
{
    TFolderJournals journals = OpenJournals(folder);
    TJournalScan scan;
    const QDir aside(QDir(folder).filePath(QString::fromLatin1(JournalAsideFolder)));
    if (!journals.NotJournals.empty() && QDir().mkpath(aside.path())) {
        for (const TJournalOffer& file : journals.NotJournals) {
            if (MoveAside(aside, file.Path))
                scan.SetAside.push_back(QFileInfo(file.Path).fileName());
        }
        TrimAside(aside);
    }
    // Runs before RemoveOldest, so that finished journals do not push unsaved ones over the bound.
    // A journal with lost records stays, even when its save matches.
    std::erase_if(journals.Unheld, [](const TJournalOffer& offer) {
        const bool done = offer.Lost == 0 && SavedAndUnchanged(offer.Content.Saved, offer.Content.Measurement.Samples.size());
        if (done)
            QFile::remove(offer.Path);
        return done;
    });
    RemoveOldest(journals.Unheld, journals.Held, JournalFolderBound);
    scan.Offers = std::move(journals.Unheld);
    return scan;
}

// Taken by value: the lock lasts until the file is gone.
void DiscardOffer(TJournalOffer offer)
{
    QFile::remove(offer.Path);
}

void TrimJournals(const QString& folder, std::size_t keep)
{
    TFolderJournals journals = OpenJournals(folder);
    RemoveOldest(journals.Unheld, journals.Held, keep);
}

std::optional<QByteArray> FileSha256(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

// The count is compared first, so the file is hashed only when that can matter. A missing file has
// no hash and so never matches.
bool SavedAndUnchanged(const std::optional<TJournalSave>& saved, std::size_t samples)
{
    return saved && saved->Samples == samples && FileSha256(saved->Path) == saved->Sha256;
}
