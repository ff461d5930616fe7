#include "EmailStatus.h"

#include "KR_Sprache.h"

#include <QRegularExpression>

#include <atomic>

namespace {

constexpr qsizetype kStatusLaenge = 255;
std::atomic<std::chrono::milliseconds::rep> g_fristMs{60000};

void melden(const TEmailSettings &settings, const QString &text)
{
    settings.OnStatus(text.left(kStatusLaenge));
}

QString text(const TEmailSettings &settings, int k)
{
    return LadeText(static_cast<quint16>(settings.TextBase + k));
}

} // namespace

std::chrono::milliseconds EmailFrist()
{
    return std::chrono::milliseconds(g_fristMs.load());
}

void EmailFristSetzen(std::chrono::milliseconds frist)
{
    g_fristMs.store(frist.count());
}

void EmailStatusMelden(const TEmailSettings &settings, int k)
{
    if (settings.OnStatus)
        melden(settings, text(settings, k));
}

void EmailFehlerMelden(const TEmailSettings &settings, const QString &meldung)
{
    if (settings.OnStatus)
        melden(settings, EmailFormat(text(settings, 100), meldung));
}

QString EmailFormat(const QString &format, const QString &argument)
{
    static const QRegularExpression kAngabe(QStringLiteral("%(?:%|(?:\\d+:)?-?\\d*(?:\\.\\d+)?[sSdDuUxX])"));
    QString aus;
    bool eingesetzt = false;
    qsizetype pos = 0;
    for (auto it = kAngabe.globalMatch(format); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        aus += QStringView(format).mid(pos, m.capturedStart() - pos);
        if (m.captured() == QStringLiteral("%%")) {
            aus += u'%';
        } else if (!eingesetzt) {
            aus += argument;
            eingesetzt = true;
        } else {
            aus += m.captured();
        }
        pos = m.capturedEnd();
    }
    aus += QStringView(format).mid(pos);
    return aus;
}
