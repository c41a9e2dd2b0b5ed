#pragma once

#include "JournalFormat.h"
#include "JournalLock.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// $XDG_STATE_HOME/kavto, else $HOME/.local/state/kavto; a relative
// XDG_STATE_HOME counts as none.
QString JournalFolder();

// The journals a folder keeps at most: a class's day of runs that were never
// saved, and still a start that reads them all in a moment. The same bound
// holds for the files set aside.
inline constexpr std::size_t JournalFolderBound = 64;
// The largest file read as a journal: the sample bound's lines with room for
// long names; anything larger is not one.
inline constexpr qint64 JournalFileBound = 64 * 1024 * 1024;
// The name of a journal's file ends so.
inline constexpr auto JournalSuffix = ".journal";
// Under the folder, where files that are not journals go.
inline constexpr auto JournalAsideFolder = "aside";

// A journal no window holds, opened and locked.
struct TJournalOffer {
    QString Path;
    TJournalContent Content;
    std::size_t Lost = 0;
    TJournalLock Lock;
};

struct TJournalScan {
    // Oldest first.
    std::vector<TJournalOffer> Offers;
    // The names of files moved to <folder>/aside/ because they are not journals.
    std::vector<QString> SetAside;
};

// Opens every journal of the folder that no other window holds, keeping its
// lock in the offer. Removes without offering those whose last noted save
// covers all their samples and whose file still has that SHA-256; moves files
// that are not journals aside; and, over JournalFolderBound, removes the
// oldest journals no window holds. A missing or unreadable folder gives an
// empty scan.
TJournalScan ScanJournals(const QString& folder);
// Removes the offer's file; merely dropping an offer keeps it for later.
void DiscardOffer(TJournalOffer offer);

// Removes the oldest journals no window holds until the folder keeps at most
// `keep`, held ones counted.
void TrimJournals(const QString& folder, std::size_t keep);

// What a window's store does to its folder as a whole: the program's own
// work, or a test's that watches or holds it.
struct TJournalFolderWork {
    std::function<TJournalScan(const QString& folder)> Scan = ScanJournals;
    std::function<void(const QString& folder, std::size_t keep)> Trim = TrimJournals;
};

// The SHA-256 of a file's bytes; none when it cannot be read.
std::optional<QByteArray> FileSha256(const QString& path);
// Whether a noted save covers all the samples and its file is still as saved.
bool SavedAndUnchanged(const std::optional<TJournalSave>& saved, std::size_t samples);
