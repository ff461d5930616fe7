/*
 * Holds the helpers that every sender shares: the time limit as an atomic count of milliseconds,
 * the registry of waits that EmailAbbrechen walks under one mutex, status reports through the
 * settings' callback, and the filling of texts from the language module. Each t_EmailAbbruch adds
 * itself in its constructor and removes itself in its destructor under the same lock, so
 * EmailAbbrechen never reaches a wait that has already ended.
 */
#include "EmailStatus.h"

#include "KR_Sprache.h"

#include <QRegularExpression>

#include <atomic>
#include <mutex>
#include <set>

namespace {

constexpr qsizetype kStatusLaenge = 255;
// 60000 ms is the default of 60 seconds.
std::atomic<std::chrono::milliseconds::rep> g_fristMs{60000};

// The sendings on their way, for EmailAbbrechen.
std::mutex g_abbruchSperre;
std::set<t_EmailAbbruch *> g_abbrueche;

void melden(const TEmailSettings &settings, const QString &text)
{
    // Callers check OnStatus before they call this, because an empty callback cannot be called.
    settings.OnStatus(text.left(kStatusLaenge));
}

QString text(const TEmailSettings &settings, int k)
{
    // For example, TextBase 10000 and k 100 load text 10100.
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

void EmailAbbrechen()
{
    const std::lock_guard sperre(g_abbruchSperre);
    for (t_EmailAbbruch *abbruch : g_abbrueche) {
        // The flag is set before the wake-up, so a sender that is woken already sees Abgebrochen()
        // as true.
        abbruch->m_abgebrochen.store(true);
        if (abbruch->m_wecken)
            abbruch->m_wecken();
    }
}

QString EmailAbbruchText()
{
    return QStringLiteral("Der Versand wurde abgebrochen, das Programm wird beendet.");
}

t_EmailAbbruch::t_EmailAbbruch(std::function<void()> wecken) : m_wecken(std::move(wecken))
{
    const std::lock_guard sperre(g_abbruchSperre);
    g_abbrueche.insert(this);
}

t_EmailAbbruch::~t_EmailAbbruch()
{
    const std::lock_guard sperre(g_abbruchSperre);
    g_abbrueche.erase(this);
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
    // Matches "%%" or one placeholder: an optional "index:", an optional "-", a width, an optional
    // ".precision" and the conversion letter.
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
    // Appends the text after the last match, or the whole format when nothing matched.
    aus += QStringView(format).mid(pos);
    return aus;
}
