#include "JournalWriter.h"

#include "FileWrite.h"
#include "JournalStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// errno's reason, in the user's language where the program knows it.
QString Reason(int error)
{
    return FileErrorText(error, qt_error_string(error));
}

// Writes all the bytes at the file's end; false with errno when it cannot.
// What is written stays written: the rest is left in `bytes`.
bool WriteAll(int descriptor, QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t wrote = ::write(descriptor, bytes.constData() + written, std::size_t(bytes.size() - written));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : ENOSPC;
            bytes.remove(0, written);
            errno = error;
            return false;
        }
        written += wrote;
    }
    bytes.clear();
    return true;
}

bool DataSync(int descriptor)
{
    int synced = 0;
    do {
        synced = ::fdatasync(descriptor);
    } while (synced != 0 && errno == EINTR);
    return synced == 0;
}

// A new name in the folder lasts a power loss only once the folder is synced.
void SyncFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// errno when the folder cannot be made or no file can be made in it; none
// when it can take journals.
std::optional<int> FolderRefusal(const QString& folder)
{
    errno = 0;
    if (!QDir().mkpath(folder))
        return errno;
    // Hidden, as a journal being made is, so that no window's scan takes it
    // for a file that is not a journal.
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(QStringLiteral(".writable-XXXXXX")));
    const int descriptor = ::mkostemp(probe.data(), O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    ::close(descriptor);
    ::unlink(probe.constData());
    return std::nullopt;
}

// Whether the file's last byte ends a line: an empty file does too.
bool EndsWithLine(int descriptor)
{
    struct stat status {};
    char last = '\n';
    return ::fstat(descriptor, &status) != 0 || status.st_size == 0
        || ::pread(descriptor, &last, 1, status.st_size - 1) != 1 || last == '\n';
}

} // namespace

TJournalWriter::TJournalWriter(QString folder, std::chrono::milliseconds flushEvery, TMade made, TReport failed)
    : folder_(std::move(folder))
    , flushEvery_(flushEvery)
    , made_(std::move(made))
    , failed_(std::move(failed))
    , thread_([this] { Run(); })
{
}

TJournalWriter::~TJournalWriter()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void TJournalWriter::CheckFolder()
{
    Queue([this] { MakeFolder(); });
}

void TJournalWriter::Begin(TJournalKey key, const QString& path, QByteArray head)
{
    Queue([this, key, path, head = std::move(head)] {
        TFile& file = files_[key];
        file.Path = path;
        Create(file, head);
    });
}

void TJournalWriter::Adopt(TJournalKey key, TJournalOffer offer)
{
    auto adopted = std::make_shared<TJournalOffer>(std::move(offer));
    Queue([this, key, adopted] {
        TFile& file = files_[key];
        file.Path = adopted->Path;
        file.Lock = std::move(adopted->Lock);
        file.Samples = adopted->Content.Measurement.Samples.size();
        file.Saved = adopted->Content.Saved;
        // A line cut off by the end that came before stays a lost one of its own.
        if (file.Lock.Held() && !EndsWithLine(file.Lock.Descriptor()))
            file.Pending = "\n";
    });
}

void TJournalWriter::Append(TJournalKey key, QByteArray lines, std::size_t samples)
{
    Queue([this, key, lines = std::move(lines), samples] {
        const auto found = files_.find(key);
        if (found == files_.end() || !found->second.Lock.Held())
            return;
        found->second.Pending += lines;
        found->second.Samples += samples;
    });
}

void TJournalWriter::NoteSaved(TJournalKey key, const QString& path, std::size_t samples)
{
    Queue([this, key, path, samples] {
        const auto found = files_.find(key);
        if (found == files_.end() || !found->second.Lock.Held())
            return;
        // A saved file that cannot be read back leaves the journal to be offered.
        const std::optional<QByteArray> sha256 = FileSha256(path);
        if (!sha256)
            return;
        TFile& file = found->second;
        file.Saved = TJournalSave{path, samples, *sha256};
        file.Pending += JournalSavedLine(*file.Saved);
    });
}

void TJournalWriter::Remove(TJournalKey key)
{
    Queue([this, key] { Close(key, false); });
}

void TJournalWriter::Release(TJournalKey key)
{
    Queue([this, key] { Close(key, true); });
}

void TJournalWriter::Sync()
{
    std::future<void> synced;
    {
        const std::lock_guard lock(mutex_);
        synced = synced_.emplace_back().get_future();
    }
    wake_.notify_one();
    synced.wait();
}

void TJournalWriter::Queue(std::function<void()> work)
{
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void TJournalWriter::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, flushEvery_, [this] { return stopping_ || !synced_.empty(); });
        const bool stopping = stopping_;
        std::vector<std::function<void()>> work = std::exchange(queue_, {});
        std::vector<std::promise<void>> synced = std::exchange(synced_, {});
        lock.unlock();
        for (const std::function<void()>& step : work)
            step();
        for (auto& [key, file] : files_)
            Flush(file);
        if (std::exchange(madeOne_, false))
            made_();
        for (std::promise<void>& waiting : synced)
            waiting.set_value();
        if (stopping) {
            while (!files_.empty())
                Close(files_.begin()->first, true);
            return;
        }
        lock.lock();
    }
}

bool TJournalWriter::MakeFolder()
{
    const std::optional<int> refusal = FolderRefusal(folder_);
    // What it means for the user first, then why and where.
    if (refusal)
        failed_(TJournalStore::tr("Messwerte werden nicht gegen Absturz gesichert: %1 („%2“)")
                    .arg(Reason(*refusal), QDir::toNativeSeparators(folder_)));
    return !refusal;
}

void TJournalWriter::Create(TFile& file, const QByteArray& head)
{
    if (!MakeFolder())
        return;
    // Made under a hidden name and shown complete with its head, so that no
    // other window's scan takes it for a file that is not a journal.
    const QFileInfo final(file.Path);
    const QString making = final.dir().filePath(QLatin1Char('.') + final.fileName() + QStringLiteral(".new"));
    std::optional<TJournalLock> lock = TJournalLock::Create(making);
    QByteArray bytes = head;
    const bool made = lock && WriteAll(lock->Descriptor(), bytes) && DataSync(lock->Descriptor())
        && ::link(QFile::encodeName(making).constData(), QFile::encodeName(file.Path).constData()) == 0;
    const int error = errno;
    if (lock)
        ::unlink(QFile::encodeName(making).constData());
    if (!made) {
        failed_(TJournalStore::tr("Das Journal „%1“ kann nicht angelegt werden: %2")
                    .arg(QDir::toNativeSeparators(file.Path), Reason(error)));
        return;
    }
    SyncFolder(folder_);
    file.Lock = std::move(*lock);
    madeOne_ = true;
}

void TJournalWriter::Flush(TFile& file)
{
    if (file.Pending.isEmpty() || !file.Lock.Held())
        return;
    const bool written = WriteAll(file.Lock.Descriptor(), file.Pending) && DataSync(file.Lock.Descriptor());
    if (!written && !file.Failing) {
        failed_(TJournalStore::tr("Das Journal „%1“ kann nicht geschrieben werden: %2")
                    .arg(QDir::toNativeSeparators(file.Path), Reason(errno)));
    }
    // Reported once per failing spell; what is pending waits for the next flush.
    file.Failing = !written;
}

void TJournalWriter::Close(TJournalKey key, bool keep)
{
    const auto found = files_.find(key);
    if (found == files_.end())
        return;
    TFile& file = found->second;
    if (keep)
        Flush(file);
    if (file.Lock.Held() && (!keep || SavedAndUnchanged(file.Saved, file.Samples)))
        QFile::remove(file.Path);
    files_.erase(found);
}
