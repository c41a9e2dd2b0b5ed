#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// Settings files in the Windows private-profile (INI) format, read and written
// the way the Win32 functions of the same names do:
// - "[section]" lines open sections, "key=value" lines hold values; section
//   and key names compare without regard to case or surrounding blanks; the
//   first matching section and, in it, the first matching key count;
// - a value is trimmed, and one pair of enclosing quotes is taken off;
// - a file that is missing, unreadable, not a regular file or implausibly
//   large reads like one without the key.
// A write changes its keys and keeps every other byte of the file. It goes
// to a temporary file beside the old one that then replaces it, so a crash
// never leaves half a file; a write that fails changes nothing. A file that is
// a symbolic link is written through the link, which stays.
// The file holds UTF-8 text.

// An optional sign and the leading decimal digits of the value, wrapping
// modulo 2^32 like the Win32 function ("3abc" gives 3, "abc" gives 0);
// defaultValue when the key is missing or its value empty.
int32_t GetPrivateProfileInt(const QString& section, const QString& key, int32_t defaultValue,
                             const QString& fileName);

// The key's value, or defaultValue when the key is missing.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& fileName);

// Sets section/key to value, adding the key, the section, the file and its
// directory as needed. False when the file cannot be read or replaced, or
// when the names or the value do not fit on one line (line breaks, a '=' in
// the key, a ']' in the section); whyNot then tells the reason.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName, QString* whyNot = nullptr);

struct TProfileEntry {
    QString Key;
    QString Value;
};

// Sets several keys of one section in one replacement of the file, each as
// WritePrivateProfileString does: all of them, or, when one does not fit or
// the file cannot be written, none. Nothing to set leaves the file alone.
bool WritePrivateProfileStrings(const QString& section, const QList<TProfileEntry>& entries,
                                const QString& fileName, QString* whyNot = nullptr);
