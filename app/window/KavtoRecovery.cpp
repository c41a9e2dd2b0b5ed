// The runs an earlier window journaled and never saved, offered back once
// the window shows and a scan off its thread has found them: taken back,
// kept for the next start, or discarded.
#include "Kavto.h"

#include "Channels.h"
#include "JournalFolder.h"
#include "StatusBar.h"
#include "TabRuns.h"

#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// The offers the question names one by one.
constexpr qsizetype OffersNamed = 12;

QString KindName(TMeasurementKind kind)
{
    return kind == TMeasurementKind::Stored ? TForm1::tr("Messen") : TForm1::tr("Zeitschreiber");
}

QString CountOf(std::size_t count, const char* one, const char* many)
{
    return count == 1 ? TForm1::tr(one) : TForm1::tr(many).arg(QLocale().toString(static_cast<qulonglong>(count)));
}

// "Zeitschreiber: Temperatur, 18.12.26 10:42, 1.234 Messpunkte (3 verloren)"
QString OfferLine(const TJournalOffer& offer)
{
    const TMeasurement& measurement = offer.Content.Measurement;
    QString line = QStringLiteral("%1: %2, %3, %4")
                       .arg(KindName(measurement.Kind), ChannelName(measurement.Channel),
                            QLocale().toString(offer.Content.Started, QLocale::ShortFormat),
                            CountOf(measurement.Samples.size(), QT_TRANSLATE_NOOP("TForm1", "1 Messpunkt"), QT_TRANSLATE_NOOP("TForm1", "%1 Messpunkte")));
    if (!offer.Content.Name.isEmpty())
        line += TForm1::tr(" „%1“").arg(offer.Content.Name);
    if (offer.Lost > 0)
        line += TForm1::tr(" (%1 verloren)").arg(offer.Lost);
    return line;
}

} // namespace

void TForm1::OfferJournals(TJournalScan scan)
{
    journalsScanned_ = true;
    // A window closed meanwhile asks nothing: its offers' locks go, the journals stay for the next start.
    if (hidden_)
        return;
    if (!scan.SetAside.empty())
        StatusBar1->ShowNotice(TNoticeTopic::Journal,
                               tr("Keine Journale, beiseitegelegt in „%1“: %2")
                                   .arg(QDir(journals_->Folder()).filePath(QStringLiteral("aside")),
                                        QStringList(scan.SetAside.begin(), scan.SetAside.end()).join(", ")));
    if (scan.Offers.empty())
        return;
    offers_ = std::move(scan.Offers);
    // Newest first; a long list would outgrow the screen: the oldest are counted, not named.
    QStringList lines;
    for (auto offer = offers_.rbegin(); offer != offers_.rend(); ++offer) {
        if (lines.size() == OffersNamed) {
            lines << tr("und %1 weitere").arg(std::ssize(offers_) - OffersNamed);
            break;
        }
        lines << OfferLine(*offer);
    }
    // Beside the window, not in a loop of its own: the window works meanwhile.
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle(),
                                tr("Diese Läufe wurden nicht gespeichert, als das Programm zuletzt endete:"), {}, this);
    box->setObjectName("Wiederherstellen");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(lines.join(u'\n'));
    QPushButton* recover = box->addButton(tr("&Wiederherstellen"), QMessageBox::AcceptRole);
    QPushButton* later = box->addButton(tr("&Später"), QMessageBox::RejectRole);
    QPushButton* discard = box->addButton(tr("&Verwerfen"), QMessageBox::DestructiveRole);
    box->setDefaultButton(recover);
    box->setEscapeButton(later);
    connect(recover, &QPushButton::clicked, this, &TForm1::RecoverJournals);
    // Later: the journals stay as they are, for the next start.
    connect(later, &QPushButton::clicked, this, [this] { offers_.clear(); });
    connect(discard, &QPushButton::clicked, this, &TForm1::ConfirmDiscardingJournals);
    box->open();
}

void TForm1::RecoverJournals()
{
    const std::size_t count = offers_.size();
    for (TJournalOffer& offer : std::exchange(offers_, {})) {
        TTabRuns& runs = offer.Content.Measurement.Kind == TMeasurementKind::Stored ? *loggerRuns_ : *recorderRuns_;
        runs.AddRecovered(std::move(offer));
    }
    ShowRuns(*loggerRuns_);
    ShowRuns(*recorderRuns_);
    StatusBar1->ShowNotice(TNoticeTopic::Journal,
                           CountOf(count, QT_TRANSLATE_NOOP("TForm1", "1 Lauf wiederhergestellt"), QT_TRANSLATE_NOOP("TForm1", "%1 Läufe wiederhergestellt")));
}

void TForm1::ConfirmDiscardingJournals()
{
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                tr("Diese Läufe endgültig verwerfen? Sie lassen sich danach nicht mehr herstellen."),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName("Verwerfen");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setDefaultButton(QMessageBox::No);
    connect(box, &QMessageBox::finished, this, [this](int answer) {
        if (answer == QMessageBox::Yes)
            for (TJournalOffer& offer : std::exchange(offers_, {}))
                DiscardOffer(std::move(offer));
        // Otherwise they are kept for the next start.
        offers_.clear();
    });
    box->open();
}
