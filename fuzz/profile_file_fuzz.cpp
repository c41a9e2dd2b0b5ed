// The settings file reader and writer over any file content and any section,
// key and value: a read never fails on the content, a write keeps every other
// line byte for byte, a written key reads back, a refused write changes nothing.
#include "AsciiText.h"
#include "FileBytes.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>

#include <string_view>
#include <vector>

namespace {

// One file in a directory of the process's own, written anew for every input.
const QString& FilePath()
{
    static const QTemporaryDir directory;
    static const QString path = directory.filePath(QStringLiteral("KAVTO.INI"));
    return path;
}

void WriteFile(const QString& path, std::string_view content)
{
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content.data(), static_cast<qint64>(content.size())) == static_cast<qint64>(content.size());
    FuzzCheck(written, "the fuzz target can write its file");
}

// The lines of a file without their line feeds; a last line without one counts too.
std::vector<std::string_view> Lines(std::string_view content)
{
    std::vector<std::string_view> lines;
    while (!content.empty()) {
        const size_t end = content.find('\n');
        lines.push_back(content.substr(0, end));
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return lines;
}

// A written value as a read gives it back: without the outer blanks and one
// pair of enclosing quotes, as ProfileFile.h says.
QString AsRead(const QString& value)
{
    const std::string text = value.toStdString();
    std::string_view read = TrimmedAscii(text);
    if (read.size() >= 2 && (read.front() == '"' || read.front() == '\'') && read.back() == read.front())
        read = read.substr(1, read.size() - 2);
    return QString::fromUtf8(read.data(), static_cast<qsizetype>(read.size()));
}

// After a write, the old file and the new one differ in one place: at most
// one old line (the key's) gave way to at most two new ones (a section
// header and the key); every line before and after is the same.
void CheckOnlyTheKeyChanged(std::string_view before, std::string_view after)
{
    auto old = Lines(before);
    // A last line without a line break gets the file's own ("\r\n" or "\n")
    // when a line is added after it.
    const bool lastLineEnded = before.empty() || before.ends_with('\n');
    std::string lastLine;
    if (!lastLineEnded && after.starts_with(before) && after.substr(before.size()).starts_with("\r\n")) {
        lastLine = std::string(old.back()) + '\r';
        old.back() = lastLine;
    }
    const auto now = Lines(after);
    size_t head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head])
        ++head;
    size_t tail = 0;
    while (tail < old.size() - head && tail < now.size() - head
           && old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const size_t removed = old.size() - head - tail;
    const size_t added = now.size() - head - tail;
    FuzzCheck(removed <= 1, "a write replaces at most the key's own line");
    FuzzCheck(added <= (removed == 1 ? 1u : 2u), "a write adds at most a section header and the key");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const auto text = [](std::string_view bytes) {
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    const QString section = text(input.Text());
    const QString key = text(input.Text());
    const QString value = text(input.Text());
    const std::string_view content = input.Rest();

    const QString& path = FilePath();
    WriteFile(path, content);
    GetPrivateProfileInt(section, key, 7, path);
    const QString before = GetPrivateProfileString(section, key, QStringLiteral("-"), path);

    const bool written = WritePrivateProfileString(section, key, value, path);
    const QByteArray afterBytes = FileBytes(path);
    const std::string_view after(afterBytes.constData(), static_cast<size_t>(afterBytes.size()));
    if (!written) {
        FuzzCheck(after == content, "a refused write leaves the file as it was");
        FuzzCheck(GetPrivateProfileString(section, key, QStringLiteral("-"), path) == before,
                  "a refused write leaves the key as it was");
        return 0;
    }
    CheckOnlyTheKeyChanged(content, after);
    FuzzCheck(GetPrivateProfileString(section, key, QStringLiteral("-"), path) == AsRead(value),
              "a written key reads back as written");
    return 0;
}
