#include "DesktopOpener.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <utility>

namespace {

// Stands in for the desktop's handler of one URL scheme; QDesktopServices
// routes addresses of that scheme here instead of to xdg-open.
class SchemeHandler : public QObject {
    Q_OBJECT
public:
    explicit SchemeHandler(QString scheme)
        : scheme_(std::move(scheme))
    {
        QDesktopServices::setUrlHandler(scheme_, this, "Open");
    }
    ~SchemeHandler() override { QDesktopServices::unsetUrlHandler(scheme_); }

    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }

private:
    QString scheme_;
};

TEST(OpenInDesktop, HandsTheParsedAddressToTheSchemesHandler)
{
    SchemeHandler web("http");
    SchemeHandler mail("mailto");

    EXPECT_TRUE(OpenInDesktop("http://www.example.org/kavto"));
    EXPECT_TRUE(OpenInDesktop("mailto:kavto@example.org"));
    // Without a scheme, as typed by a person: a web page.
    EXPECT_TRUE(OpenInDesktop("www.example.org/kavto-eins"));

    EXPECT_EQ(web.opened, (QList<QUrl>{QUrl("http://www.example.org/kavto"), QUrl("http://www.example.org/kavto-eins")}));
    ASSERT_EQ(mail.opened.size(), 1);
    EXPECT_EQ(mail.opened[0].scheme(), "mailto");
    EXPECT_EQ(mail.opened[0].path(), "kavto@example.org");
}

// What a link label hands over, prefix and link, reaches the scheme's handler
// as written: nothing guessed, nothing trimmed.
TEST(OpenInDesktop, OpensAnAddressWithASchemeAsWritten)
{
    const char* const targets[] = {
        "http://www.example.org/kavto?eins=1",
        "mailto:kavto@example.org",
        "file:///tmp/Kavto Messung.txt",
        "telnet:localhost:23",
        "telnet:23",
        "news:12345",
    };
    for (const QString target : targets) {
        const QString scheme = target.left(target.indexOf(':'));
        SchemeHandler handler(scheme);
        EXPECT_TRUE(OpenInDesktop(target)) << target.toStdString();
        ASSERT_EQ(handler.opened.size(), 1) << target.toStdString();
        EXPECT_EQ(handler.opened[0].scheme(), scheme);
        EXPECT_EQ(handler.opened[0].toString(), target);
    }
}

TEST(OpenInDesktop, KeepsAFilePathWhole)
{
    SchemeHandler files("file");

    EXPECT_TRUE(OpenInDesktop("file:///tmp/Kavto Messung.txt"));

    ASSERT_EQ(files.opened.size(), 1);
    EXPECT_EQ(files.opened[0].toLocalFile(), "/tmp/Kavto Messung.txt");
}

TEST(OpenInDesktop, RefusesAnEmptyAddress)
{
    SchemeHandler web("http");
    EXPECT_FALSE(OpenInDesktop(""));
    EXPECT_FALSE(OpenInDesktop("   "));
    EXPECT_TRUE(web.opened.isEmpty());
}

} // namespace

#include "desktop_opener_test.moc"
