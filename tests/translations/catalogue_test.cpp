// The English catalogue against the code. lupdate, run over the code as the
// target update_translations runs it but on a copy, must find every text
// translated and none that the code no longer has. Each translation keeps
// what the program relies on: its placeholders, a mnemonic where the German
// has one, and the leading blanks that align the items of a list.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <set>
#include <vector>

namespace {

struct TMessage {
    QString Context;
    QString Source;
    QString Translation;
    QString Type; // "unfinished", "vanished", "obsolete", or empty when done
};

std::vector<TMessage> Messages(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<TMessage> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.empty()) {
            messages.back().Source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.empty()) {
            messages.back().Type = xml.attributes().value(QStringLiteral("type")).toString();
            messages.back().Translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The catalogue as lupdate brings it up to date with the code, in a copy:
// lupdate goes over the tree once for all the cases.
class Catalogue : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString updated = folder.filePath(QStringLiteral("kavto_en.ts"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KAVTO_CATALOGUE), updated));
        QStringList arguments = QStringLiteral(KAVTO_LUPDATE_OPTIONS).split(u'|');
        arguments << QStringLiteral(KAVTO_TRANSLATED_FOLDERS).split(u'|') << QStringLiteral("-ts") << updated;
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(KAVTO_LUPDATE), arguments);
        ASSERT_TRUE(lupdate.waitForFinished(120000)) << lupdate.errorString().toStdString();
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
        messages = Messages(updated);
    }

    void SetUp() override { ASSERT_FALSE(messages.empty()) << "lupdate gave no catalogue"; }

    static inline std::vector<TMessage> messages;
};

std::string Named(const TMessage& message)
{
    return (message.Context + QStringLiteral(": ") + message.Source).toStdString();
}

TEST_F(Catalogue, TranslatesEveryTextOfTheCodeAndNoOther)
{
    for (const TMessage& message : messages) {
        EXPECT_NE(message.Type, "unfinished") << "not translated: " << Named(message);
        EXPECT_NE(message.Type, "vanished") << "no longer in the code: " << Named(message);
        EXPECT_NE(message.Type, "obsolete") << "no longer in the code: " << Named(message);
        EXPECT_FALSE(message.Translation.isEmpty()) << "empty: " << Named(message);
    }
}

std::multiset<QString> Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9][0-9]?"));
    std::multiset<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// An ampersand that marks a mnemonic, not a doubled one that shows itself.
bool HasMnemonic(const QString& text)
{
    static const QRegularExpression mnemonic(QStringLiteral("(^|[^&])&[^& ]"));
    return text.contains(mnemonic);
}

qsizetype LeadingBlanks(const QString& text)
{
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    return blanks;
}

TEST_F(Catalogue, TranslationsKeepPlaceholdersMnemonicsAndAlignment)
{
    for (const TMessage& message : messages) {
        EXPECT_EQ(Placeholders(message.Translation), Placeholders(message.Source)) << Named(message);
        EXPECT_EQ(HasMnemonic(message.Translation), HasMnemonic(message.Source)) << Named(message);
        EXPECT_EQ(LeadingBlanks(message.Translation), LeadingBlanks(message.Source)) << Named(message);
    }
}

} // namespace
