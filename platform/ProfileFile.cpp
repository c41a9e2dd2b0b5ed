/*
 * Finds and changes keys in settings files by working on the file's bytes. A lookup reads the
 * whole file, cuts it into lines, finds the key's place and takes the value from that line. A
 * write checks the names and values first, reads the file, applies WithKey once for each entry to
 * the text in memory and only then replaces the file. Both use FindKey, so a write changes the
 * same line a lookup would read. Lines and names are views into the content, which must outlive
 * them unchanged.
 */
#include "ProfileFile.h"

#include "AsciiText.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Far beyond any settings file; keeps a stray huge file from eating memory.
constexpr std::int64_t kMaxFileSize = 16 * 1024 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool SameName(std::string_view a, std::string_view b)
{
    return EqualsIgnoringAsciiCase(TrimmedAscii(a), TrimmedAscii(b));
}

// One line of the file: where it starts, its text without the line break,
// and where the next line starts.
struct Line {
    size_t start;
    std::string_view text;
    size_t next;
};

std::vector<Line> SplitLines(std::string_view content)
{
    std::vector<Line> lines;
    // The start skips the mark but still counts from the beginning of the content, since WithKey
    // edits at these offsets. Left in, the mark would hide a header on the first line.
    size_t start = content.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
    while (start < content.size()) {
        const size_t lineFeed = content.find('\n', start);
        const size_t end = lineFeed == std::string_view::npos ? content.size() : lineFeed;
        const size_t next = lineFeed == std::string_view::npos ? content.size() : lineFeed + 1;
        // A carriage return before the line feed stays part of the text, and WithKey relies on
        // that to keep it.
        lines.push_back({start, content.substr(start, end - start), next});
        start = next;
    }
    return lines;
}

// The name of a "[name]" line, nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = TrimmedAscii(line);
    // The last ']' closes the name and what follows it is ignored: "[Port] x" names "Port".
    const size_t close = line.rfind(']');
    if (!line.starts_with('[') || close == std::string_view::npos)
        return std::nullopt;
    return TrimmedAscii(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view name;
    std::string_view value;
};

std::optional<KeyLine> KeyOf(std::string_view line)
{
    line = TrimmedAscii(line);
    // The first '=' ends the name, so "a=b=c" gives the name "a" and the value "b=c".
    const size_t equals = line.find('=');
    if (line.starts_with(';') || equals == std::string_view::npos)
        return std::nullopt;
    const auto name = TrimmedAscii(line.substr(0, equals));
    if (name.empty())
        return std::nullopt;
    return KeyLine{name, TrimmedAscii(line.substr(equals + 1))};
}

// Where a key stands in the file: the line of its section header, the line
// of the key if it is there, and the last non-blank line of the section.
struct KeyPlace {
    std::optional<size_t> sectionLine;
    std::optional<size_t> keyLine;
    size_t lastLineOfSection = 0;
};

KeyPlace FindKey(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    KeyPlace place;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto header = SectionName(lines[i].text);
        if (!place.sectionLine) {
            if (header && SameName(*header, section)) {
                place.sectionLine = i;
                place.lastLineOfSection = i;
            }
            continue;
        }
        if (header)
            break; // only the first section of that name counts
        // Blank lines do not move the place, so a new key goes right under the section's last text
        // and above the gap before the next header.
        if (!TrimmedAscii(lines[i].text).empty())
            place.lastLineOfSection = i;
        const auto entry = KeyOf(lines[i].text);
        if (entry && SameName(entry->name, key)) {
            place.keyLine = i;
            break;
        }
    }
    return place;
}

std::optional<std::string> Lookup(const QString& fileName, const QString& section, const QString& key)
{
    const TWholeFile file = ReadWholeFile(fileName, kMaxFileSize);
    if (file.State != TWholeFile::TState::Read)
        return std::nullopt;
    const auto lines = SplitLines(file.Bytes);
    const auto place = FindKey(lines, section.toStdString(), key.toStdString());
    if (!place.keyLine)
        return std::nullopt;
    std::string_view value = KeyOf(lines[*place.keyLine].text)->value;
    // Two characters are needed, or a lone quote would count as its own pair. Only the outer pair
    // goes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

bool WritableAsOneLine(std::string_view text)
{
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool SectionFits(std::string_view section)
{
    return !TrimmedAscii(section).empty() && section.find(']') == std::string_view::npos && WritableAsOneLine(section);
}

// A key that would read back as another line (a section, a comment) or as
// another key does not fit either.
bool EntryFits(std::string_view key, std::string_view value)
{
    // Checks the trimmed name, as WithKey writes it and KeyOf reads it: " ;a" would come back as a
    // comment.
    const std::string_view name = TrimmedAscii(key);
    return !name.empty() && key.find('=') == std::string_view::npos && !name.starts_with('[')
        && !name.starts_with(';') && WritableAsOneLine(key) && WritableAsOneLine(value);
}

// The line break the file already uses, so that added lines match it.
std::string_view LineBreakOf(std::string_view content)
{
    const size_t lineFeed = content.find('\n');
    // The first line break decides for the file; a text without one gets a plain line feed.
    return lineFeed != std::string_view::npos && lineFeed > 0 && content[lineFeed - 1] == '\r' ? "\r\n" : "\n";
}

std::string WithKey(const std::string& content, std::string_view section, std::string_view key, std::string_view value)
{
    const auto lines = SplitLines(content);
    const auto place = FindKey(lines, section, key);
    const std::string_view lineBreak = LineBreakOf(content);
    // Edits go to a copy, because lines and place refer to the old content.
    std::string updated = content;
    if (place.keyLine) {
        const Line& line = lines[*place.keyLine];
        const std::string keyText = std::string(KeyOf(line.text)->name) + "=" + std::string(value);
        const bool endsWithCr = line.text.ends_with('\r');
        // Keeps the name as the file spells it and leaves the line break alone: "Port = 3" with
        // the value 5 becomes "Port=5", and a carriage return after it stays.
        updated.replace(line.start, line.text.size() - (endsWithCr ? 1 : 0), keyText);
        return updated;
    }
    const std::string keyText = std::string(TrimmedAscii(key)) + "=" + std::string(value);
    if (place.sectionLine) {
        const Line& last = lines[place.lastLineOfSection];
        // The next line starts beyond the text only when a line feed was there. If the file ends
        // in "a=1" without one, a break must go in before the new key, or the two would run
        // together.
        const bool lastIsTerminated = last.next > last.start + last.text.size();
        std::string insertion = lastIsTerminated ? "" : std::string(lineBreak);
        insertion += keyText + std::string(lineBreak);
        updated.insert(last.next, insertion);
        return updated;
    }
    // Without this the header would be glued to an unfinished last line.
    if (!updated.empty() && updated.back() != '\n')
        updated += lineBreak;
    updated += "[" + std::string(TrimmedAscii(section)) + "]" + std::string(lineBreak) + keyText + std::string(lineBreak);
    return updated;
}

} // namespace

int32_t GetPrivateProfileInt(const QString& section, const QString& key, int32_t defaultValue,
                             const QString& fileName)
{
    const auto value = Lookup(fileName, section, key);
    // An empty value, also one that was just a pair of quotes, counts as missing here, while
    // GetPrivateProfileString returns it as empty text.
    if (!value || value->empty())
        return defaultValue;
    std::string_view digits = *value;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+'))
        digits.remove_prefix(1);
    uint32_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            break;
        // Wraps in unsigned arithmetic, where overflow is defined: "4294967297" gives 1.
        number = number * 10u + static_cast<uint32_t>(c - '0');
    }
    // "-5" becomes 4294967291 unsigned, which converts to -5.
    return static_cast<int32_t>(negative ? 0u - number : number);
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                const QString& fileName)
{
    const auto value = Lookup(fileName, section, key);
    return value ? QString::fromStdString(*value) : defaultValue;
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName, QString* whyNot)
{
    return WritePrivateProfileStrings(section, {{key, value}}, fileName, whyNot);
}

bool WritePrivateProfileStrings(const QString& section, const QList<TProfileEntry>& entries,
                                const QString& fileName, QString* whyNot)
{
    const auto refuse = [whyNot](const QString& reason) {
        if (whyNot)
            *whyNot = reason;
        return false;
    };
    const std::string sectionText = section.toStdString();
    std::vector<std::pair<std::string, std::string>> entryTexts;
    for (const TProfileEntry& entry : entries)
        entryTexts.emplace_back(entry.Key.toStdString(), entry.Value.toStdString());
    const bool fits = SectionFits(sectionText) && std::ranges::all_of(entryTexts, [](const auto& entry) {
        return EntryFits(entry.first, entry.second);
    });
    if (!fits)
        return refuse(QStringLiteral("the entry does not fit on one line"));
    if (entryTexts.empty())
        return true;

    TWholeFile existing = ReadWholeFile(fileName, kMaxFileSize);
    // A missing file is accepted because the write creates it. Any other failed read stops here,
    // or the new keys alone would replace a file that may hold more.
    if (existing.State != TWholeFile::TState::Read && existing.State != TWholeFile::TState::Missing)
        return refuse(QStringLiteral("the file cannot be read as a settings file"));
    std::string content = std::move(existing.Bytes);
    // Each entry works on the result of the one before, with its lines cut anew since the offsets
    // have moved. Of two entries with the same key the later one wins.
    for (const auto& [key, value] : entryTexts)
        content = WithKey(content, sectionText, key, value);

    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return refuse(QStringLiteral("its folder cannot be created"));
    // QSaveFile writes through a symbolic link to its target, keeping the link.
    // Unbuffered, a short write (a full disk) shows here; through the buffer
    // it went unnoticed and a shortened file replaced the whole one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return refuse(file.errorString());
    if (file.write(content.data(), static_cast<qint64>(content.size())) != static_cast<qint64>(content.size())) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return refuse(reason);
    }
    // Until commit succeeds the old file stays in place.
    return file.commit() || refuse(file.errorString());
}
