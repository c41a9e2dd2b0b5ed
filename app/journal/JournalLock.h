#pragma once

#include <QString>

#include <optional>

// A journal's file held open with an exclusive, non-blocking flock: while it
// lives no other window takes the journal. A flock belongs to the open file,
// so two windows in one process exclude each other too.
class TJournalLock {
public:
    TJournalLock() = default;
    ~TJournalLock();
    TJournalLock(TJournalLock&& other) noexcept;
    TJournalLock& operator=(TJournalLock&& other) noexcept;
    TJournalLock(const TJournalLock&) = delete;
    TJournalLock& operator=(const TJournalLock&) = delete;

    // The file at path opened for reading and appending and locked; none when
    // it cannot be opened, is not a plain file, or is held elsewhere.
    static std::optional<TJournalLock> Take(const QString& path);
    // A new file, created at path (never an existing one) and locked; errno says why not.
    static std::optional<TJournalLock> Create(const QString& path);

    bool Held() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }
    // Whether path still names the locked file: another window may have
    // removed or replaced it between the opening and the lock.
    bool Names(const QString& path) const;

private:
    explicit TJournalLock(int descriptor) : descriptor_(descriptor) {}
    static std::optional<TJournalLock> Locked(int descriptor);

    int descriptor_ = -1;
};
